#pragma once

// tvfm-ctl on cards that the V4L2 source finds in a fake sysfs and dev tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctl/output/output.h"
#include "ctl/run.h"
#include "fake_tree.h"
#include "platform/com/com.h"
#include "platform/devices/devices.h"
#include "platform/v4l2/v4l2.h"

inline constexpr std::uint32_t kRadio = V4L2_CAP_RADIO | V4L2_CAP_TUNER;

class RealCardsTest : public FakeTreeTest {
 protected:
  struct Result {
    int status;
    std::string out;
    std::string err;          // tvfm-ctl's own lines
    std::string platformErr;  // the platform's, such as the nodes that a listing skipped
  };

  Result Ctl(std::vector<std::string> args) {
    ctl::StringOutput out, err;
    int handle = 0;
    ::testing::internal::CaptureStderr();
    const int status = ctl::Main(args, out, err, [&] {
      platform::CoInitialize(nullptr);
      handle = v4l2::RegisterSource(io_, roots_);
      return std::string();
    });
    platform::UnregisterDeviceSource(handle);
    platform::CoUninitialize();
    return {status, out.str(), err.str(), ::testing::internal::GetCapturedStderr()};
  }

  void AddCard(const std::string& number, FakeNode video = {}, FakeNode radio = {}) {
    video.card = radio.card = "tv";
    video.busInfo = radio.busInfo = "pci:" + number;
    radio.caps = kRadio;
    AddNode("video" + number, video);
    AddNode("radio" + number, radio);
  }
};
