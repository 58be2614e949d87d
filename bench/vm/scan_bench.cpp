// Runs inside the virtual machine (scripts/vm-bench) on the kernel's vivid driver: the full-band
// scan of tvfm-ctl's scan command, through the tuner component and the V4L2 backend, against a
// bare loop of the same frequency requests and status reads on the same receiver, in one boot,
// the rounds alternating which goes first. Prints the kernel requests per try of the scan,
// counted from its first frequency request to its last status read, and the median ratio of
// the scan's time to the loop's, and the time from a retune to a complete RDS name. Where
// tvfm-ctl and rds-ctl stand in the guest's root, a fresh `tvfm-ctl tune N play rds` to its name
// against rds-ctl to its PS line. Then, where tvfm-ctl and the bare program stand beside it,
// whole processes: `tvfm-ctl -d
// vivid play` against vm_bare_play, which makes the ioctls that play needs, and `play scan` against
// vm_bare_play with the scan's frequencies, the rounds alternating which goes first; and each
// process's ioctls, counted once by the preloaded ioctl_count.so.
#include <fcntl.h>
#include <linux/videodev2.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ctl/output/output.h"
#include "ctl/output/text_reporter.h"
#include "ctl/scan/scan.h"
#include "ctl/session.h"
#include "loop_latency.h"
#include "platform/com/com.h"
#include "platform/com/object.h"
#include "platform/devices/devices.h"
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
  long Read(int fd, void* buffer, std::size_t size) override {
    return system_.Read(fd, buffer, size);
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
    ctl::Session session(tuner, devices_.list, std::nullopt, reporter_, out_);
    session.NotePlayed();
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

  // Retunes from station to station (each whole megahertz from 88 up, in turn) and gives, for
  // each, the milliseconds from the frequency request to a complete programme service name, as
  // the backend times it, reading as tvfm-ctl's rds does.
  std::vector<double> NameTimes(int rounds) {
    TDSTVTuner tuner;
    tuner.SetDevice(card_);
    if (!tuner.Play()) {
      std::fprintf(stderr, "vm-bench: play failed: %s\n", tuner.ErrorMessage().c_str());
      std::exit(1);
    }
    const auto receiver = platform::QueryQuietly<platform::IRdsReceiver>(card_);
    if (!receiver) {
      std::fprintf(stderr, "vm-bench: the card has no RDS\n");
      std::exit(1);
    }
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
      const int mhz = 88 + round % 20;
      tuner.SetFrequency(mhz);
      const auto deadline = Clock::now() + std::chrono::seconds(10);
      for (;;) {
        platform::RdsReport report;
        if (platform::Failed(receiver->ReadRds(&report))) {
          std::fprintf(stderr, "vm-bench: the RDS read failed at %d MHz\n", mhz);
          std::exit(1);
        }
        if (report.serviceName.value) {
          times.push_back(static_cast<double>(report.serviceName.after.count()));
          break;
        }
        if (Clock::now() > deadline) {
          std::fprintf(stderr, "vm-bench: no RDS name at %d MHz within 10 s\n", mhz);
          std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    return times;
  }

 private:
  int source_;
  OwnedDeviceList devices_;
  platform::IMoniker* card_ = nullptr;
  ctl::FdOutput out_{1};
  ctl::TextReporter reporter_{out_, out_};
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

// Starts argv as a process of its own, its standard output on out and its standard error on
// err (-1: /dev/null), with LD_PRELOAD=preload when given; the child holds no other end of a
// pipe, so that a reader sees the end of its output when it ends.
pid_t Spawn(const std::vector<std::string>& argv, int out, int err, const char* preload) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(out >= 0 ? out : null, 1);
    ::dup2(err >= 0 ? err : null, 2);
    if (preload) ::setenv("LD_PRELOAD", preload, 1);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::closefrom(3);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  return child;
}

// Runs argv as a process of its own, standard output to /dev/null and standard error into
// *err (when given, else to /dev/null too), with LD_PRELOAD=preload when given; gives the
// seconds from the fork to its end, and exits when it fails.
double TimedProcess(const std::vector<std::string>& argv, const char* preload = nullptr,
                    std::string* err = nullptr) {
  int pipeFds[2] = {-1, -1};
  if (err && ::pipe(pipeFds) != 0) {
    std::perror("vm-bench: pipe");
    std::exit(1);
  }
  const auto start = Clock::now();
  const pid_t child = Spawn(argv, -1, err ? pipeFds[1] : -1, preload);
  if (err) {
    ::close(pipeFds[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) err->append(buffer, got);
    ::close(pipeFds[0]);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "vm-bench: %s failed (status %d)%s%s\n", argv[0].c_str(), status,
                 err ? ": " : "", err ? err->c_str() : "");
    std::exit(1);
  }
  return seconds;
}

// Runs argv as a process of its own, standard output into a pipe, with LD_PRELOAD=preload when
// given; gives the seconds from the fork until marker and the eight characters after it have
// come out, then ends the process (SIGINT, as Ctrl-C ends rds-ctl) if it has not ended.
// Exits when the marker never comes.
double SecondsToOutput(const std::vector<std::string>& argv, const std::string& marker,
                       const char* preload = nullptr) {
  int pipeFds[2] = {-1, -1};
  if (::pipe(pipeFds) != 0) {
    std::perror("vm-bench: pipe");
    std::exit(1);
  }
  const auto start = Clock::now();
  const pid_t child = Spawn(argv, pipeFds[1], -1, preload);
  ::close(pipeFds[1]);
  std::string out;
  double seconds = -1;
  char buffer[4096];
  ssize_t got = 0;
  while (seconds < 0 && (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    out.append(buffer, got);
    const std::size_t at = out.find(marker);
    if (at != std::string::npos && out.size() >= at + marker.size() + 8) {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
  }
  ::kill(child, SIGINT);
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  if (seconds < 0) {
    std::fprintf(stderr, "vm-bench: no \"%s\" from %s: %s\n", marker.c_str(), argv[0].c_str(),
                 out.c_str());
    std::exit(1);
  }
  return seconds;
}

// The ioctls that argv's process makes, counted by the preloaded ioctl_count.so.
long CountedIoctls(const std::vector<std::string>& argv) {
  std::string err;
  TimedProcess(argv, "/ioctl_count.so", &err);
  const std::size_t at = err.rfind("ioctls=");
  return at == std::string::npos ? -1 : std::atol(err.c_str() + at + 7);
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
  // The sound loop's latency is a time that the guest's own clock tells, so it is measured on
  // the real-time boot only (vm_loop_latency_ms, with the fastest and slowest of the bursts).
  if (clock == "_wallclock") {
    const std::vector<double> latencies = LoopLatencies(24);
    if (!latencies.empty()) {
      std::printf("vm_loop_latency_ms=%.1f\n", Median(latencies));
      std::printf("vm_loop_latency_ms_min=%.1f\n",
                  *std::min_element(latencies.begin(), latencies.end()));
      std::printf("vm_loop_latency_ms_max=%.1f\n",
                  *std::max_element(latencies.begin(), latencies.end()));
      std::printf("vm_loop_latency_bursts=%zu\n", latencies.size());
    }
  }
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

  // The time to a full name after a retune: its median and spread over the retunes.
  const char* rdsRoundsText = std::getenv("VM_BENCH_RDS_ROUNDS");
  const int rdsRounds = std::max(1, rdsRoundsText ? std::atoi(rdsRoundsText) : 22);
  const std::vector<double> nameTimes = card.NameTimes(rdsRounds);
  std::printf("vm_rds_retune_name_ms%s=%.0f\n", c, Median(nameTimes));
  std::printf("vm_rds_retune_name_ms%s_min=%.0f\n", c,
              *std::min_element(nameTimes.begin(), nameTimes.end()));
  std::printf("vm_rds_retune_name_ms%s_max=%.0f\n", c,
              *std::max_element(nameTimes.begin(), nameTimes.end()));

  // A name as a listener meets it, against v4l-utils' reader: each a fresh process that tunes
  // and reads, from its fork until the name is on its output, the rounds alternating which
  // goes first.
  if (::access("/tvfm-ctl", X_OK) == 0 && ::access("/rds-ctl", X_OK) == 0 &&
      ::access("/unbuffered.so", R_OK) == 0) {
    std::vector<double> tvfmNames, rdsCtlNames, nameRatios;
    for (int round = 0; round < rdsRounds; ++round) {
      const std::string mhz = std::to_string(88 + round % 20);
      const auto tvfm = [&] {
        return SecondsToOutput({"/tvfm-ctl", "-d", radio, "tune", mhz, "play", "rds"}, "name: ");
      };
      const auto rdsCtl = [&] {
        return SecondsToOutput({"/rds-ctl", "-d", radio, "-f", mhz, "-R", "--wait-limit=50"},
                               "PS: ", "/unbuffered.so");
      };
      double other = round % 2 ? rdsCtl() : 0;
      const double own = tvfm();
      if (round % 2 == 0) other = rdsCtl();
      tvfmNames.push_back(own * 1000);
      rdsCtlNames.push_back(other * 1000);
      nameRatios.push_back(own / other);
    }
    std::printf("vm_rds_name_ms%s=%.0f\n", c, Median(tvfmNames));
    std::printf("vm_rds_name_ms%s_min=%.0f\n", c,
                *std::min_element(tvfmNames.begin(), tvfmNames.end()));
    std::printf("vm_rds_name_ms%s_max=%.0f\n", c,
                *std::max_element(tvfmNames.begin(), tvfmNames.end()));
    std::printf("vm_rds_name_rdsctl_ms%s=%.0f\n", c, Median(rdsCtlNames));
    std::printf("vm_rds_name_ratio_rdsctl%s=%.2f\n", c, Median(nameRatios));
    std::printf("vm_rds_name_ratio_rdsctl%s_min=%.2f\n", c,
                *std::min_element(nameRatios.begin(), nameRatios.end()));
    std::printf("vm_rds_name_ratio_rdsctl%s_max=%.2f\n", c,
                *std::max_element(nameRatios.begin(), nameRatios.end()));
  }

  if (::access("/tvfm-ctl", X_OK) != 0 || ::access("/vm_bare_play", X_OK) != 0) return 0;
  const char* unitsPath = "/scan_units";
  if (FILE* units = std::fopen(unitsPath, "w")) {
    for (const std::uint32_t u : tuned) std::fprintf(units, "%u\n", u);
    std::fclose(units);
  } else {
    std::perror("vm-bench: /scan_units");
    return 1;
  }
  const std::string video = cards[0].video ? cards[0].video->path : radio;
  struct Pair {
    const char* key;
    std::vector<std::string> tvfm, bare;
  };
  const Pair pairs[] = {
      {"play", {"/tvfm-ctl", "-d", "vivid", "play"}, {"/vm_bare_play", video, radio}},
      {"play_scan",
       {"/tvfm-ctl", "-d", "vivid", "play", "scan"},
       {"/vm_bare_play", video, radio, unitsPath}},
  };
  for (const Pair& pair : pairs) {
    std::printf("vm_%s_ioctls=%ld\nvm_bare_%s_ioctls=%ld\n", pair.key, CountedIoctls(pair.tvfm),
                pair.key, CountedIoctls(pair.bare));
    TimedProcess(pair.tvfm);  // unmeasured: the first start of each reads its files
    TimedProcess(pair.bare);
    std::vector<double> tvfmTimes, bareTimes, processRatios;
    for (int round = 0; round < rounds; ++round) {
      double bare = 0;
      if (round % 2 == 1) bare = TimedProcess(pair.bare);
      const double tvfm = TimedProcess(pair.tvfm);
      if (round % 2 == 0) bare = TimedProcess(pair.bare);
      tvfmTimes.push_back(tvfm);
      bareTimes.push_back(bare);
      processRatios.push_back(tvfm / bare);
    }
    std::printf("vm_%s_ms%s=%.2f\n", pair.key, c, Median(tvfmTimes) * 1000);
    std::printf("vm_bare_%s_ms%s=%.2f\n", pair.key, c, Median(bareTimes) * 1000);
    std::printf("vm_%s_ratio%s=%.3f\n", pair.key, c, Median(processRatios));
    std::printf("vm_%s_ratio%s_min=%.3f\n", pair.key, c,
                *std::min_element(processRatios.begin(), processRatios.end()));
    std::printf("vm_%s_ratio%s_max=%.3f\n", pair.key, c,
                *std::max_element(processRatios.begin(), processRatios.end()));
  }
  return 0;
}
