// A SoapySDR device of the tests' own ("driver=tvfmtest"): it plays an IQ file of unsigned
// 8-bit pairs (CU8, as an RTL2832U stick delivers them) as the band around the frequency the
// file was made at. Tuning elsewhere shifts the band, and what lies outside the file is noise,
// so that a receiver searching the band meets what a real stick would. The devices come from
// TVFM_TEST_SDR: descriptions separated by ';', each SoapySDR arguments:
//   serial=S,label=L      what enumerate gives (driver=tvfmtest added)
//   file=PATH             the IQ file; centre=HZ the frequency it was made at; rate=SPS its rate
//   pace=real|fast        in real time (the default) or as fast as read
//   start=SECONDS         where in the file (looped) the device begins, 0 by default
//   clock_ppm=P           the sample clock's error: real pacing delivers rate*(1+P/1e6) a second
//   lo_ppm=P              the tuner's error: tuning to f receives f*(1+(P-correction)/1e6)
//   unplug=PATH           once PATH exists the device is gone (as is writeSetting("unplug"))
//   busy=TEXT             make fails with TEXT, as for a stick another program holds
#include <sys/stat.h>

// liquid-dsp's complex type is std::complex only where <complex> comes first.
// clang-format off
#include <complex>
#include <liquid/liquid.h>
// clang-format on

#include <SoapySDR/Device.hpp>
#include <SoapySDR/Errors.hpp>
#include <SoapySDR/Formats.hpp>
#include <SoapySDR/Registry.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kNoiseSigma = 0.003;  // per component, of full scale
constexpr unsigned kBandTaps = 63;
// Most samples one read gives, about 6.8 ms at 2.4 million a second.
constexpr size_t kMtu = 16384;

// The environment is read afresh on each call, so a changed TVFM_TEST_SDR counts from the next
// enumerate or make on. Empty entries are skipped: "serial=1;;serial=2" gives two descriptions.
std::vector<SoapySDR::Kwargs> Descriptions() {
  std::vector<SoapySDR::Kwargs> all;
  const char* text = std::getenv("TVFM_TEST_SDR");
  if (!text) return all;
  std::string rest = text;
  while (!rest.empty()) {
    const size_t end = rest.find(';');
    const std::string one = rest.substr(0, end);
    rest = end == std::string::npos ? "" : rest.substr(end + 1);
    if (!one.empty()) all.push_back(SoapySDR::KwargsFromString(one));
  }
  return all;
}

// The fallback stands in only for an absent key; a key with an empty value gives the empty string,
// which std::stod then refuses by throwing.
std::string Get(const SoapySDR::Kwargs& args, const std::string& key, const std::string& none) {
  const auto it = args.find(key);
  return it == args.end() ? none : it->second;
}

