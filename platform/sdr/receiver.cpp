#include "platform/sdr/receiver.h"

#include <SoapySDR/Constants.h>
#include <SoapySDR/Device.h>
#include <SoapySDR/Errors.h>
#include <SoapySDR/Formats.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/devices/coarse_clock.h"
#include "platform/sound/gain.h"

using namespace platform;

namespace sdr {

namespace {

constexpr double kLowestRate = 1.2e6;
constexpr double kHighestRate = 2.4e6;
constexpr std::size_t kBlock = 16384;
constexpr long kReadTimeoutUs = 200'000;
// A stick that delivers nothing for this long has gone (a pulled stick's driver may only time
// out rather than fail).
constexpr int kTimeoutsUntilGone = 10;
// A station is received within the span's middle, clear of its edges, where the stick's own
// filters roll off; a new hardware tuning puts it a quarter of the span below the centre, away
// from the centre's DC offset, so that the steps of a search upward stay within the span.
constexpr double kEdgeHz = 150'000;
constexpr double kSettleAfterRetune = 0.020;   // seconds of samples dropped: the tuner's lock
constexpr double kSettleAfterMix = 0.002;      // the filters' memory of the previous station
constexpr std::size_t kReadingSamples = 2400;  // at kChannelRate: 10 ms
// The pilot's loop locks within some 30 ms of a new station; whether it has is told after this.
constexpr std::size_t kPilotSamples = 14400;  // 60 ms
// A station's RDS block sync comes some 0.1 s after the request when it is strong; a station
// without it by this time is told as one without RDS (and `scan --names` waits at it for none).
constexpr std::size_t kRdsSamples = 120'000;  // 0.5 s
// The blocks kept for the decoder until its first read: 5.6 s of them.
constexpr std::size_t kUndecodedBlocks = 256;
constexpr auto kReadingWait = std::chrono::seconds(2);
constexpr double kSoundScale = 0.7 * 32767;  // full deviation, with room for overshoot

// Why a stick does not open, with what to do where the words say it is held.
std::string OpenFailure(const std::string& args, std::string_view reason) {
  std::string text = "SDR " + args + ": " + std::string(reason);
  if (reason.find("usb_claim_interface") != std::string_view::npos ||
      reason.find("busy") != std::string_view::npos ||
      reason.find("-6") != std::string_view::npos) {
    text +=
        " (another program, or the kernel's DVB driver dvb_usb_rtl28xxu, holds the stick: "
        "close it, or unload the driver with modprobe -r dvb_usb_rtl28xxu)";
  }
  return text;
}

bool ToKwargs(const std::string& args, SoapySDRKwargs* kwargs) {
  std::string_view rest = args;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view pair = rest.substr(0, comma);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) return false;
    if (SoapySDRKwargs_set(kwargs, std::string(pair.substr(0, equals)).c_str(),
                           std::string(pair.substr(equals + 1)).c_str()) != 0) {
      return false;
    }
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return true;
}

// The highest rate offered within kLowestRate to kHighestRate; 0 if none is.
double ChooseRate(SoapySDRDevice* device) {
  std::size_t count = 0;
  double* rates = SoapySDRDevice_listSampleRates(device, SOAPY_SDR_RX, 0, &count);
  double chosen = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (rates[i] >= kLowestRate && rates[i] <= kHighestRate && rates[i] > chosen) chosen = rates[i];
  }
  if (rates) SoapySDR_free(rates);
  return chosen;
}

}  // namespace

Receiver::Receiver(std::string args, std::shared_ptr<DeviceFailures> failures)
    : args_(std::move(args)), failures_(std::move(failures)) {}

HRESULT Receiver::Fail(const std::string& what) {
  failures_->Note("SDR " + args_ + ": " + what);
  return E_FAIL;
}

