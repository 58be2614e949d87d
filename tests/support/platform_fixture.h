#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/calls/call_log.h"
#include "platform/com/com.h"
#include "platform/com/object.h"
#include "tuned_frequency.h"

// The base of every test on a device backend: COM initialised on this thread, the call log
// recording, empty and without faults. At the end every platform object must be gone.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::CoInitialize(nullptr);
    live_at_start_ = platform::LiveObjects();
    Log().SetRecording(true);
    Log().Clear();
    Log().ClearFaults();
  }
  // A fixture releases what it holds and takes its devices away first.
  void TearDown() override {
    Log().ClearFaults();
    platform::CoUninitialize();
    EXPECT_EQ(platform::LiveObjects(), live_at_start_) << "platform objects were leaked";
  }

  static platform::CallLog& Log() { return platform::CallLog::Instance(); }

  // The calls that tvfm itself made, as "Interface.Method(args)".
  static std::vector<std::string> TopLevelCalls() {
    std::vector<std::string> calls;
    for (const auto& record : Log().Records()) {
      if (record.depth == 0)
        calls.push_back(record.interface + "." + record.method + "(" + record.args + ")");
    }
    return calls;
  }

  // The frequencies, in hertz, that the frequency requests in the log carried.
  static std::vector<std::uint32_t> TunedFrequencies() {
    std::vector<std::uint32_t> hz;
    for (const auto& record : Log().Records()) {
      if (const auto tuned = TunedHz(record)) hz.push_back(*tuned);
    }
    return hz;
  }

  // Whether the platform itself can answer this call with S_FALSE, a success other than S_OK.
  static bool MayGiveSFalse(const platform::CallRecord& call) {
    return call.Is("IMediaControl", "Run") || call.Is("IMediaControl", "Stop") ||
           call.Is("IKsPropertySet", "Set") || call.Is("IKsPropertySet", "Get");
  }

  // Runs an action once to learn its platform calls, then once more for each of those calls
  // failing with E_FAIL (and answering S_FALSE, where the platform can): each time prepare
  // sets the scene from afresh, run acts and check judges what is left.
  static void SweepFaults(const std::function<void()>& prepare, const std::function<void()>& run,
                          const std::function<void()>& check) {
    prepare();
    run();
    const std::vector<platform::CallRecord> calls = Log().Records();
    check();
    for (std::size_t k = 0; k < calls.size(); ++k) {
      std::vector<platform::HRESULT> results = {platform::E_FAIL};
      if (MayGiveSFalse(calls[k])) results.push_back(platform::S_FALSE);
      for (const platform::HRESULT result : results) {
        SCOPED_TRACE("failing " + calls[k].Text() + " with " + platform::ResultName(result));
        prepare();
        Log().FailCallNumber(k, result);
        run();
        check();
        Log().ClearFaults();
      }
    }
  }

  static int CountCalls(const std::string& iface, const std::string& method) {
    int n = 0;
    for (const auto& record : Log().Records()) n += record.Is(iface, method) ? 1 : 0;
    return n;
  }

 private:
  long live_at_start_ = 0;
};
