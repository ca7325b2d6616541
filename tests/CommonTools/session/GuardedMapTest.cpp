#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CommonTools/session/GuardedMap.h"

namespace {

// Two fields a writer always sets together: a reader that sees them differ saw a value
// half written.
struct Pair {
  int first = 0;
  int second = 0;
};

using PairMap = std::map<int, Pair>;

constexpr int kKeys = 64;
constexpr int kRounds = 2000;

// Runs `readers` threads calling `read` until `write` returns on this thread; counts
// what the readers found wrong.
template <typename Write, typename Read>
int WrongWhileWriting(int readers, Write write, Read read) {
  std::atomic<bool> done{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < readers; ++i) {
    threads.emplace_back([&] {
      while (!done) {
        if (!read()) ++wrong;
      }
    });
  }
  write();
  done = true;
  for (std::thread& thread : threads) thread.join();
  return wrong;
}

bool AllAlike(const PairMap& map) {
  if (map.empty()) return true;
  const int value = map.begin()->second.first;
  for (const auto& [key, pair] : map) {
    if (pair.first != value || pair.second != value) return false;
  }
  return true;
}

PairMap Filled(int value) {
  PairMap map;
  for (int key = 0; key < kKeys; ++key) map[key] = Pair{value, value};
  return map;
}

// Every way in changes the map under the lock and every way out reads it under the lock:
// readers on other threads never see a value, a walk or a whole map half changed.
TEST(GuardedMap, ReadersOnOtherThreadsNeverSeeAChangeHalfDone) {
  struct Case {
    const char* name;
    void (*write)(GuardedMap<int, Pair>&, int round);
    bool changesAll;  // so every entry always holds the same value
  };
  const Case cases[] = {
      {"Put", [](GuardedMap<int, Pair>& map, int round) { map.Put(round % kKeys, Pair{round, round}); }, false},
      {"Update",
       [](GuardedMap<int, Pair>& map, int round) {
         map.Update(round % kKeys, [round](Pair& pair) {
           pair.first = round;
           pair.second = round;
         });
       },
       false},
      {"Change of every entry",
       [](GuardedMap<int, Pair>& map, int round) {
         map.Change([round](PairMap& all) {
           for (auto& [key, pair] : all) pair = Pair{round, round};
         });
       },
       true},
      {"Swap of the whole map",
       [](GuardedMap<int, Pair>& map, int round) {
         PairMap next = Filled(round);
         map.Swap(next);
       },
       true},
      {"Erase and Insert",
       [](GuardedMap<int, Pair>& map, int round) {
         map.Erase(round % kKeys);
         map.Insert(round % kKeys, Pair{round, round});
       },
       false},
  };
  for (const Case& c : cases) {
    GuardedMap<int, Pair> map;
    map.Assign(Filled(0));
    std::atomic<int> key{0};
    const int wrong = WrongWhileWriting(
        3, [&] { for (int round = 1; round <= kRounds; ++round) c.write(map, round); },
        [&] {
          const int k = key++ % kKeys;
          const std::optional<Pair> found = map.Find(k);
          if (found && found->first != found->second) return false;
          if (!c.changesAll) return true;
          return map.Read(AllAlike) && AllAlike(map.Copy());
        });
    EXPECT_EQ(wrong, 0) << c.name;
    EXPECT_EQ(map.Size(), std::size_t(kKeys)) << c.name;
  }
}

// A change of several entries in one Change is seen whole: the sum of two accounts stays
// the same for a reader however the writer moves money between them.
TEST(GuardedMap, ASeveralEntryChangeIsSeenInOneStep) {
  GuardedMap<std::string, int> accounts;
  accounts.Put("a", 100);
  accounts.Put("b", 0);
  const int wrong = WrongWhileWriting(
      3,
      [&] {
        for (int round = 0; round < kRounds * 5; ++round) {
          accounts.Change([round](std::map<std::string, int>& all) {
            const int amount = round % 7 + 1;
            const bool toB = all["a"] >= amount;
            all["a"] += toB ? -amount : amount;
            all["b"] += toB ? amount : -amount;
          });
        }
      },
      [&] {
        return accounts.Read([](const std::map<std::string, int>& all) { return all.at("a") + all.at("b") == 100; });
      });
  EXPECT_EQ(wrong, 0);
}

// What comes out is the caller's own: changing it, or the map afterwards, leaves the
// other as it was.
TEST(GuardedMap, LookUpsHandOutCopiesThatOutliveTheEntry) {
  GuardedMap<int, std::string> names;
  EXPECT_TRUE(names.Insert(1, "east gate"));
  EXPECT_FALSE(names.Insert(1, "west gate")) << "an insert keeps the entry there";
  EXPECT_FALSE(names.Update(2, [](std::string& name) { name = "added"; })) << "an update adds nothing";
  EXPECT_FALSE(names.Contains(2));

  std::optional<std::string> found = names.Find(1);
  std::map<int, std::string> copy = names.Copy();
  ASSERT_TRUE(found);
  EXPECT_TRUE(names.Erase(1));
  EXPECT_FALSE(names.Erase(1));
  EXPECT_EQ(*found, "east gate");
  EXPECT_EQ(copy.at(1), "east gate");
  copy[3] = "library";
  EXPECT_TRUE(names.Empty());
  EXPECT_THROW(names.At(1), std::out_of_range);
  EXPECT_FALSE(names.Find(1));

  std::map<int, std::string> next{{5, "gym"}};
  names.Put(4, "old");
  names.Swap(next);
  EXPECT_EQ(names.At(5), "gym");
  EXPECT_EQ(next, (std::map<int, std::string>{{4, "old"}})) << "the swap hands back the old map";
}

// A worker's long walk of a cache (the home page's reader copying a big school's plans)
// holds the map for a while; the UI thread's look-ups meanwhile go ahead beside it instead
// of waiting for its end. The walk waits inside for the look-up to finish: a look-up
// that waited for the walk would find it given up, after the guard against a hang.
TEST(GuardedMap, ALookUpGoesAheadBesideAnotherThreadsWalk) {
  struct Case {
    const char* name;
    bool (*lookUp)(const GuardedMap<int, std::string>&);
  };
  const Case cases[] = {
      {"Find", [](const GuardedMap<int, std::string>& map) { return map.Find(1) == std::string("gate"); }},
      {"Contains", [](const GuardedMap<int, std::string>& map) { return map.Contains(1); }},
      {"Size", [](const GuardedMap<int, std::string>& map) { return map.Size() == 1; }},
      {"Empty", [](const GuardedMap<int, std::string>& map) { return !map.Empty(); }},
      {"Copy", [](const GuardedMap<int, std::string>& map) { return map.Copy().size() == 1; }},
      {"Read", [](const GuardedMap<int, std::string>& map) {
         return map.Read([](const std::map<int, std::string>& all) { return all.count(1) == 1; });
       }},
  };
  const auto hangGuard = std::chrono::seconds(20);
  for (const Case& c : cases) {
    GuardedMap<int, std::string> map;
    map.Put(1, "gate");
    std::promise<void> walking, lookedUp;
    std::future<void> lookUpDone = lookedUp.get_future();
    bool lookedUpDuringWalk = false;
    std::thread walker([&] {
      map.Read([&](const std::map<int, std::string>&) {
        walking.set_value();
        lookedUpDuringWalk = lookUpDone.wait_for(hangGuard) == std::future_status::ready;
        return 0;
      });
    });
    walking.get_future().wait();
    EXPECT_TRUE(c.lookUp(map)) << c.name;
    lookedUp.set_value();
    walker.join();
    EXPECT_TRUE(lookedUpDuringWalk) << c.name << " waited for the walk on the other thread";
  }
}

}  // namespace
