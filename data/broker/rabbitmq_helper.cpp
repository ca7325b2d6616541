#include "data/broker/rabbitmq_helper.h"

#include <chrono>
#include <memory>

#include <amqp_tcp_socket.h>
#include <json/json.h>
#include <sys/time.h>

#include "CommonTools/text/Conversions.h"
#include "CommonTools/log/Log.h"
#include "CommonTools/log/LoggedText.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/DalLog.h"
#include "data/records/InspectRecordInfo.h"
#include "data/parsers/JsonFields.h"
#include "data/broker/RecordAlerts.h"
#include "data/access/StartupCaches.h"
#include "data/services/SubSystemInfo.h"
#include "platform/base/text/ForeignJson.h"

namespace {

const char* const kQueue = "E61";
const char* const kRecordMessageType = "E61_SEND_RECORD";
const char* const kVirtualHost = "/";
const int kFrameMax = 131072;
const int kToastSeconds = 3;
// A record id the server uses for announcements that carry no stored record: always a toast.
const int kToastRecordId = -2;

enum class RecordAction { None, Toast, Alarm };

RecordAction DecideRecordAction(const InspectRecordInfo& record, int recordId) {
  if ((record.iType == 2 && record.iAbnormal == 0) || recordId == kToastRecordId) {
    return RecordAction::Toast;
  }
  if (record.iType == 2 && record.iAbnormal == 1) return RecordAction::Alarm;
  return RecordAction::None;
}

// The checkpoint's name, copied out under the cache's lock; empty when it is not cached.
std::string CheckpointName(int positionId) {
  return g_mapInspectPosDevice.Read([positionId](const std::map<int, InspectPosDeviceInfo>& checkpoints) {
    const auto found = checkpoints.find(positionId);
    return found == checkpoints.end() ? std::string() : found->second.strName;
  });
}

std::wstring ToastText(const InspectRecordInfo& record) {
  using CommonTools::string_to_wstring;
  return L"接收到巡更消息,巡更计划：" + string_to_wstring(record.strPlanName) + L"；巡更人员：" +
         string_to_wstring(record.strPeopleNames) + L"；巡更地点：" +
         string_to_wstring(CheckpointName(record.iPositionID));
}

// The address without its scheme, cut at the first ":"; a path stays when no port
// precedes it. An address of another scheme, or none, gives an empty host.
std::string HostOfAddress(const std::string& address) {
  static const std::string kHttp = "http://";
  static const std::string kHttps = "https://";
  std::string host;
  if (address.compare(0, kHttp.size(), kHttp) == 0) {
    host = address.substr(kHttp.size());
  } else if (address.compare(0, kHttps.size(), kHttps) == 0) {
    host = address.substr(kHttps.size());
  }
  const std::string::size_type colon = host.find(':');
  if (colon != std::string::npos) host.erase(colon);
  return host;
}

bool IsNormal(const amqp_rpc_reply_t& reply) { return reply.reply_type == AMQP_RESPONSE_NORMAL; }

bool IsTimeout(const amqp_rpc_reply_t& reply) {
  return reply.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION &&
         reply.library_error == AMQP_STATUS_TIMEOUT;
}

bool IsUnexpectedFrame(const amqp_rpc_reply_t& reply) {
  return reply.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION &&
         reply.library_error == AMQP_STATUS_UNEXPECTED_STATE;
}

std::string DescribeReply(const amqp_rpc_reply_t& reply) {
  switch (reply.reply_type) {
    case AMQP_RESPONSE_NORMAL:
      return "normal";
    case AMQP_RESPONSE_NONE:
      return "no reply";
    case AMQP_RESPONSE_LIBRARY_EXCEPTION:
      return amqp_error_string2(reply.library_error);
    case AMQP_RESPONSE_SERVER_EXCEPTION:
      return std::string("server sent ") + amqp_method_name(reply.reply.id);
  }
  return "unknown reply";
}

// Empty when no frame was read.
std::string DescribeFrame(const amqp_frame_t& frame) {
  if (frame.frame_type == 0) return "";
  if (frame.frame_type != AMQP_FRAME_METHOD) return ": a content frame";
  return std::string(": ") + amqp_method_name(frame.payload.method.id);
}

timeval Milliseconds(int milliseconds) {
  timeval value = {};
  value.tv_sec = milliseconds / 1000;
  value.tv_usec = (milliseconds % 1000) * 1000;
  return value;
}

// The announced record from the patrol server. A failed read, unless the id says there is
// no stored record, leaves only the id known.
AnnouncedReads::Outcome ReadAnnounced(int recordId) {
  DalResult<InspectRecordInfo> result = DAL_PatrolServer().DAL_InspectRecord_GetByID(recordId);
  AnnouncedReads::Outcome outcome;
  outcome.recordId = recordId;
  outcome.read = result.Ok() || recordId == kToastRecordId;
  outcome.record = result.TakeValue();
  return outcome;
}

// What the client tells the broker at login: besides librabbitmq's own, that it takes the
// broker's cancelling of its subscription (a queue deleted) as a frame, so that it can
// subscribe again instead of waiting with no subscription.
const amqp_table_t* ClientProperties() {
  static amqp_table_entry_t capabilities[1];
  static amqp_table_entry_t properties[1];
  // Filled once, whichever consumer logs in first.
  static const amqp_table_t table = [] {
    capabilities[0].key = amqp_cstring_bytes("consumer_cancel_notify");
    capabilities[0].value.kind = AMQP_FIELD_KIND_BOOLEAN;
    capabilities[0].value.value.boolean = 1;
    properties[0].key = amqp_cstring_bytes("capabilities");
    properties[0].value.kind = AMQP_FIELD_KIND_TABLE;
    properties[0].value.value.table = amqp_table_t{1, capabilities};
    return amqp_table_t{1, properties};
  }();
  return &table;
}

}  // namespace