bool Exists(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

// Plays file_ in a loop from position_. The tuning setters only record the new value and raise
// retuned_; the next readStream turns that into shift_ and a filter through Retune, then Produce
// makes the samples. So a change takes effect between buffers, not inside one. The device is its
// own single stream, so the handle passed to the stream methods is ignored.
class IqFileDevice final : public SoapySDR::Device {
 public:
  // Loads the whole file into memory before the first read. Bytes 0 to 255 become -1 to 1 around
  // 127.5, and an odd last byte is dropped. A missing or empty file, a number that does not parse
  // or a device already gone throws, so no half-made device results.
  explicit IqFileDevice(const SoapySDR::Kwargs& args)
      : args_(args),
        centre_(std::stod(Get(args, "centre", "98000000"))),
        rate_(std::stod(Get(args, "rate", "2400000"))),
        real_(Get(args, "pace", "real") == "real"),
        clockPpm_(std::stod(Get(args, "clock_ppm", "0"))),
        loPpm_(std::stod(Get(args, "lo_ppm", "0"))),
        unplugPath_(Get(args, "unplug", "")),
        frequency_(centre_),
        noise_(std::stoul(Get(args, "seed", "1"))) {
    Check();
    std::ifstream in(Get(args, "file", ""), std::ios::binary);
    if (!in) throw std::runtime_error("tvfmtest: cannot read " + Get(args, "file", ""));
    in.seekg(0, std::ios::end);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file_.resize(bytes.size() / 2);
    for (size_t i = 0; i < file_.size(); ++i) {
      file_[i] = {(bytes[2 * i] - 127.5f) / 127.5f, (bytes[2 * i + 1] - 127.5f) / 127.5f};
    }
    if (file_.empty()) throw std::runtime_error("tvfmtest: empty IQ file");
    const double start = std::stod(Get(args, "start", "0")) * rate_;
    if (!(start >= 0)) throw std::runtime_error("tvfmtest: start before the file");
    // Wraps round the file: start=2 at 2,400,000 a second is sample 4,800,000, which in a file of
    // 3,000,000 samples is 1,800,000.
    position_ = static_cast<size_t>(std::llround(start)) % file_.size();
  }
  ~IqFileDevice() override { DropFilter(); }

  std::string getDriverKey() const override { return "tvfmtest"; }
  std::string getHardwareKey() const override { return "IQ file"; }
  size_t getNumChannels(const int) const override { return 1; }

  std::vector<double> listSampleRates(const int, const size_t) const override {
    return {rate_, 3200000.0};
  }
  void setSampleRate(const int, const size_t, const double rate) override {
    Check();
    if (rate != rate_) throw std::runtime_error("tvfmtest: the file's rate only");
  }
  double getSampleRate(const int, const size_t) const override { return rate_; }

  SoapySDR::RangeList getFrequencyRange(const int, const size_t) const override {
    return {SoapySDR::Range(24e6, 1766e6)};
  }
  void setFrequency(const int, const size_t, const double hz, const SoapySDR::Kwargs&) override {
    Check();
    if (hz < 24e6 || hz > 1766e6) throw std::runtime_error("tvfmtest: frequency out of range");
    frequency_ = hz;
    retuned_ = true;
  }
  double getFrequency(const int, const size_t) const override { return frequency_; }
  bool hasFrequencyCorrection(const int, const size_t) const override { return true; }
  void setFrequencyCorrection(const int, const size_t, const double ppm) override {
    Check();
    correction_ = ppm;
    retuned_ = true;
  }
  double getFrequencyCorrection(const int, const size_t) const override { return correction_; }

  bool hasGainMode(const int, const size_t) const override { return true; }
  void setGainMode(const int, const size_t, const bool automatic) override {
    Check();
    automatic_ = automatic;
  }
  bool getGainMode(const int, const size_t) const override { return automatic_; }
  void setGain(const int, const size_t, const double gain) override {
    Check();
    gain_ = gain;
  }
  double getGain(const int, const size_t) const override { return gain_; }
  SoapySDR::Range getGainRange(const int, const size_t) const override {
    return SoapySDR::Range(0, 49.6);
  }

  void writeSetting(const std::string& key, const std::string& value) override {
    // No Check here, so the setting still works on a device that is gone: any value but "true"
    // clears the flag.
    if (key == "unplug") unplugged_ = value == "true";
  }
  std::string readSetting(const std::string& key) const override {
    if (key == "gain_mode") return automatic_ ? "auto" : "manual";
    if (key == "gain") return std::to_string(gain_);
    return {};
  }

  std::vector<std::string> getStreamFormats(const int, const size_t) const override {
    return {SOAPY_SDR_CU8, SOAPY_SDR_CF32};
  }
  std::string getNativeStreamFormat(const int, const size_t, double& fullScale) const override {
    fullScale = 128;
    return SOAPY_SDR_CU8;
  }
  SoapySDR::Stream* setupStream(const int direction, const std::string& format,
                                const std::vector<size_t>& channels,
                                const SoapySDR::Kwargs&) override {
    Check();
    if (direction != SOAPY_SDR_RX) throw std::runtime_error("tvfmtest: receives only");
    if (format != SOAPY_SDR_CU8 && format != SOAPY_SDR_CF32) {
      throw std::runtime_error("tvfmtest: CU8 or CF32 only");
    }
    if (channels.size() > 1 || (channels.size() == 1 && channels[0] != 0)) {
      throw std::runtime_error("tvfmtest: one channel");
    }
    float32_ = format == SOAPY_SDR_CF32;
    // The handle is the device itself, so nothing is allocated here and closeStream has nothing to
    // free.
    return reinterpret_cast<SoapySDR::Stream*>(this);
  }
  void closeStream(SoapySDR::Stream*) override { active_ = false; }
  size_t getStreamMTU(SoapySDR::Stream*) const override { return kMtu; }
  int activateStream(SoapySDR::Stream*, const int, const long long, const size_t) override {
    if (Gone()) return SOAPY_SDR_STREAM_ERROR;
    active_ = true;
    // Pacing starts anew, while position_ and sampleIndex_ run on: the file continues where the
    // last read left it.
    start_ = std::chrono::steady_clock::now();
    delivered_ = 0;
    return 0;
  }
  int deactivateStream(SoapySDR::Stream*, const int, const long long) override {
    active_ = false;
    return 0;
  }

  int readStream(SoapySDR::Stream*, void* const* buffs, const size_t numElems, int& flags,
                 long long& timeNs, const long timeoutUs) override {
    flags = 0;
    timeNs = 0;
    if (Gone()) return SOAPY_SDR_STREAM_ERROR;
    if (!active_) return SOAPY_SDR_STREAM_ERROR;
    const size_t count = std::min(numElems, kMtu);
    if (real_) {
      const double perSecond = rate_ * (1.0 + clockPpm_ * 1e-6);
      // The moment the last sample of this buffer would have arrived. Counting from start_ rather
      // than from the previous read keeps sleeping errors from adding up. With clock_ppm=100 and
      // rate=2400000 it is 2,400,240 samples a second, so a full buffer is due after about 6.83
      // ms.
      const auto due =
          start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>((delivered_ + count) / perSecond));
      const auto latest = std::chrono::steady_clock::now() + std::chrono::microseconds(timeoutUs);
      if (due > latest) {
        // Nothing is consumed on a timeout, so the next call of the same size waits for the same
        // buffer.
        std::this_thread::sleep_until(latest);
        return SOAPY_SDR_TIMEOUT;
      }
      // A reader that fell behind does not wait and catches up; no samples are dropped.
      std::this_thread::sleep_until(due);
    }
    if (retuned_) Retune();
    Produce(buffs[0], count);
    delivered_ += count;
    return static_cast<int>(count);
  }

 private:
  bool Gone() const { return unplugged_ || Exists(unplugPath_); }
  void Check() const {
    if (Gone()) throw std::runtime_error("tvfmtest: device gone (LIBUSB_ERROR_NO_DEVICE)");
  }

  void DropFilter() {
    if (band_) firfilt_crcf_destroy(band_);
    band_ = nullptr;
  }

  // What the tuner receives is the file's band moved by shift_: of the file's frequencies, those
  // that still fall within the captured span once moved (a low-pass around their middle, which
  // the first rotation puts at 0); the rest of the span is noise only.
  void Retune() {
    retuned_ = false;
    // With lo_ppm=50 and no correction, tuning to 98,000,000 receives 98,004,900, which for a file
    // made at 98,000,000 gives a shift of -4,900. A correction of 50 brings the shift back to 0.
    const double received = frequency_ * (1.0 + (loPpm_ - correction_) * 1e-6);
    shift_ = centre_ - received;
    // Leaves band_ null, on which Produce relies when no new filter follows.
    DropFilter();
    // Tuned 500,000 above the centre at a rate of 2,400,000, 1,900,000 of the file's band stays in
    // view and the cutoff is 950,000 / 2,400,000, about 0.396. Without a shift no filter is built
    // and the file passes unturned; with nothing kept Produce gives noise only.
    const double kept = rate_ - std::abs(shift_);
    if (shift_ != 0 && kept > 0) {
      band_ =
          firfilt_crcf_create_kaiser(kBandTaps, static_cast<float>(kept / 2 / rate_), 60.0f, 0.0f);
      firfilt_crcf_set_scale(band_, 1.0f);
    }
  }

  void Produce(void* out, size_t count) {
    std::normal_distribution<float> gauss(0.0f, static_cast<float>(kNoiseSigma));
    const double step = 2 * M_PI * shift_ / rate_;
    const bool silent = rate_ - std::abs(shift_) <= 0;
    for (size_t i = 0; i < count; ++i) {
      std::complex<float> x = file_[position_];
      position_ = (position_ + 1) % file_.size();
      if (silent) {
        x = 0;
      } else if (band_) {
        // Half the shift before the filter and half after it: the first turn centres the kept part
        // on 0, where a real low-pass can cut it, and the second completes the move. The angle is
        // reduced in double because float loses the phase at large sample counts.
        const double half = std::fmod(0.5 * step * static_cast<double>(sampleIndex_), 2 * M_PI);
        const std::complex<float> turn(static_cast<float>(std::cos(half)),
                                       static_cast<float>(std::sin(half)));
        firfilt_crcf_push(band_, x * turn);
        firfilt_crcf_execute(band_, &x);
        x *= turn;
      }
      ++sampleIndex_;
      x += std::complex<float>(gauss(noise_), gauss(noise_));
      if (float32_) {
        static_cast<std::complex<float>*>(out)[i] = x;
      } else {
        auto* bytes = static_cast<std::uint8_t*>(out);
        bytes[2 * i] = Quantise(x.real());
        bytes[2 * i + 1] = Quantise(x.imag());
      }
    }
  }
  // Inverse of the constructor's scaling: -1 gives 0, 1 gives 255 and 0 gives 128, as lround takes
  // 127.5 away from zero. Noise past full scale is clamped instead of wrapping.
  static std::uint8_t Quantise(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 127.5f + 127.5f), 0L, 255L));
  }

  SoapySDR::Kwargs args_;
  std::vector<std::complex<float>> file_;
  double centre_;
  double rate_;
  bool real_;
  double clockPpm_;
  double loPpm_;
  std::string unplugPath_;
  // Atomic, so that one thread may unplug the device while another reads.
  std::atomic<bool> unplugged_{false};
  double frequency_;
  double correction_ = 0;
  bool automatic_ = false;
  double gain_ = 0;
  bool float32_ = false;
  bool active_ = false;
  // True from the start, so that the first read applies lo_ppm even when no frequency was set.
  bool retuned_ = true;
  double shift_ = 0;
  firfilt_crcf band_ = nullptr;
  size_t position_ = 0;
  unsigned long long sampleIndex_ = 0;
  unsigned long long delivered_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::mt19937 noise_;
};

