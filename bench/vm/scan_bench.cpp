// Runs inside the virtual machine (scripts/vm-bench) on the kernel's vivid driver: the full-band
// scan of tvfm-ctl's scan command, through the tuner component and the V4L2 backend, against a
// bare loop of the same frequency requests and status reads on the same receiver, in one boot,
// the rounds alternating which goes first. Prints the kernel requests per try of the scan,
// counted from its first frequency request to its last status read, and the median ratio of
// the scan's time to the loop's.
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ctl/frequency_requests.h"
#include "ctl/output.h"
#include "ctl/scan.h"
#include "ctl/session.h"
#include "ctl/text_reporter.h"
#include "platform/com.h"
#include "platform/devices.h"
#include "platform/v4l2/io.h"
#include "platform/v4l2/nodes.h"
#include "platform/v4l2/v4l2.h"
#include "tuner/device_list.h"
#include "tuner/owned_device_list.h"
#include "tuner/tdstvtuner.h"

namespace {

using Clock = std::chrono::steady_clock;

// The system's calls, the ioctls counted: where the first frequency request and the last
// status read stand among them, and the units of each frequency request. Only the counted
// scan goes through it; the timed ones make the system's calls as tvfm-ctl does.
class CountingIo final : public v4l2::Io {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t requests = 0;
  std::size_t firstFrequency = kNone;
  std::size_t lastStatus = kNone;
  std::vector<std::uint32_t> tuned;

  void Restart() {
    requests = 0;
    firstFrequency = lastStatus = kNone;
    tuned.clear();
  }
  int Open(const std::string& path) override { return system_.Open(path); }
  void Close(int fd) override { system_.Close(fd); }
  int Ioctl(int fd, unsigned long request, void* arg) override {
    if (request == VIDIOC_S_FREQUENCY) {
      if (firstFrequency == kNone) firstFrequency = requests;
      tuned.push_back(static_cast<v4l2_frequency*>(arg)->frequency);
    } else if (request == VIDIOC_G_TUNER) {
      lastStatus = requests;
    }
    ++requests;
    return system_.Ioctl(fd, request, arg);
  }

 private:
  v4l2::Io& system_ = v4l2::SystemIo();
};

// The V4L2 source on io, its first device selected and playing, and a session as tvfm-ctl's
// run makes it: standard output on tvfm-ctl's stream buffer, which the scan asks between its
// steps whether it can still be written, and no observer on the call log, as for play scan.
class PlayingCard {
 public:
  explicit PlayingCard(v4l2::Io& io) : source_(v4l2::RegisterSource(io, {})) {
    EnumerateTuners(devices_.list);
    if (devices_.list.Items().empty()) {
      std::fprintf(stderr, "vm-bench: no vivid card\n");
      std::exit(1);
    }
    card_ = devices_.Moniker(0);
  }
  ~PlayingCard() {
    devices_.Clear();
    platform::UnregisterDeviceSource(source_);
  }
  PlayingCard(const PlayingCard&) = delete;
  PlayingCard& operator=(const PlayingCard&) = delete;

  // Plays the card on a new component, as each run of tvfm-ctl does, then times the scan.
  double TimedScan(const std::function<void()>& beforeScan = {}) {
    TDSTVTuner tuner;
    tuner.SetDevice(card_);
    if (!tuner.Play()) {
      std::fprintf(stderr, "vm-bench: play failed: %s\n", tuner.ErrorMessage().c_str());
      std::exit(1);
    }
    ctl::Session session(tuner, devices_.list, std::nullopt, reporter_, out_, frequencyRequests_);
    session.played = true;
    if (beforeScan) beforeScan();
    const auto start = Clock::now();
    const ctl::ScanResult scan = ctl::ScanBand(session);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (scan.interrupted) {
      std::fprintf(stderr, "vm-bench: the scan was interrupted\n");
      std::exit(1);
    }
    return seconds;
  }