MqConnectInfo GetMqConnectInfo() {
  MqConnectInfo info;
  info.host = HostOfAddress(GetSubSystemInfo("E80"));
  info.port = 5672;
  info.user = "messageAdmin";
  info.password = "Tz593081";
  return info;
}

MqRecordMessage ParseMqRecordMessage(const std::string& text) {
  Json::Value root;
  std::string errors;
  const char* begin = text.data();
  if (!platform::ForeignJson::Parse(begin, begin + text.size(), root, errors)) return MqRecordMessage();
  try {
    const Json::Value& message = root;
    MqRecordMessage result;
    result.msgId = dal::ReadText(message, "msgId");
    result.messageTypeCode = dal::ReadText(message, "messageTypeCode");
    if (result.messageTypeCode != kRecordMessageType) return result;
    const Json::Value& items = message["message"];
    if (!items.isNull() && !items.isArray()) return MqRecordMessage();
    const Json::ArrayIndex count = items.size();
    for (Json::ArrayIndex i = 0; i < count; ++i) {
      MqRecordItem item;
      item.RecordID = dal::ReadInt(items[i], "RecordID");
      item.RecordType = dal::ReadInt(items[i], "RecordType");
      result.records.push_back(item);
    }
    return result;
  } catch (const Json::Exception&) {
    return MqRecordMessage();
  }
}

rabbitmq_helper::rabbitmq_helper() : m_reads(std::make_unique<AnnouncedReads>(ReadAnnounced)) {}

rabbitmq_helper::~rabbitmq_helper() {
  close();
  // A close the broker refused leaves the connection state behind.
  DestroyConnection();
}

void rabbitmq_helper::connect() { connect(GetMqConnectInfo()); }

void rabbitmq_helper::connect(const MqConnectInfo& info) {
  if (m_thread.joinable()) return;
  m_info = info;
  m_bStop = false;
  m_thread = boost::thread([this] { Keep(); });
}

