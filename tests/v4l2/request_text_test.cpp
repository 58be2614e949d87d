/*
 * Checks the text by which a call record shows a V4L2 request: RequestName and RequestArgs turn
 * the request code and its argument into words, and CallRecord::Text joins such words with the
 * result.
 */
#include "platform/v4l2/request_text.h"

#include <linux/videodev2.h>

#include <cerrno>
#include <string>

#include "platform/calls/call_record.h"

namespace {

TEST(RequestText, NamesEachRequestAndWhatItCarried) {
  v4l2_frequency frequency{};
  frequency.frequency = 1'664'000;
  v4l2_control mute{};
  mute.id = V4L2_CID_AUDIO_MUTE;
  // A set request shows this value even when it fails, since the caller supplied it; a failed get
  // shows the control's name alone.
  mute.value = 1;
  v4l2_tuner tuner{};
  tuner.signal = 65535;
  v4l2_queryctrl query{};
  query.id = V4L2_CID_AUDIO_VOLUME;
  query.maximum = 255;
  v4l2_priority priority = V4L2_PRIORITY_RECORD;
  // VIDIOC_STREAMON stands for requests without a text of their own: the name falls back to ioctl
  // and the arguments to the request code in hex, whatever the pointer leads to.
  const struct {
    unsigned long request;
    const void* arg;
    bool succeeded;
    std::string name, args;
  } cases[] = {
      {VIDIOC_S_FREQUENCY, &frequency, true, "VIDIOC_S_FREQUENCY", "tuner 0, 1664000 units"},
      {VIDIOC_S_CTRL, &mute, false, "VIDIOC_S_CTRL", "AUDIO_MUTE=1"},
      {VIDIOC_G_CTRL, &mute, false, "VIDIOC_G_CTRL", "AUDIO_MUTE"},  // nothing was read
      {VIDIOC_G_TUNER, &tuner, true, "VIDIOC_G_TUNER", "tuner 0, signal 65535"},
      {VIDIOC_G_TUNER, &tuner, false, "VIDIOC_G_TUNER", "tuner 0"},
      {VIDIOC_QUERYCTRL, &query, true, "VIDIOC_QUERYCTRL", "AUDIO_VOLUME, 0 to 255"},
      {VIDIOC_S_PRIORITY, &priority, true, "VIDIOC_S_PRIORITY", "RECORD"},
      {VIDIOC_STREAMON, &priority, true, "ioctl", "0x40045612"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(v4l2::RequestName(c.request), c.name);
    EXPECT_EQ(v4l2::RequestArgs(c.request, c.arg, c.succeeded), c.args) << c.name;
  }
}

// A request to the kernel has no interface, and its result is the errno.
TEST(RequestText, AKernelRequestShowsItsErrnoByName) {
  platform::CallRecord record{"", "VIDIOC_S_CTRL", "AUDIO_MUTE=1", {}, EBUSY, 1};
  EXPECT_EQ(record.Text(), "VIDIOC_S_CTRL(AUDIO_MUTE=1) -> EBUSY");
  // Zero has no errno name and is shown as a plain 0.
  record.result = 0;
  EXPECT_EQ(record.Text(), "VIDIOC_S_CTRL(AUDIO_MUTE=1) -> 0");
}

}  // namespace
