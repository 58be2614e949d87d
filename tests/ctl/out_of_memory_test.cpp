#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "address_sanitizer.h"
#include "ctl/output/output.h"
#include "ctl/run.h"
#include "ctl_fixture.h"
#include "failing_allocation.h"

#if defined(TVFM_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// An output with its room set aside beforehand, so that what the run writes needs no memory
// while allocations fail.
class FixedOutput final : public ctl::Output {
 public:
  FixedOutput() : room_(1 << 20) {}
  std::string Text() const { return std::string(room_.data(), used_); }

 private:
  void Put(std::string_view text) override {
    const std::size_t size = std::min(text.size(), room_.size() - used_);
    std::memcpy(room_.data() + used_, text.data(), size);
    used_ += size;
  }

  std::vector<char> room_;
  std::size_t used_ = 0;
};

constexpr int kMuted = -10000;

class OutOfMemoryTest : public CtlTest {
 protected:
  // An allocation that fails inside the device enumeration or inside a traced platform call can
  // leave a platform reference behind, which the ending process drops with everything else.
  // This test is about how the run ends, so it does not compare the count of live objects, and
  // LeakSanitizer leaves out what a run with a failing allocation took.
  void TearDown() override {
    sim::Uninstall();
    Log().ClearFaults();
    platform::CoUninitialize();
  }

  // The run with its allocation number failAt failing (0: none), how many it made, and whether
  // it left every card stopped and not muted (scan mutes). The cards are taken away again after
  // it.
  struct Run {
    Result result;
    std::size_t allocations;
    bool cardsStoppedAndHeard;
  };
  Run CtlFailingAt(const std::vector<std::string>& args, std::size_t failAt,
                   bool persistent = false) {
    const std::vector<sim::DeviceConfig> cards = DefaultCards();
    FixedOutput out, err;
    Log().Clear();  // each run on a log of its own: the same allocations every time
#if defined(TVFM_ADDRESS_SANITIZER)
    std::optional<__lsan::ScopedDisabler> leaksLeftOut;
    if (failAt > 0) leaksLeftOut.emplace();
#endif
    failing_allocation::Arm(failAt, persistent);
    const int status = ctl::Main(args, out, err, [&] {
      Install(cards);
      return std::string();
    });
    const std::size_t allocations = failing_allocation::Disarm();
    bool stopped = true;
    for (const auto& card : sim::Cards()) {
      stopped = stopped && !card->running && card->volume != kMuted;
    }
    sim::Uninstall();
    return {{status, out.Text(), err.Text()}, allocations, stopped};
  }

  static std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++n;
    }
    return n;
  }

  // Whatever allocation failed: status 1, the one line last, and the card stopped.
  static void ExpectEndedAsAFailure(const Run& run) {
    EXPECT_EQ(run.result.status, 1) << run.result.err;
    EXPECT_TRUE(run.result.err.ends_with(ctl::kOutOfMemoryLine)) << run.result.err;
    EXPECT_EQ(Occurrences(run.result.err, "tvfm-ctl: "), 1u) << run.result.err;
    EXPECT_TRUE(run.cardsStoppedAndHeard) << run.result.err;
  }
};

const std::vector<std::vector<std::string>> kRuns = {
    {"--trace", "play", "seek", "up"},
    {"play", "volume", "3", "scan"},
    {"--json", "play", "tune", "94.2", "signal"},
    {"--help"},
};

// Each allocation of a run made to fail in turn, as a transient shortage would.
TEST_F(OutOfMemoryTest, EndsTheRunAsAFailureWhicheverAllocationFails) {
  for (const auto& args : kRuns) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Run full = CtlFailingAt(args, 0);
    ASSERT_EQ(full.result.status, 0) << full.result.err;
    // A long run is sampled: every allocation of its start, a spread over the rest. The first
    // run made some that later runs need not make (what the program sets up once).
    for (std::size_t failAt = 1;; failAt += failAt < 400 ? 1 : full.allocations / 200 + 1) {
      SCOPED_TRACE("allocation " + std::to_string(failAt));
      const Run run = CtlFailingAt(args, failAt);
      if (run.allocations < failAt) break;  // none failed: past the end of the run
      ExpectEndedAsAFailure(run);
      if (HasFailure()) return;
    }
  }
}

// Memory that stays short: the line still comes, with nothing of its own to allocate.
TEST_F(OutOfMemoryTest, EndsTheRunWithTheLineWhenMemoryStaysShort) {
  for (const auto& args : kRuns) {
    SCOPED_TRACE(::testing::PrintToString(args));
    CtlFailingAt(args, 0);  // what the program sets up once is then set up
    const Run full = CtlFailingAt(args, 0);
    for (const std::size_t failAt : {std::size_t{1}, full.allocations / 2, full.allocations}) {
      SCOPED_TRACE("from allocation " + std::to_string(failAt));
      const Result result = CtlFailingAt(args, failAt, true).result;
      EXPECT_EQ(result.status, 1) << result.err;
      EXPECT_TRUE(result.err.ends_with(ctl::kOutOfMemoryLine)) << result.err;
    }
  }
}

}  // namespace
