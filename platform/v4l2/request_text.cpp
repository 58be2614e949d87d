/*
 * Turns an ioctl or a read into a line of the call log: a name, the arguments and the outcome. The
 * request number alone decides which kernel struct the untyped argument is read as, so the two
 * must match. Fields that the kernel fills in are mostly shown only after success, because after a
 * failure they still hold what the caller put there.
 */
#include "platform/v4l2/request_text.h"

#include <linux/videodev2.h>

#include <cstdio>
#include <cstring>

#include "platform/calls/call_log.h"

namespace v4l2 {

namespace {

std::string Hex(unsigned long value) {
  // At least eight digits, so 0x1F gives "0x0000001F". A 64-bit value can take sixteen, which with
  // the prefix and the final null makes 19 of the 24 bytes.
  char text[24];
  std::snprintf(text, sizeof text, "0x%08lX", value);
  return text;
}

// The length is bounded by the array, so a name that fills it without a final null is not read
// past its end.
std::string FixedText(const __u8* bytes, std::size_t size) {
  const auto* text = reinterpret_cast<const char*>(bytes);
  return std::string(text, strnlen(text, size));
}

std::string ControlName(std::uint32_t id) {
  switch (id) {
    case V4L2_CID_AUDIO_VOLUME:
      return "AUDIO_VOLUME";
    case V4L2_CID_AUDIO_MUTE:
      return "AUDIO_MUTE";
    default:
      return Hex(id);
  }
}

// V4L2_PRIORITY_DEFAULT has the same value as INTERACTIVE, so giving up a claim shows as
// INTERACTIVE.
std::string PriorityName(v4l2_priority priority) {
  switch (priority) {
    case V4L2_PRIORITY_BACKGROUND:
      return "BACKGROUND";
    case V4L2_PRIORITY_INTERACTIVE:
      return "INTERACTIVE";
    case V4L2_PRIORITY_RECORD:
      return "RECORD";
    default:
      return std::to_string(priority);
  }
}

std::string BufferTypeName(std::uint32_t type) {
  switch (type) {
    case V4L2_BUF_TYPE_VIDEO_CAPTURE:
      return "video capture";
    case V4L2_BUF_TYPE_VIDEO_CAPTURE_MPLANE:
      return "video capture mplane";
    default:
      return "type " + std::to_string(type);
  }
}

}  // namespace

// The names are string literals: the caller may keep the pointer and must not free it.
const char* RequestName(unsigned long request) {
  switch (request) {
    case VIDIOC_QUERYCAP:
      return "VIDIOC_QUERYCAP";
    case VIDIOC_S_PRIORITY:
      return "VIDIOC_S_PRIORITY";
    case VIDIOC_G_TUNER:
      return "VIDIOC_G_TUNER";
    case VIDIOC_ENUM_FREQ_BANDS:
      return "VIDIOC_ENUM_FREQ_BANDS";
    case VIDIOC_S_FREQUENCY:
      return "VIDIOC_S_FREQUENCY";
    case VIDIOC_G_FREQUENCY:
      return "VIDIOC_G_FREQUENCY";
    case VIDIOC_QUERYCTRL:
      return "VIDIOC_QUERYCTRL";
    case VIDIOC_G_CTRL:
      return "VIDIOC_G_CTRL";
    case VIDIOC_S_CTRL:
      return "VIDIOC_S_CTRL";
    case VIDIOC_G_FMT:
      return "VIDIOC_G_FMT";
    default:
      return "ioctl";
  }
}

std::string RequestArgs(unsigned long request, const void* arg, bool succeeded) {
  switch (request) {
    case VIDIOC_QUERYCAP: {
      // This request carries nothing in, so a failed one has nothing to show.
      if (!succeeded) return {};
      const auto* cap = static_cast<const v4l2_capability*>(arg);
      return FixedText(cap->card, sizeof cap->card) + ", " +
             FixedText(cap->bus_info, sizeof cap->bus_info);
    }
    case VIDIOC_S_PRIORITY:
      return PriorityName(*static_cast<const v4l2_priority*>(arg));
    case VIDIOC_G_TUNER: {
      const auto* tuner = static_cast<const v4l2_tuner*>(arg);
      std::string text = "tuner " + std::to_string(tuner->index);
      if (succeeded) text += ", signal " + std::to_string(tuner->signal);
      return text;
    }
    case VIDIOC_ENUM_FREQ_BANDS: {
      const auto* band = static_cast<const v4l2_frequency_band*>(arg);
      std::string text =
          "tuner " + std::to_string(band->tuner) + ", band " + std::to_string(band->index);
      if (succeeded) {
        text += ", " + std::to_string(band->rangelow) + "-" + std::to_string(band->rangehigh) +
                " units" + (band->modulation & V4L2_BAND_MODULATION_FM ? ", FM" : "");
      }
      return text;
    }
    // The units are shown whatever the outcome; after a failed VIDIOC_G_FREQUENCY they are just
    // what the struct held before the call.
    case VIDIOC_S_FREQUENCY:
    case VIDIOC_G_FREQUENCY: {
      const auto* frequency = static_cast<const v4l2_frequency*>(arg);
      return "tuner " + std::to_string(frequency->tuner) + ", " +
             std::to_string(frequency->frequency) + " units";
    }
    case VIDIOC_QUERYCTRL: {
      const auto* query = static_cast<const v4l2_queryctrl*>(arg);
      std::string text = ControlName(query->id);
      if (succeeded) {
        text += ", " + std::to_string(query->minimum) + " to " + std::to_string(query->maximum);
      }
      return text;
    }
    case VIDIOC_G_CTRL:
    case VIDIOC_S_CTRL: {
      const auto* control = static_cast<const v4l2_control*>(arg);
      // A value being set is known even if the request fails, but one being read exists only after
      // success: a failed write of 1 to the mute gives "AUDIO_MUTE=1", a failed read "AUDIO_MUTE".
      const bool valued = request == VIDIOC_S_CTRL || succeeded;
      return ControlName(control->id) + (valued ? "=" + std::to_string(control->value) : "");
    }
    case VIDIOC_G_FMT: {
      const auto* format = static_cast<const v4l2_format*>(arg);
      std::string text = BufferTypeName(format->type);
      // The sizes lie in a union, and the buffer type says which member is valid; for other types
      // only the type is shown.
      if (succeeded && format->type == V4L2_BUF_TYPE_VIDEO_CAPTURE) {
        text += ", " + std::to_string(format->fmt.pix.width) + "x" +
                std::to_string(format->fmt.pix.height);
      } else if (succeeded && format->type == V4L2_BUF_TYPE_VIDEO_CAPTURE_MPLANE) {
        text += ", " + std::to_string(format->fmt.pix_mp.width) + "x" +
                std::to_string(format->fmt.pix_mp.height);
      }
      return text;
    }
    default:
      // RequestName gives just "ioctl" here, so the number is what tells such requests apart.
      return Hex(request);
  }
}

// Call it after the ioctl, while arg still points to the struct as the kernel left it: the text is
// built from it through a lambda that holds references. An error of 0 means success.
void TraceRequest(unsigned long request, const void* arg, int error) {
  platform::TracedCall call("", RequestName(request),
                            [&] { return RequestArgs(request, arg, error == 0); });
  call.Finish(error);
}

void TraceRead(std::size_t size, long result) {
  platform::TracedCall call("", "read", [&] {
    std::string text = std::to_string(size) + " bytes";
    if (result >= 0) text += ", " + std::to_string(result) + " read";
    return text;
  });
  // Finish takes a positive errno here as in TraceRequest, so a result of -11 is reported as 11
  // and a byte count as 0.
  call.Finish(result >= 0 ? 0 : static_cast<platform::HRESULT>(-result));
}

}  // namespace v4l2