int rabbitmq_helper::open(const std::string& host, int port, const std::string& user,
                          const std::string& password) {
  m_info.host = host;
  m_info.port = port;
  m_info.user = user;
  m_info.password = password;

  m_conn = amqp_new_connection();
  if (!m_conn) return -1;
  amqp_socket_t* socket = amqp_tcp_socket_new(m_conn);
  if (!socket) return -2;
  // A broker that takes the connection and then stays silent would hold the login, the
  // channel or any later request for ever.
  timeval reply = Milliseconds(kReplyTimeoutSeconds * 1000);
  amqp_set_handshake_timeout(m_conn, &reply);
  amqp_set_rpc_timeout(m_conn, &reply);
  // A plain connect can take minutes to give up on an unreachable host.
  timeval limit = Milliseconds(kOpenTimeoutSeconds * 1000);
  if (amqp_socket_open_noblock(socket, host.c_str(), port, &limit) < 0) return -3;
  const amqp_rpc_reply_t login =
      amqp_login_with_properties(m_conn, kVirtualHost, 0, kFrameMax, kHeartbeatSeconds, ClientProperties(),
                                 AMQP_SASL_METHOD_PLAIN, user.c_str(), password.c_str());
  if (!IsNormal(login)) return -4;
  amqp_channel_open(m_conn, static_cast<amqp_channel_t>(m_channel));
  if (!IsNormal(amqp_get_rpc_reply(m_conn))) return -6;
  return 0;
}

int rabbitmq_helper::consumer() {
  if (!m_conn) return -1;
  if (!Subscribe()) return -2;
  m_bLive = true;
  while (ConsumeUntilLost() && ConnectUntilStopped(nullptr)) {
  }
  return 0;
}

int rabbitmq_helper::close() {
  m_bStop = true;
  {
    std::lock_guard<std::mutex> lock(m_alarmMutex);
    if (m_hAlarm) PostMessageW(m_hAlarm, WM_CLOSE, 0, 0);
  }
  if (m_thread.joinable()) m_thread.join();
  m_bLive = false;

  if (!m_conn) return 0;
  // A stalled broker is not waited for at the end either.
  timeval reply = Milliseconds(kCloseTimeoutMilliseconds);
  amqp_set_rpc_timeout(m_conn, &reply);
  const amqp_channel_t channel = static_cast<amqp_channel_t>(m_channel);
  if (!IsNormal(amqp_channel_close(m_conn, channel, AMQP_REPLY_SUCCESS))) return -1;
  if (!IsNormal(amqp_connection_close(m_conn, AMQP_REPLY_SUCCESS))) return -2;
  if (amqp_destroy_connection(m_conn) < 0) return -3;
  m_conn = nullptr;
  return 0;
}

void rabbitmq_helper::HandleMessage(const std::string& body) {
  g_log.Write(6, "[rabbitmq_helper::consumer] message is : %s\n", CommonTools::logged_text(body).c_str());
  const MqRecordMessage message = ParseMqRecordMessage(body);
  if (message.records.empty()) return;
  // Held for the whole message, so alerts installed meanwhile do not pull these away
  // under an open alarm.
  const std::shared_ptr<RecordAlerts> alerts = RecordAlerts::Current();
  if (!WaitUntilShown(*alerts)) return;
  Show(*alerts, ReadAnnounced(message.records.front().RecordID));
}

void rabbitmq_helper::Show(RecordAlerts& alerts, const AnnouncedReads::Outcome& outcome) {
  // Whether the visit was abnormal is in the record: one that could not be read may be
  // an alarm, so the guard is shown what the announcement holds.
  if (!outcome.read) {
    ShowUnreadAlarm(alerts, outcome.recordId);
    return;
  }
  switch (DecideRecordAction(outcome.record, outcome.recordId)) {
    case RecordAction::Toast:
      alerts.ShowToast(ToastText(outcome.record), kToastSeconds);
      return;
    case RecordAction::Alarm:
      ShowAlarm(alerts, outcome.record);
      return;
    case RecordAction::None:
      return;
  }
}

