// Runs inside the virtual machine (scripts/vm-bench) on the kernel's vivid driver: the full-band
// scan of tvfm-ctl, through the tuner component and the V4L2 backend, against a bare loop of
// the same frequency requests and status reads on the same receiver, in one boot, the rounds
// alternating which goes first. Prints the kernel requests per try of the scan, counted from
// its first frequency request to its last status read, and the median ratio of the scan's
// time to the loop's.
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ctl/scan.h"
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
// status read stand among them, and the units of each frequency request.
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

struct Scan {
  double seconds = 0;
  std::size_t requests = 0;  // from the first frequency request to the last status read
  std::vector<std::uint32_t> tuned;
};

// Selects the card and plays it, then times the scan alone.
Scan ScanWithTvfm(CountingIo& io, platform::IMoniker* card) {
  TDSTVTuner tuner;
  tuner.SetDevice(card);
  if (!tuner.Play()) {
    std::fprintf(stderr, "vm-bench: play failed: %s\n", tuner.ErrorMessage().c_str());
    std::exit(1);
  }
  io.Restart();
  io.tuned.reserve(512);
  const auto start = Clock::now();
  ctl::ScanBand(tuner, [] { return false; });
  Scan scan;
  scan.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (io.firstFrequency != CountingIo::kNone && io.lastStatus != CountingIo::kNone) {
    scan.requests = io.lastStatus + 1 - io.firstFrequency;
  }
  scan.tuned = io.tuned;
  return scan;
}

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

  platform::CoInitialize(nullptr);
  CountingIo io;
  v4l2::RegisterSource(io, {});
  OwnedDeviceList devices;
  EnumerateTuners(devices.list);
  const auto cards = v4l2::GroupCards(v4l2::ListNodes(v4l2::SystemIo(), {}));
  if (devices.list.Items().empty() || cards.empty() || !cards[0].radio) {
    std::fprintf(stderr, "vm-bench: no vivid card with a receiver\n");
    return 1;
  }
  platform::IMoniker* card = devices.Moniker(0);

  std::vector<double> scanTimes, loopTimes, ratios;
  Scan counted;
  for (int round = 0; round < rounds; ++round) {
    double loop = 0;
    if (round % 2 == 1) loop = BareLoop(cards[0].radio->path, counted.tuned);
    const Scan scan = ScanWithTvfm(io, card);
    if (round % 2 == 0) loop = BareLoop(cards[0].radio->path, scan.tuned);
    if (round == 0) counted = scan;
    scanTimes.push_back(scan.seconds);
    loopTimes.push_back(loop);
    ratios.push_back(scan.seconds / loop);
  }
  const double perTry =
      counted.tuned.empty() ? 0 : static_cast<double>(counted.requests) / counted.tuned.size();
  std::printf("vm_scan_tries=%zu\n", counted.tuned.size());
  std::printf("vm_scan_ioctls=%zu\n", counted.requests);
  std::printf("vm_scan_ms=%.2f\n", Median(scanTimes) * 1000);
  std::printf("vm_bare_loop_ms=%.2f\n", Median(loopTimes) * 1000);
  std::printf("vm_scan_ioctls_per_try=%.3f\n", perTry);
  std::printf("vm_scan_ratio=%.3f\n", Median(ratios));
  std::printf("vm_scan_ratio_min=%.3f\n", *std::min_element(ratios.begin(), ratios.end()));
  std::printf("vm_scan_ratio_max=%.3f\n", *std::max_element(ratios.begin(), ratios.end()));
  return 0;
}
