#pragma once
// The plan dialog's save: the checks of a plan form in their fixed order, the people's
// conflicts with the other cached plans, the write to the patrol server and the plan
// cache. Every refusal and the outcome go to the reporter as (text, message-box kind).
#include <functional>
#include <optional>
#include <string>

#include "CommonTools/net/RequestFailure.h"
#include "app/shell/dialogs/DialogMode.h"
#include "app/management/PlanForm.h"
#include "app/shell/messages/MessageKind.h"
#include "data/exchange/DalResult.h"
#include "data/records/InspectPlanInfo.h"

class PlanSaver {
 public:
  using Reporter = std::function<void(const std::wstring& text, MessageKind kind)>;

  // mode 1 adds, 2 updates the plan given to Save.
  PlanSaver(DialogMode mode, Reporter report);

  // What the server said to a plan sent: a conflict found with another plan, or the
  // write's answer.
  struct Outcome {
    std::optional<std::wstring> conflict;
    int result = -1;
    CommonTools::RequestFailure failure;  // why the write found no reply to read
  };

  // Writes the form's values into `plan` as it goes (the dialog keeps them after a
  // refusal). True when the server took the plan and the cache holds it. The three steps
  // in one, on the caller's thread.
  bool Save(const PlanForm& form, InspectPlanInfo& plan);

  // The checks that need no server, on the window's thread: false after reporting the
  // first refusal; true with `plan` filled and `people` holding the wire's people text.
  bool Prepare(const PlanForm& form, InspectPlanInfo& plan, std::string& people);
  // The server's part, on a worker: the people's conflicts (some ask the server) and,
  // when there is none, the write. Reports nothing.
  static Outcome Send(DialogMode mode, const InspectPlanInfo& plan, const std::string& people);
  // Back on the window's thread: reports the outcome and, when the server took the plan,
  // gives it its id and caches it.
  bool Finish(const Outcome& outcome, InspectPlanInfo& plan);

  // True when no row runs backwards and no two rows overlap, bounds included.
  bool CheckTimeSlots(const InspectPlanInfo& plan);
  // True when a person of the plan already patrols another cached plan at an
  // overlapping time; the first conflict is reported.
  bool CheckPeopleConflicts(const InspectPlanInfo& plan);
  // The message of the first such conflict; none when there is none.
  static std::optional<std::wstring> FindConflict(const InspectPlanInfo& plan);

  // Hour and minute from characters 1-2 and 4-5 of "HH:MM"; a missing or non-digit
  // character counts 0.
  static PlanTimeSpan ReadSpan(const std::string& start, const std::string& end);
  // The date's calendar day as a day number, from "YYYY-MM-DD" or "YYYY-M-D" and what
  // follows it (a time of day); a date that is no day comes before every day that is.
  static long DayNumber(const std::string& date);
  // True for a plan whose last day lies before today, whatever the status it was read
  // with: a plan read as running yesterday may have ended since.
  static bool HasEnded(const InspectPlanInfo& plan);

 private:
  bool ReadDates(const PlanForm& form, InspectPlanInfo& plan);
  bool HasTypeRight(int type) const;
  static DalResult<int> Write(DialogMode mode, const InspectPlanInfo& plan, const std::string& people);
  static bool Conflicts(const InspectPlanInfo& plan, const InspectPlanInfo& other, const PlanPeopleInfo& person);
  void Refuse(const std::wstring& text) const { m_report(text, MessageKind::Note); }

  DialogMode m_mode;
  Reporter m_report;
};