// The consume loop's HandleMessage: the record is read apart and shown by
// ShowReadOutcomes once read.
void rabbitmq_helper::TakeMessage(const std::string& body) {
  g_log.Write(6, "[rabbitmq_helper::consumer] message is : %s\n", body.c_str());
  const MqRecordMessage message = ParseMqRecordMessage(body);
  if (message.records.empty()) return;
  m_reads->Start(message.records.front().RecordID);
}

// Records read before the windows that show them exist wait for them.
void rabbitmq_helper::ShowReadOutcomes() {
  const std::shared_ptr<RecordAlerts> alerts = RecordAlerts::Current();
  if (!alerts->CanShow()) return;
  for (const AnnouncedReads::Outcome& outcome : m_reads->TakeReady()) {
    if (m_bStop) return;
    Show(*alerts, outcome);
  }
}

void rabbitmq_helper::Keep() {
  const std::string failed = "[rabbitmq_helper::connect] failed, host name is : " + m_info.host + "\n";
  if (!ConnectUntilStopped(failed.c_str())) return;
  while (ConsumeUntilLost() && ConnectUntilStopped(nullptr)) {
  }
}

// Opens and subscribes, again after each pause until it works: true once subscribed,
// false when close() stopped it first. The first failure writes the line given, if any.
bool rabbitmq_helper::ConnectUntilStopped(const char* failureLine) {
  while (!m_bStop) {
    const MqConnectInfo info = m_info;
    if (open(info.host, info.port, info.user, info.password) == 0 && Subscribe()) {
      m_bLive = true;
      return true;
    }
    DestroyConnection();
    if (failureLine) DalLog::TextLine(failureLine);
    failureLine = nullptr;
    if (!PauseUnlessStopped(kReconnectPauseMilliseconds)) return false;
  }
  return false;
}

// True when the connection was lost (and has been released), false once close() asked.
bool rabbitmq_helper::ConsumeUntilLost() {
  while (!m_bStop) {
    ShowReadOutcomes();
    if (m_reads->Running() >= AnnouncedReads::kMaxRunning) {
      m_reads->WaitForAny(std::chrono::milliseconds(kConsumeTimeoutMilliseconds));
      continue;
    }
    amqp_maybe_release_buffers(m_conn);
    amqp_envelope_t envelope = {};
    // Waits a little at a time, so that close() is heard without touching the connection.
    timeval wait = Milliseconds(kConsumeTimeoutMilliseconds);
    const amqp_rpc_reply_t reply = amqp_consume_message(m_conn, &envelope, &wait, 0);
    // Acknowledged as soon as it is taken: one acknowledged only once shown would come
    // again after a connection lost under a long alarm, which the guard had closed.
    if (IsNormal(reply)) amqp_basic_ack(m_conn, static_cast<amqp_channel_t>(m_channel), envelope.delivery_tag, 0);
    if (IsNormal(reply) && envelope.message.body.len > kMaxMessageBytes) {
      DalLog::TextLine("[rabbitmq_helper::consumer] a message of " + std::to_string(envelope.message.body.len) +
                       " bytes was refused: more than " + std::to_string(kMaxMessageBytes) + "\n");
      amqp_destroy_envelope(&envelope);
      continue;
    }
    if (IsNormal(reply)) {
      const std::string body(static_cast<const char*>(envelope.message.body.bytes),
                             envelope.message.body.len);
      amqp_destroy_envelope(&envelope);
      TakeMessage(body);
      continue;
    }
    if (IsTimeout(reply)) continue;
    ReportLostConnection(reply);
    return true;
  }
  return false;
}

