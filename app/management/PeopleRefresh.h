#pragma once
// The people page's refresh from the base platform, made on a worker so that the page
// answers input while a big school's updates go out one by one: the platform's users of
// the module, then for every person of the cache found among them (by user id, once per
// listing) the user's telephone and one update of the person on the patrol server. When
// all are done the page applies, on its own thread, what the server took. Ending tells the
// job to stop before its next person and waits for the request under way.
#include <functional>
#include <string>
#include <vector>

#include "platform/user/messages/WindowWorker.h"
#include "platform/win32.h"

class PeopleRefresh {
 public:
  // A person as the cache held it when the refresh started.
  struct Person {
    int id = 0;
    std::string userId;
    int group = 0;
  };

  // An update the server took, to be applied to the cache.
  struct Update {
    int id = 0;
    std::string name;
    int identity = 0;
    std::string telephone;
  };

  struct Outcome {
    std::vector<Update> updates;  // in the order they were made
    bool failed = false;          // the users could not be read, or the server refused one
  };

  PeopleRefresh() = default;
  PeopleRefresh(const PeopleRefresh&) = delete;
  PeopleRefresh& operator=(const PeopleRefresh&) = delete;

  // False, starting nothing, while a refresh is under way. `done` is called with what
  // the refresh did on `owner`'s thread, unless `owner` is gone by then.
  bool Start(HWND owner, std::vector<Person> people, std::function<void(Outcome)> done);
  bool Running() const { return m_worker.Busy(); }

  // The requests themselves, on the calling thread; a stop asks for no further person.
  static Outcome Run(const std::vector<Person>& people, const platform::WindowWorker::StopFlag& stop);

 private:
  platform::WindowWorker m_worker{"peoplerefresh"};
};
