// Calls queued for a later frame run once, in the order they were queued, on their frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/Harness.hpp"

namespace {

TEST(PostedCalls, RunOnceOnTheirFrameInQueueOrder) {
  plat::testing::Harness h;
  std::vector<std::string> ran;
  plat::World& w = h.world();
  w.post([&] { ran.push_back("small"); });  // fits in the function object itself
  std::string big(200, 'x');
  w.post([&ran, big] { ran.push_back("big " + std::to_string(big.size())); });
  w.post([&] { ran.push_back("third frame"); }, 3);
  w.post([&] {
    ran.push_back("posts again");
    w.post([&] { ran.push_back("posted from a call"); });
  });
  h.frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"small", "big 200", "posts again"}));
  h.frames(4);
  EXPECT_EQ(ran, (std::vector<std::string>{"small", "big 200", "posts again",
                                           "posted from a call", "third frame"}));
}

}  // namespace
