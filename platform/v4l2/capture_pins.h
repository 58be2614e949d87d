#pragma once

#include <memory>

#include "platform/graph/pin.h"
#include "platform/v4l2/device.h"

// The output pins of a card's capture filter.
namespace v4l2 {

// The video capture pin: its format is the video node's current one (VIDIOC_G_FMT). A
// radio-only device has the pin too, so that its graph builds, with an empty format.
class VideoCapturePin final : public platform::Pin<platform::IAMStreamConfig> {
 public:
  VideoCapturePin(platform::PinOwner owner, platform::PinInfo info, std::shared_ptr<Device> device)
      : Pin(std::move(owner), std::move(info)), device_(std::move(device)) {}

  platform::HRESULT GetFormat(platform::VIDEO_STREAM_FORMAT* format) override;

 private:
  std::shared_ptr<Device> device_;
};

// The audio pin. A card whose sound comes in on an ALSA capture device brings its own
// renderer, which loops it to the speakers; otherwise its volume is the radio node's volume
// and mute controls.
class AudioOutputPin final
    : public platform::Pin<platform::IDeviceVolume, platform::IRendererSource> {
 public:
  AudioOutputPin(platform::PinOwner owner, platform::PinInfo info, std::shared_ptr<Device> device)
      : Pin(std::move(owner), std::move(info)), device_(std::move(device)) {}

  platform::HRESULT GetVolume(platform::LONG* volume) override;
  platform::HRESULT SetVolume(platform::LONG volume) override;
  platform::HRESULT MakeRenderer(platform::IBaseFilter** renderer) override;

 private:
  std::shared_ptr<Device> device_;
};

}  // namespace v4l2
