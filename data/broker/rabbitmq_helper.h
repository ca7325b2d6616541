#pragma once
// The consumer of the patrol records the campus message broker announces. After login it
// subscribes to the module's queue "E61" and, on a thread of its own, turns each
// announcement into a toast (a normal visit) or the modal alarm window (an abnormal one),
// which it runs on that same thread, so nothing further is shown while it is open: the
// broker keeps the announcements behind it but one. Each announced record is read on a
// thread of its own (AnnouncedReads), so a read that hangs holds no other. It shows both
// through the installed RecordAlerts, and an announcement taken before they can show
// waits for them.
//
// That thread keeps the connection for the whole run: a broker that is down, refuses or
// stalls, at start-up or later, is tried again after the same pause until it answers, and
// IsLive() tells meanwhile whether alarms can arrive. Every exchange with the broker has a
// deadline and heartbeats find a silent peer, so nothing waits on the broker for ever.
//
// librabbitmq lets one thread use a connection: once the consumer runs, only its thread
// touches the connection until close() has joined it.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <amqp.h>
#include <boost/thread/thread.hpp>

#include "data/broker/AnnouncedReads.h"
#include "platform/win32.h"

struct InspectRecordInfo;
class RecordAlerts;

// Where and as whom the consumer logs in; a plain value.
struct MqConnectInfo {
  std::string host;  // the broker address's host part
  int port = 5672;
  std::string user;
  std::string password;
};

// One (RecordID, RecordType) element of an announcement.
struct MqRecordItem {
  int RecordID = 0;
  int RecordType = 0;
};

// One announcement; a plain value. The records are filled only for the type
// "E61_SEND_RECORD", in message order.
struct MqRecordMessage {
  std::string msgId;
  std::string messageTypeCode;
  std::vector<MqRecordItem> records;
};

// The broker's address from the address service ("E80"), cut to its host, with the
// account the program logs in with.
MqConnectInfo GetMqConnectInfo();

// A body that is not JSON, or holds a value of the wrong kind, gives an empty message.
MqRecordMessage ParseMqRecordMessage(const std::string& text);

class rabbitmq_helper {
 public:
  rabbitmq_helper();
  // Stops and joins the consumer and closes the connection.
  ~rabbitmq_helper();
  rabbitmq_helper(const rabbitmq_helper&) = delete;
  rabbitmq_helper& operator=(const rabbitmq_helper&) = delete;

  // Starts the consumer thread, which connects to the broker the address service names
  // and subscribes, and returns at once: the broker never holds the caller. A failed
  // attempt is logged once and tried again after kReconnectPauseMilliseconds until one
  // works or close() is called. Once only.
  void connect();
  // The same with the settings given (the broker suites reach a node on a port of its own).
  void connect(const MqConnectInfo& info);

  // True while the consumer is subscribed, so announcements can reach the user.
  bool IsLive() const { return m_bLive.load(); }

  // 0 connected; -1 no connection state, -2 no socket, -3 the socket did not open
  // (within kOpenTimeoutSeconds), -4 login refused or not answered within
  // kReplyTimeoutSeconds, -6 channel refused or not answered in time. A failed step
  // leaves what it created in place; the destructor releases it.
  int open(const std::string& host, int port, const std::string& user, const std::string& password);

  // The consume loop, on the consumer thread. -1 without a connection, -2 when the
  // broker refuses the subscription, 0 once close() has asked it to stop; a connection
  // lost meanwhile is opened again.
  int consumer();

  // Stops the consumer (closing an alarm it has open), joins it, then closes the
  // connection: 0 done or nothing to close, -1 channel close refused, -2 connection close
  // refused, -3 the connection could not be destroyed. Called on the UI thread.
  int close();

  // One message body handled whole on the calling thread: log it and, once the alerts can
  // show (the toast window exists), fetch the first announced record and show its toast
  // or its alarm (the alarm modally, on the calling thread). The consume loop does the
  // same, with the fetch on a thread of its own (AnnouncedReads).
  void HandleMessage(const std::string& body);

  // How long opening the socket may take before open() gives up with -3.
  static constexpr int kOpenTimeoutSeconds = 10;
  // How long the login and each later request may wait for the broker's answer.
  static constexpr int kReplyTimeoutSeconds = 10;
  // The heartbeat asked of the broker: a peer silent for two of them counts as lost.
  static constexpr int kHeartbeatSeconds = 6;
  // The largest message body taken: an announcement is some 100 bytes, and a larger body is
  // refused with one log line instead of being logged, parsed and acted on.
  static constexpr std::size_t kMaxMessageBytes = 64 * 1024;
  // Announcements the broker hands over before the one in hand is acknowledged.
  static constexpr int kPrefetchCount = 1;
  // How often a waiting consume looks at the stop flag and at the reads that ended.
  static constexpr int kConsumeTimeoutMilliseconds = 100;
  // The pause after a failed or lost connection before the next attempt, at start-up and
  // later alike.
  static constexpr int kReconnectPauseMilliseconds = 3000;
  // How often an announcement waiting for the windows that show it looks again.
  static constexpr int kShowWaitMilliseconds = 100;
  // How long close() waits for each of the broker's answers.
  static constexpr int kCloseTimeoutMilliseconds = 2000;

 private:
  void Keep();
  bool ConnectUntilStopped(const char* failureLine);
  bool ConsumeUntilLost();
  bool Subscribe();
  bool WaitUntilShown(RecordAlerts& alerts);
  void TakeMessage(const std::string& body);
  void ShowReadOutcomes();
  void Show(RecordAlerts& alerts, const AnnouncedReads::Outcome& outcome);
  void ShowAlarm(RecordAlerts& alerts, const InspectRecordInfo& record);
  void ShowUnreadAlarm(RecordAlerts& alerts, int recordId);
  bool KeepAlarm(HWND alarm);
  void ReportLostConnection(const amqp_rpc_reply_t& reply);
  // The frame the consume did not expect, read without waiting; frame type 0 when none.
  amqp_frame_t ReadPendingFrame();
  void DestroyConnection();
  bool PauseUnlessStopped(int milliseconds);

  amqp_connection_state_t m_conn = nullptr;
  int m_channel = 1;
  boost::thread m_thread;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bLive{false};

  std::unique_ptr<AnnouncedReads> m_reads;

  // The settings of the last open(), for reconnecting.
  MqConnectInfo m_info;

  // The alarm window the consumer has open, so that close() can close it.
  std::mutex m_alarmMutex;
  HWND m_hAlarm = nullptr;
};