 private:
  int source_;
  OwnedDeviceList devices_;
  platform::IMoniker* card_ = nullptr;
  ctl::FdStreamBuf outBuffer_{1};
  std::ostream out_{&outBuffer_};
  ctl::TextReporter reporter_{out_, out_};
  ctl::FrequencyRequests frequencyRequests_;
};

// The least those tries can cost: each frequency request and status read on a node of its
// own, claimed as tvfm claims it.
double BareLoop(const std::string& radio, const std::vector<std::uint32_t>& tuned) {
  const int fd = ::open(radio.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    std::perror("vm-bench: open");
    std::exit(1);
  }
  enum v4l2_priority priority = V4L2_PRIORITY_RECORD;
  ::ioctl(fd, VIDIOC_S_PRIORITY, &priority);
  const auto start = Clock::now();
  for (const std::uint32_t units : tuned) {
    v4l2_frequency frequency;
    std::memset(&frequency, 0, sizeof frequency);
    frequency.type = V4L2_TUNER_RADIO;
    frequency.frequency = units;
    ::ioctl(fd, VIDIOC_S_FREQUENCY, &frequency);
    v4l2_tuner tuner;
    std::memset(&tuner, 0, sizeof tuner);
    ::ioctl(fd, VIDIOC_G_TUNER, &tuner);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ::close(fd);
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main() {
  const char* roundsText = std::getenv("VM_BENCH_ROUNDS");
  const int rounds = std::max(1, roundsText ? std::atoi(roundsText) : 21);
  // The times' keys name the clock they were taken on, unless it is the instruction count.
  const char* clockText = std::getenv("VM_BENCH_CLOCK");
  const std::string clock = clockText && *clockText ? std::string("_") + clockText : "";

  platform::CoInitialize(nullptr);
  const auto cards = v4l2::GroupCards(v4l2::ListNodes(v4l2::SystemIo(), {}));
  if (cards.empty() || !cards[0].radio) {
    std::fprintf(stderr, "vm-bench: no vivid card with a receiver\n");
    return 1;
  }
  const std::string& radio = cards[0].radio->path;

  // One scan counted, untimed: its ioctls, and the frequencies that the bare loop requests.
  CountingIo counting;
  PlayingCard(counting).TimedScan([&] { counting.Restart(); });
  const std::size_t counted =
      counting.firstFrequency != CountingIo::kNone && counting.lastStatus != CountingIo::kNone
          ? counting.lastStatus + 1 - counting.firstFrequency
          : 0;
  const std::vector<std::uint32_t>& tuned = counting.tuned;

  PlayingCard card(v4l2::SystemIo());
  std::vector<double> scanTimes, loopTimes, ratios;
  for (int round = 0; round < rounds; ++round) {
    double loop = 0;
    if (round % 2 == 1) loop = BareLoop(radio, tuned);
    const double scan = card.TimedScan();
    if (round % 2 == 0) loop = BareLoop(radio, tuned);
    scanTimes.push_back(scan);
    loopTimes.push_back(loop);
    ratios.push_back(scan / loop);
  }
  const double perTry = tuned.empty() ? 0 : static_cast<double>(counted) / tuned.size();
  std::printf("vm_scan_tries=%zu\n", tuned.size());
  std::printf("vm_scan_ioctls=%zu\n", counted);
  std::printf("vm_scan_ioctls_per_try=%.3f\n", perTry);
  const char* c = clock.c_str();
  std::printf("vm_scan_ms%s=%.2f\n", c, Median(scanTimes) * 1000);
  std::printf("vm_bare_loop_ms%s=%.2f\n", c, Median(loopTimes) * 1000);
  std::printf("vm_scan_ratio%s=%.3f\n", c, Median(ratios));
  std::printf("vm_scan_ratio%s_min=%.3f\n", c, *std::min_element(ratios.begin(), ratios.end()));
  std::printf("vm_scan_ratio%s_max=%.3f\n", c, *std::max_element(ratios.begin(), ratios.end()));
  return 0;
}
