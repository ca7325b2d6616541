#pragma once
// The reference data every page reads, loaded into the start-up caches once the user is
// logged in: buildings and campuses from the digital-campus service, then people,
// checkpoints, routes, plans (those of the user's types) and readers from the patrol
// server, and each plan's status for today. A service that fails leaves its cache empty.
// The load fills a set of its own, off the UI thread, and the UI thread swaps the whole
// set in at once.
#include <ctime>
#include <optional>
#include <string>

#include "data/access/StartupCacheSet.h"

class StartupCacheLoader {
 public:
  // What a load left short: nothing, a patrol-server list that could not be read (no
  // answer, an error status, a reply that is no list), or every such list because the
  // server's certificate was not trusted.
  enum class Shortfall { None, Unread, Untrusted };

  // Asks the services in the order above and returns what they answered, each plan with
  // its status; touches no cache in use, so it may run on any thread. `shortfall`, when
  // given, says whether a list could not be read.
  static StartupCacheSet Read(Shortfall* shortfall = nullptr);
  // Swaps the set into the caches, each in one step under its own lock, on the thread
  // that reads them all (the UI thread), which so never sees some of the new set beside
  // others of the old; the set is left holding the old contents.
  static void Install(StartupCacheSet& set);
  // Read, then Install.
  static void Load();

  // Every cached plan's status for the local date of the wall clock.
  static void UpdatePlanStates();

  // The InspectPlanState of a plan between the two "YYYY-MM-DD" dates on the day that
  // starts at `today`; both limits count as running.
  static int PlanState(const std::string& startDate, const std::string& endDate, std::time_t today);

  // The first moment of the wall clock's local date.
  static std::time_t Today();

  // The first local moment of a "YYYY-MM-DD" date; none for a text that is no day, such
  // as one missing its parts or 2023-02-29.
  static std::optional<std::time_t> DateToTime(const std::string& date);

 private:
  static void SetPlanStates(std::map<int, InspectPlanInfo>& plans);
};