HRESULT Receiver::Open(const std::string& args, const Settings& settings,
                       std::shared_ptr<DeviceFailures> failures,
                       std::unique_ptr<Receiver>* opened) {
  std::unique_ptr<Receiver> receiver(new Receiver(args, std::move(failures)));
  Receiver& r = *receiver;
  SoapySDRKwargs kwargs = {};
  const bool parsed = ToKwargs(args, &kwargs);
  r.device_ = parsed ? SoapySDRDevice_make(&kwargs) : nullptr;
  SoapySDRKwargs_clear(&kwargs);
  if (!r.device_) {
    r.failures_->Note(
        OpenFailure(args, parsed ? SoapySDRDevice_lastError() : "not SoapySDR arguments"));
    return E_FAIL;
  }
  r.rate_ = ChooseRate(r.device_);
  if (r.rate_ == 0) return r.Fail("offers no sample rate from 1.2 to 2.4 Msps");
  if (SoapySDRDevice_setSampleRate(r.device_, SOAPY_SDR_RX, 0, r.rate_) != 0) {
    return r.Fail("refuses the sample rate " + std::to_string(static_cast<long>(r.rate_)) + ": " +
                  SoapySDRDevice_lastError());
  }
  if (settings.ppm != 0 &&
      SoapySDRDevice_setFrequencyCorrection(r.device_, SOAPY_SDR_RX, 0, settings.ppm) != 0) {
    return r.Fail(std::string("refuses the frequency correction (TVFM_SDR_PPM): ") +
                  SoapySDRDevice_lastError());
  }
  if (settings.gainDb) {
    if (SoapySDRDevice_setGainMode(r.device_, SOAPY_SDR_RX, 0, false) != 0 ||
        SoapySDRDevice_setGain(r.device_, SOAPY_SDR_RX, 0, *settings.gainDb) != 0) {
      return r.Fail(std::string("refuses the gain (TVFM_SDR_GAIN): ") + SoapySDRDevice_lastError());
    }
  } else if (SoapySDRDevice_hasGainMode(r.device_, SOAPY_SDR_RX, 0) &&
             SoapySDRDevice_setGainMode(r.device_, SOAPY_SDR_RX, 0, true) != 0) {
    return r.Fail(std::string("refuses automatic gain: ") + SoapySDRDevice_lastError());
  }
  const std::size_t channel = 0;
  r.stream_ =
      SoapySDRDevice_setupStream(r.device_, SOAPY_SDR_RX, SOAPY_SDR_CF32, &channel, 1, nullptr);
  if (!r.stream_) return r.Fail(std::string("no stream: ") + SoapySDRDevice_lastError());
  r.demodulator_ = std::make_unique<FmDemodulator>(r.rate_, settings.deemphasis);
  if (!r.demodulator_->Ok()) return r.Fail("cannot demodulate without liquid-dsp's library");
  if (SoapySDRDevice_activateStream(r.device_, r.stream_, 0, 0, 0) != 0) {
    return r.Fail(std::string("the stream does not start: ") + SoapySDRDevice_lastError());
  }
  r.thread_ = std::thread([&r] { r.Stream(); });
  *opened = std::move(receiver);
  return S_OK;
}

Receiver::~Receiver() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  output_.Stop();
  if (device_ && stream_) {
    SoapySDRDevice_deactivateStream(device_, stream_, 0, 0);
    SoapySDRDevice_closeStream(device_, stream_);
  }
  if (device_) SoapySDRDevice_unmake(device_);
}

HRESULT Receiver::CheckPresent() {
  std::lock_guard lock(mutex_);
  if (!gone_) return S_OK;
  failures_->Note("SDR " + args_ + ": " + goneReason_);
  return E_DEVICE_GONE;
}

HRESULT Receiver::Tune(std::uint32_t hz) {
  if (const HRESULT hr = CheckPresent(); Failed(hr)) return hr;
  double offset = hz - centre_;
  double settle = kSettleAfterMix;
  if (!tuned_ || std::abs(offset) > rate_ / 2 - kEdgeHz) {
    const double centre = hz + rate_ / 4;
    if (SoapySDRDevice_setFrequency(device_, SOAPY_SDR_RX, 0, centre, nullptr) != 0) {
      tuned_ = false;
      return Fail("refuses the frequency " + std::to_string(static_cast<long>(centre)) +
                  " Hz: " + SoapySDRDevice_lastError());
    }
    centre_ = centre;
    tuned_ = true;
    offset = hz - centre;
    settle = kSettleAfterRetune;
  }
  hz_ = hz;
  std::lock_guard lock(mutex_);
  // Another station: nothing decoded before is its own, and the demodulator starts afresh at
  // the new offset, so that every block after is the new station's.
  tuneTime_ = CoarseMonotonicNow();
  if (rds_) {
    rds_->Restart(tuneTime_);
    rds_->HeldEnd();
  }
  undecoded_.clear();
  rdsSynced_ = false;
  ++tuning_;
  offset_ = offset;
  discard_ = std::max(discard_, static_cast<std::size_t>(settle * rate_));
  return S_OK;
}

HRESULT Receiver::ReadSignal(std::int32_t* level) {
  *level = 0;
  if (!tuned_) return S_OK;
  std::unique_lock lock(mutex_);
  const unsigned long wanted = tuning_;
  changed_.wait_for(lock, kReadingWait, [&] { return gone_ || readingOf_ == wanted; });
  if (gone_) {
    lock.unlock();
    return CheckPresent();
  }
  if (readingOf_ != wanted) {
    failures_->Note("SDR " + args_ + ": no samples came for the signal reading");
    return E_TIMEOUT;
  }
  *level = SignalLevel(reading_);
  return S_OK;
}

HRESULT Receiver::ReadFlags(ReceptionFlags* flags) {
  std::unique_lock lock(mutex_);
  if (!tuned_ || readingOf_ != tuning_) return S_FALSE;
  const unsigned long wanted = tuning_;
  const bool rds = running_.load();
  changed_.wait_for(lock, kReadingWait, [&] {
    return gone_ || (pilotOf_ == wanted && (!rds || rdsOf_ == wanted || !running_.load()));
  });
  if (pilotOf_ != wanted) return S_FALSE;
  *flags = {};
  flags->stereo = stereo_;
  if (rds && rdsOf_ == wanted) flags->rds = rdsSynced_;
  return S_OK;
}

