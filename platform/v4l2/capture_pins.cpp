/*
 * Serves the calls on the capture filter's pins out of the Device they share. The video pin asks
 * the capture node for its current format, while the audio pin passes volume calls on to the
 * namespace's functions. MakeRenderer is where a card's sound path gets chosen: a successful one
 * sets the shared looped flag.
 */
#include "platform/v4l2/capture_pins.h"

#include <linux/videodev2.h>

#include <cstring>

#include "platform/v4l2/loop_renderer.h"
#include "platform/v4l2/radio.h"
#include "platform/v4l2/sound_card.h"

using namespace platform;

namespace v4l2 {

HRESULT VideoCapturePin::GetFormat(VIDEO_STREAM_FORMAT* format) {
  return Traced("IAMStreamConfig", "GetFormat", "", [&] {
    if (!format) return E_POINTER;
    *format = {};
    if (!device_->card.video) return S_OK;
    v4l2_format current;
    std::memset(&current, 0, sizeof current);
    // A node that offers both kinds of capture is asked through the single-planar type. The type
    // must be set before the ioctl, since the driver answers for that type and it decides which
    // member of the fmt union holds the result.
    const bool planar = device_->card.video->caps & V4L2_CAP_VIDEO_CAPTURE_MPLANE &&
                        !(device_->card.video->caps & V4L2_CAP_VIDEO_CAPTURE);
    current.type = planar ? V4L2_BUF_TYPE_VIDEO_CAPTURE_MPLANE : V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (const int error = device_->capture.Ioctl(VIDIOC_G_FMT, &current); error != 0) {
      return device_->Fail(device_->capture, error);
    }
    if (planar) {
      *format = {static_cast<LONG>(current.fmt.pix_mp.width),
                 static_cast<LONG>(current.fmt.pix_mp.height), current.fmt.pix_mp.pixelformat};
    } else {
      *format = {static_cast<LONG>(current.fmt.pix.width),
                 static_cast<LONG>(current.fmt.pix.height), current.fmt.pix.pixelformat};
    }
    return S_OK;
  });
}

HRESULT AudioOutputPin::GetVolume(LONG* volume) {
  if (!volume) return E_POINTER;
  *volume = v4l2::GetVolume(*device_);
  return S_OK;
}

HRESULT AudioOutputPin::SetVolume(LONG volume) {
  // The qualifier is needed: inside the class the plain name finds this member first, which takes
  // no device.
  return v4l2::SetVolume(*device_, volume);
}

HRESULT AudioOutputPin::MakeRenderer(IBaseFilter** renderer) {
  if (!renderer) return E_POINTER;
  *renderer = nullptr;
  // The card's sound device is looked for in sysfs only now, for the card that plays: each
  // path component that resolving it takes is a system call.
  SoundRoute route = ChooseRoute([this] {
    Roots roots;
    roots.sys = device_->card.sysRoot;
    return FindSoundCapture(roots, device_->card);
  });
  // With no capture device to loop, the caller gets S_FALSE with a null renderer, and looped stays
  // as it was.
  if (route.capture.empty()) return S_FALSE;
  device_->looped = true;
  // The local pointer gives up its reference on return, so the AddRef below makes the one that the
  // caller owns.
  const ComPtr<IBaseFilter> filter = MakeLoopRenderer(std::move(route), device_->lastError);
  *renderer = filter.Get();
  (*renderer)->AddRef();
  return S_OK;
}

}  // namespace v4l2
