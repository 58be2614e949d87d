#include "ctl/output/output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// The system is asked at most every few milliseconds whether the reader has gone: the first
// question asks it at once, a reader that went away shows once that time has passed, and a
// pipe that is gone stays gone.
TEST(OutputTest, APipeWhoseReaderHasGoneIsGone) {
  int early[2], late[2];
  ASSERT_EQ(::pipe(early), 0);
  ASSERT_EQ(::pipe(late), 0);
  ::close(early[0]);
  const ctl::FdOutput gone(early[1]), going(late[1]);
  EXPECT_TRUE(gone.Gone());
  EXPECT_FALSE(going.Gone());
  ::close(late[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_TRUE(going.Gone());
  EXPECT_TRUE(going.Gone());
  ::close(early[1]);
  ::close(late[1]);
}

}  // namespace
