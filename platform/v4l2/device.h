#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/devices/ks_tuner.h"
#include "platform/graph/dshow.h"
#include "platform/rds/rds_decoder.h"
#include "platform/sound/sound_tap.h"
#include "platform/v4l2/controls.h"
#include "platform/v4l2/io.h"
#include "platform/v4l2/last_error.h"
#include "platform/v4l2/nodes.h"
#include "platform/v4l2/units.h"

namespace v4l2 {

// One bound card: its nodes, the descriptors the capture filter and the tuner hold, and the
// tuner's state. Shared by the capture filter, its pins and the tuner filter.
struct Device {
  Device(Io& deviceIo, CardInfo deviceCard, std::shared_ptr<LastError> errors)
      : io(&deviceIo), card(std::move(deviceCard)), lastError(std::move(errors)) {}

  // Notes a failed call on node as the card's last error; gives its result code.
  platform::HRESULT Fail(const Fd& node, int error) { return lastError->Note(node.Path(), error); }

  Io* io;
  CardInfo card;
  std::shared_ptr<LastError> lastError;
  Fd capture;  // the node BindToObject opened: the video node, or a radio-only device's receiver
  // Opened by the first switch to FM mode, which the graph's build makes, and kept until the
  // graph is released; TV mode only gives up the claim on it.
  Fd radio;
  Controls controls;  // the radio node's
  // The card's last request, on either node, was answered without error, and no presence
  // check came after it: the card has just said that it is there (CheckStillPresent).
  bool answeredSinceCheck = false;
  bool priorities = true;  // the driver knows VIDIOC_S_PRIORITY

  // The receiver as FM mode found it.
  FrequencyUnit unit{1'000'000};
  std::uint32_t lowUnits = 0;
  std::uint32_t highUnits = 0;
  // A real tuner's PLL may need time to lock before its signal reading means anything.
  std::chrono::milliseconds settle{0};

  std::uint32_t mode = platform::KSPROPERTY_TUNER_MODE_TV;
  std::uint32_t frequencyHz = 0;
  bool tuned = false;  // the last frequency request reached the receiver
  // The last signal reading since then, and when it was taken (on a monotonic clock).
  std::optional<std::int32_t> signal;
  std::chrono::milliseconds signalTime{0};
  std::uint32_t rxsubchans = 0;  // the reading's V4L2_TUNER_SUB_* flags

  // The receiver's V4L2_TUNER_CAP_* flags, as the first switch to FM mode read them.
  std::uint32_t tunerCapability = 0;
  // RDS: made by the first read; restarted at the first read after each frequency request,
  // whose time (the coarse monotonic clock) is the start of every part's time.
  std::unique_ptr<rds::RdsDecoder> rds;
  bool rdsRestart = true;
  std::chrono::milliseconds tuneTime{0};

  // Hundredths of a decibel: the radio node's volume control as the first switch to FM mode
  // read it, then as set.
  platform::LONG volume = 0;
  // The card's sound is looped by a renderer of its own, whose gain is the volume; the radio
  // node's volume control is then left alone.
  bool looped = false;
  // The looped sound as a stream, for a recording (ICardSound).
  std::shared_ptr<sound::SoundTap> sound = std::make_shared<sound::SoundTap>();
  bool running = false;  // the receiver sounds only while the graph runs
  // The graph's release, and the stop that comes with it, leave the receiver sounding
  // (tvfm-ctl play --keep).
  bool keepPlaying = false;
};

// The wait after each frequency request, from TVFM_V4L2_SETTLE_MS: whole milliseconds from 0
// to 500; unset or empty, none. nullopt for any other text.
std::optional<std::chrono::milliseconds> ParseSettleTime(const char* text);
// The wait that TVFM_V4L2_SETTLE_MS asks for; none for a value ParseSettleTime refuses, which
// the program's start has refused already.
std::chrono::milliseconds SettleTimeFromEnvironment();
// The message for a TVFM_V4L2_SETTLE_MS that ParseSettleTime refuses, else empty.
std::string RefusedSettleTime();

}  // namespace v4l2