// Lists only what identifies a device; file, pacing and errors stay in the description, where Make
// looks them up by serial.
SoapySDR::KwargsList Find(const SoapySDR::Kwargs& args) {
  SoapySDR::KwargsList found;
  if (Get(args, "driver", "tvfmtest") != "tvfmtest") return found;
  for (const SoapySDR::Kwargs& description : Descriptions()) {
    if (args.count("serial") && args.at("serial") != Get(description, "serial", "")) continue;
    SoapySDR::Kwargs device;
    device["driver"] = "tvfmtest";
    device["serial"] = Get(description, "serial", "0");
    device["label"] = Get(description, "label", "Test SDR :: " + device["serial"]);
    found.push_back(device);
  }
  return found;
}

// The caller's arguments only choose the serial; everything else comes from the first description
// that has it. The caller owns the device, which SoapySDR::Device::unmake deletes.
SoapySDR::Device* Make(const SoapySDR::Kwargs& args) {
  for (const SoapySDR::Kwargs& description : Descriptions()) {
    if (Get(description, "serial", "0") != Get(args, "serial", "0")) continue;
    if (description.count("busy")) throw std::runtime_error(description.at("busy"));
    return new IqFileDevice(description);
  }
  throw std::runtime_error("tvfmtest: no such device");
}

// Constructing this while the module is loaded registers both functions; the ABI version lets
// SoapySDR refuse a module built for another one.
const SoapySDR::Registry registerTvfmTest("tvfmtest", &Find, &Make, SOAPY_SDR_ABI_VERSION);

}  // namespace
