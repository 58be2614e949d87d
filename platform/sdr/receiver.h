#pragma once

#include <atomic>
#include <chrono>
#include <complex>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/calls/hresult.h"
#include "platform/devices/device_failures.h"
#include "platform/graph/dshow.h"
#include "platform/rds/rds_decoder.h"
#include "platform/sdr/demodulator.h"
#include "platform/sdr/settings.h"
#include "platform/sdr/sound_output.h"
#include "platform/sound/sound_tap.h"

struct SoapySDRDevice;
struct SoapySDRStream;

// One bound stick: the SoapySDR device, its stream, read on a thread of its own, and the
// demodulator of the station tuned. A frequency within the captured span is tuned by mixing
// alone; one outside it retunes the hardware first.
namespace sdr {

class Receiver {
 public:
  // Opens the device of args ("driver=rtlsdr,serial=...") and starts its stream. A device
  // that does not open, or refuses the rate or the settings, fails with the reason noted.
  static platform::HRESULT Open(const std::string& args, const Settings& settings,
                                std::shared_ptr<platform::DeviceFailures> failures,
                                std::unique_ptr<Receiver>* receiver);
  ~Receiver();
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;

  platform::HRESULT Tune(std::uint32_t hz);
  std::uint32_t Frequency() const { return hz_; }
  // The signal of the station tuned, from samples that came after the latest frequency
  // request; waits for them.
  platform::HRESULT ReadSignal(std::int32_t* level);
  // Whether the station of the latest reading comes with a pilot that the loop holds, once the
  // loop has had the time to lock, and, while the sound runs (and RDS is demodulated with it),
  // whether the RDS block sync holds, once it has come or had the time to (waits for both);
  // S_FALSE without a reading since the latest frequency request.
  platform::HRESULT ReadFlags(platform::ReceptionFlags* flags);
  // What the RDS decoder holds complete of the station tuned, from the blocks demodulated
  // since the latest frequency request (the decoder is made, with libv4l2rds, by the first
  // call): E_NOTIMPL without the library; the failure once the stream has ended.
  platform::HRESULT ReadRds(platform::RdsReport* report);
  // S_OK while the stream delivers; the failure (noted once) once it has ended.
  platform::HRESULT CheckPresent();

  // The sound: demodulated while running, to the tap (ICardSound) and the playback.
  void SetRunning(bool running);
  bool Running() const { return running_.load(); }
  const std::shared_ptr<sound::SoundTap>& Tap() const { return tap_; }
  SoundOutput& Output() { return output_; }
  double SampleRate() const { return rate_; }

 private:
  Receiver(std::string args, std::shared_ptr<platform::DeviceFailures> failures);
  platform::HRESULT Fail(const std::string& what);
  void Stream();
  void Deliver(const std::vector<float>& sound);
  // The RDS blocks that the demodulator made for the request `applied`.
  void Decode(const std::vector<v4l2_rds_data>& blocks, unsigned long applied);

  std::string args_;
  std::shared_ptr<platform::DeviceFailures> failures_;
  SoapySDRDevice* device_ = nullptr;
  SoapySDRStream* stream_ = nullptr;
  double rate_ = 0;
  std::unique_ptr<FmDemodulator> demodulator_;
  std::shared_ptr<sound::SoundTap> tap_ = std::make_shared<sound::SoundTap>();
  SoundOutput output_;

  std::uint32_t hz_ = 0;
  double centre_ = 0;  // the hardware's tuning; 0 before the first
  bool tuned_ = false;

  // Between the control thread and the stream's.
  std::mutex mutex_;
  std::condition_variable changed_;
  unsigned long tuning_ = 0;        // counts the frequency requests
  double offset_ = 0;               // of the latest, from the centre
  std::size_t discard_ = 0;         // input samples to drop before the next reading starts
  unsigned long readingOf_ = ~0ul;  // the request that the latest reading belongs to
  ChannelReading reading_;
  unsigned long pilotOf_ = ~0ul;  // the request that the pilot's state belongs to
  bool stereo_ = false;
  // RDS: the blocks of the station tuned go to the decoder, with the time that they came, or
  // wait for it until its first read; the request that the sync's state belongs to.
  std::unique_ptr<rds::RdsDecoder> rds_;
  struct TimedBlock {
    v4l2_rds_data block;
    std::chrono::milliseconds time;
  };
  std::vector<TimedBlock> undecoded_;
  std::chrono::milliseconds tuneTime_{0};
  unsigned long rdsOf_ = ~0ul;
  bool rdsSynced_ = false;
  bool gone_ = false;
  std::string goneReason_;

  std::atomic<bool> running_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace sdr
