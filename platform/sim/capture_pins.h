#pragma once

#include <memory>

#include "platform/graph/pin.h"
#include "platform/sim/card.h"

// The output pins of a card's capture filter.
namespace sim {

// The video capture pin: its stream format is fixed.
class VideoCapturePin final : public platform::Pin<platform::IAMStreamConfig> {
 public:
  VideoCapturePin(platform::PinOwner owner, platform::PinInfo info)
      : Pin(std::move(owner), std::move(info)) {}

  platform::HRESULT GetFormat(platform::VIDEO_STREAM_FORMAT* format) override;
};

// The audio pin: its volume is the card's volume.
class AudioOutputPin final : public platform::Pin<platform::IDeviceVolume> {
 public:
  AudioOutputPin(platform::PinOwner owner, platform::PinInfo info, std::shared_ptr<Card> card)
      : Pin(std::move(owner), std::move(info)), card_(std::move(card)) {}

  platform::HRESULT GetVolume(platform::LONG* volume) override;
  platform::HRESULT SetVolume(platform::LONG volume) override;

 private:
  std::shared_ptr<Card> card_;
};

}  // namespace sim
