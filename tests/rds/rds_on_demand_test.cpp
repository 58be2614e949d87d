#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/rds/rds_decoder.h"
#include "without_library.h"

namespace {

// Without libv4l2rds no decoder is made, which a read of RDS takes as a card without it, and
// standard error gets one line, once, that says what is missing.
TEST(RdsOnDemandTest, WithoutTheLibraryNoDecoderIsMadeAfterOneLineThatSaysWhatIsMissing) {
  if (test_support::InProcessWithoutLibrary()) {
    EXPECT_EQ(rds::RdsDecoder::Create(), nullptr);
    EXPECT_EQ(rds::RdsDecoder::Create(), nullptr);
    return;
  }
  // With the library, a decoder is made.
  EXPECT_NE(rds::RdsDecoder::Create(), nullptr);
  const auto run = test_support::RunCurrentTestWithoutLibrary("libv4l2rds.so.0");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string start = "tvfm: rds: cannot load libv4l2rds (" + run.library + ": ";
  const std::string end = "); install libv4l2rds0 to read the stations' names\n";
  EXPECT_TRUE(run.err.starts_with(start) && run.err.ends_with(end)) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