// One announcement at a time, each acknowledged as it is taken: while an alarm holds this
// thread the rest wait in the broker, which gives them again after a connection lost
// meanwhile (the heartbeats go unanswered under a long alarm) instead of counting them
// delivered into a connection that is gone.
bool rabbitmq_helper::Subscribe() {
  const amqp_channel_t channel = static_cast<amqp_channel_t>(m_channel);
  amqp_basic_qos(m_conn, channel, 0, kPrefetchCount, 0);
  if (!IsNormal(amqp_get_rpc_reply(m_conn))) return false;
  amqp_basic_consume(m_conn, channel, amqp_cstring_bytes(kQueue), amqp_empty_bytes, 0, 0, 0, amqp_empty_table);
  return IsNormal(amqp_get_rpc_reply(m_conn));
}

// An announcement taken before the windows that show it exist (the consumer starts before
// the main frame) waits for them.
bool rabbitmq_helper::WaitUntilShown(RecordAlerts& alerts) {
  while (!alerts.CanShow()) {
    if (!PauseUnlessStopped(kShowWaitMilliseconds)) return false;
  }
  return true;
}

void rabbitmq_helper::ShowAlarm(RecordAlerts& alerts, const InspectRecordInfo& record) {
  alerts.ShowAlarm(record, [this](HWND alarm) { return KeepAlarm(alarm); });
  std::lock_guard<std::mutex> lock(m_alarmMutex);
  m_hAlarm = nullptr;
}

void rabbitmq_helper::ShowUnreadAlarm(RecordAlerts& alerts, int recordId) {
  alerts.ShowUnreadAlarm(recordId, [this](HWND alarm) { return KeepAlarm(alarm); });
  std::lock_guard<std::mutex> lock(m_alarmMutex);
  m_hAlarm = nullptr;
}

// close() sets the stop flag before it looks for an open alarm: either it finds this
// window and closes it, or the flag is seen here and the alarm is not shown.
bool rabbitmq_helper::KeepAlarm(HWND alarm) {
  std::lock_guard<std::mutex> lock(m_alarmMutex);
  if (m_bStop) return false;
  m_hAlarm = alarm;
  return true;
}

// A lost connection, a frame the consume did not expect (the broker closing the channel
// or the connection, or cancelling the subscription), or a peer silent past its
// heartbeats: every later consume would fail, so say so once and let go of it.
void rabbitmq_helper::ReportLostConnection(const amqp_rpc_reply_t& reply) {
  m_bLive = false;
  amqp_frame_t pending = {};
  if (IsUnexpectedFrame(reply)) pending = ReadPendingFrame();
  if (pending.frame_type == AMQP_FRAME_METHOD && pending.payload.method.id == AMQP_BASIC_CANCEL_METHOD) {
    DalLog::TextLine("[rabbitmq_helper::consumer] the broker cancelled the subscription, subscribing again\n");
  } else {
    DalLog::TextLine("[rabbitmq_helper::consumer] connection lost (" + DescribeReply(reply) + DescribeFrame(pending) +
                     "), reconnecting\n");
  }
  DestroyConnection();
}

amqp_frame_t rabbitmq_helper::ReadPendingFrame() {
  amqp_frame_t frame = {};
  timeval none = Milliseconds(0);
  if (amqp_simple_wait_frame_noblock(m_conn, &frame, &none) != AMQP_STATUS_OK) return amqp_frame_t{};
  return frame;
}

void rabbitmq_helper::DestroyConnection() {
  if (!m_conn) return;
  amqp_destroy_connection(m_conn);
  m_conn = nullptr;
}

// Records read meanwhile are shown: a broker that is gone holds no alarm already taken.
bool rabbitmq_helper::PauseUnlessStopped(int milliseconds) {
  const int step = 100;
  for (int waited = 0; waited < milliseconds && !m_bStop; waited += step) {
    ShowReadOutcomes();
    boost::this_thread::sleep_for(boost::chrono::milliseconds(step));
  }
  return !m_bStop;
}