HRESULT Receiver::ReadRds(RdsReport* report) {
  std::unique_lock lock(mutex_);
  if (gone_) {
    lock.unlock();
    return CheckPresent();
  }
  if (!rds_) {
    rds_ = rds::RdsDecoder::Create(rds::RdsDecoder::Unflagged::Exact);
    if (!rds_) return E_NOTIMPL;  // without libv4l2rds, no RDS
    rds_->Restart(tuneTime_);
    rds_->HeldEnd();
    for (const TimedBlock& timed : undecoded_) rds_->Add(timed.block, timed.time);
    undecoded_.clear();
    undecoded_.shrink_to_fit();
  }
  *report = rds_->Report();
  return S_OK;
}

void Receiver::SetRunning(bool running) {
  running_ = running;
  if (!running) tap_->SetSink(nullptr);
  tap_->SetFormat(running ? SoundFormat{kSoundRate, kSoundChannels} : SoundFormat{});
}

void Receiver::Deliver(const std::vector<float>& sound) {
  std::vector<std::int16_t> samples(sound.size());
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const double scaled = std::clamp(sound[i] * kSoundScale, -32768.0, 32767.0);
    samples[i] = static_cast<std::int16_t>(std::lround(scaled));
  }
  const std::size_t frames = samples.size() / kSoundChannels;
  tap_->Deliver(samples.data(), frames);
  if (output_.Started()) output_.Queue(samples.data(), frames);
}

void Receiver::Decode(const std::vector<v4l2_rds_data>& blocks, unsigned long applied) {
  std::lock_guard lock(mutex_);
  if (applied != tuning_) return;  // another station's
  const std::chrono::milliseconds now = CoarseMonotonicNow();
  for (const v4l2_rds_data& block : blocks) {
    if (rds_) {
      rds_->Add(block, now);
    } else if (undecoded_.size() < kUndecodedBlocks) {
      undecoded_.push_back({block, now});
    }
  }
  rdsSynced_ = demodulator_->RdsSynced();
  if (rdsOf_ != applied && (rdsSynced_ || demodulator_->SinceOffset() >= kRdsSamples)) {
    rdsOf_ = applied;
    changed_.notify_all();
  }
}

void Receiver::Stream() {
  std::vector<std::complex<float>> block(kBlock);
  std::vector<float> sound;
  std::vector<v4l2_rds_data> blocks;
  unsigned long applied = ~0ul;
  std::size_t skip = 0;
  int timeouts = 0;
  std::string reason;
  while (!stop_.load()) {
    void* buffers[] = {block.data()};
    int flags = 0;
    long long timeNs = 0;
    const int got = SoapySDRDevice_readStream(device_, stream_, buffers, kBlock, &flags, &timeNs,
                                              kReadTimeoutUs);
    if (got == SOAPY_SDR_TIMEOUT) {
      if (++timeouts < kTimeoutsUntilGone) continue;
      reason = "delivers no samples (unplugged?)";
      break;
    }
    if (got == SOAPY_SDR_OVERFLOW) continue;
    if (got < 0) {
      reason = std::string("the stream failed (") + SoapySDR_errToStr(got) + "): unplugged?";
      break;
    }
    timeouts = 0;
    {
      std::lock_guard lock(mutex_);
      if (tuning_ != applied) {
        applied = tuning_;
        demodulator_->SetOffset(offset_);
        // A step within the span right after a retune still waits for the tuner's lock.
        skip = std::max(skip, std::exchange(discard_, 0));
      }
    }
    // The settling samples still pass through the chain, so that its filters hold the new
    // station's, not the old one's, when the reading starts; only the reading leaves them out.
    const std::size_t start = std::min<std::size_t>(skip, static_cast<std::size_t>(got));
    if (start > 0) {
      demodulator_->Process(block.data(), start, nullptr);
      skip -= start;
      if (skip == 0) demodulator_->TakeReading();
    }
    if (start == static_cast<std::size_t>(got)) continue;
    sound.clear();
    blocks.clear();
    const bool running = running_.load();
    demodulator_->Process(block.data() + start, static_cast<std::size_t>(got) - start,
                          running ? &sound : nullptr, running ? &blocks : nullptr);
    if (running) Decode(blocks, applied);
    if (demodulator_->Reading().samples >= kReadingSamples) {
      std::lock_guard lock(mutex_);
      if (applied == tuning_) {
        reading_ = demodulator_->TakeReading();
        readingOf_ = applied;
        changed_.notify_all();
      }
    }
    if (demodulator_->SinceOffset() >= kPilotSamples) {
      std::lock_guard lock(mutex_);
      if (applied == tuning_) {
        stereo_ = demodulator_->PilotLocked();
        if (pilotOf_ != applied) {
          pilotOf_ = applied;
          changed_.notify_all();
        }
      }
    }
    if (!sound.empty()) Deliver(sound);
  }
  if (stop_.load()) return;
  std::lock_guard lock(mutex_);
  gone_ = true;
  goneReason_ = reason;
  changed_.notify_all();
}

}  // namespace sdr
