#include "app/management/PeopleRefresh.h"

#include <list>
#include <map>
#include <utility>

#include "data/access/DAL_PatrolServer.h"
#include "data/services/PlatformUsers.h"

bool PeopleRefresh::Start(HWND owner, std::vector<Person> people, std::function<void(Outcome)> done) {
  if (m_worker.Busy()) return false;
  m_worker.Start(
      owner,
      [people = std::move(people)](const platform::WindowWorker::StopFlag& stop) { return Run(people, stop); },
      std::move(done));
  return true;
}

// Matched through a map of user ids, without a pass over the users per person; a user
// id listed twice updates the person twice, in list order.
PeopleRefresh::Outcome PeopleRefresh::Run(const std::vector<Person>& people,
                                          const platform::WindowWorker::StopFlag& stop) {
  Outcome outcome;
  std::list<ModuleUserInfo> users;
  // Users that could not be read are not "nobody left on the platform".
  if (!ReadUsersByModuleID(users)) {
    outcome.failed = true;
    return outcome;
  }
  std::map<std::string, std::vector<const ModuleUserInfo*>> usersById;
  for (const ModuleUserInfo& user : users) usersById[user.UserID].push_back(&user);
  DAL_PatrolServer server;
  for (const Person& person : people) {
    if (stop) break;
    const auto matched = usersById.find(person.userId);
    if (matched == usersById.end()) continue;
    for (const ModuleUserInfo* user : matched->second) {
      std::string tel = GetSchoolinfo(user->UserID);
      if (tel.empty()) tel = "--";
      const DalResult<int> result =
          server.DAL_People_Update(person.id, user->UserName, person.userId, user->UserType, person.group, tel, "--");
      if (!result.Ok()) {
        outcome.failed = true;
        continue;
      }
      outcome.updates.push_back(Update{person.id, user->UserName, user->UserType, tel});
    }
  }
  return outcome;
}
