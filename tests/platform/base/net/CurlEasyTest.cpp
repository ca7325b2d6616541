// The owned libcurl handle: the handle travels with a move, and each one is cleaned up
// exactly once (a second clean-up or a lost one shows under the sanitizers).
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "platform/base/net/CurlEasy.h"

namespace {

using platform::net::CurlEasy;

// Marks the handle so that the same handle can be recognised in another holder.
void Tag(const CurlEasy& easy, void* tag) { ASSERT_EQ(curl_easy_setopt(easy.get(), CURLOPT_PRIVATE, tag), CURLE_OK); }

void* TagOf(const CurlEasy& easy) {
  void* tag = nullptr;
  curl_easy_getinfo(easy.get(), CURLINFO_PRIVATE, &tag);
  return tag;
}

TEST(CurlEasy, AMoveHandsTheSameHandleOverAndEmptiesTheSource) {
  int mark = 0;
  CurlEasy first = CurlEasy::Open();
  ASSERT_TRUE(first);
  Tag(first, &mark);

  CurlEasy second(std::move(first));
  EXPECT_FALSE(first);
  EXPECT_EQ(TagOf(second), &mark);

  CurlEasy third = CurlEasy::Open();
  third = std::move(second);  // the handle third held is cleaned up here
  EXPECT_FALSE(second);
  EXPECT_EQ(TagOf(third), &mark);
}

TEST(CurlEasy, ResetCleansUpOnceAndLeavesAnEmptyHolder) {
  CurlEasy easy = CurlEasy::Open();
  ASSERT_TRUE(easy);
  easy.Reset();
  EXPECT_FALSE(easy);
  EXPECT_EQ(easy.get(), nullptr);
  easy.Reset();  // nothing left to clean up
  CurlEasy empty;
  EXPECT_FALSE(empty);
}

// The library's set-up is not thread-safe: the first handles opened at once on several
// threads must still all be usable.
TEST(CurlEasy, HandlesOpenedAtOnceOnSeveralThreadsAreAllUsable) {
  constexpr int kThreads = 8;
  std::vector<int> usable(kThreads, 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&usable, i] {
      const CurlEasy easy = CurlEasy::Open();
      usable[i] = easy && curl_easy_setopt(easy.get(), CURLOPT_URL, "http://127.0.0.1/") == CURLE_OK;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(usable[i], 1) << "thread " << i;
}

}  // namespace
