#include "ctl/rds/rds_reading.h"

#include <thread>

#include "ctl/session.h"

namespace ctl {

namespace {

// Between two reads: a receiver brings a block about every 22 ms, and a name that the driver
// held at the retune waits for the first block after it (platform/rds/rds_decoder.h), so the
// read comes soon after that block.
constexpr std::chrono::milliseconds kReadInterval{5};

}  // namespace

RdsReading WaitForServiceName(Session& session, std::chrono::milliseconds limit) {
  using namespace platform;  // E_NOTIMPL is the system's own on Windows
  using Clock = std::chrono::steady_clock;
  RdsReading reading;
  const auto receiver = session.RdsReceiver();
  if (!receiver) return reading;
  const auto deadline = Clock::now() + limit;
  for (;;) {
    const platform::HRESULT hr = receiver->ReadRds(&reading.report);
    if (hr == E_NOTIMPL) return reading;  // its receiver has no RDS after all
    if (platform::Failed(hr) || session.DeviceFailed()) {
      reading.end = RdsEnd::Failed;
      return reading;
    }
    if (reading.report.serviceName.value) {
      reading.end = RdsEnd::Named;
      return reading;
    }
    if (Clock::now() >= deadline) {
      reading.end = RdsEnd::TimedOut;
      return reading;
    }
    if (session.HaltRequested()) {
      reading.end = RdsEnd::Halted;
      return reading;
    }
    std::this_thread::sleep_for(kReadInterval);
  }
}

std::optional<std::string> CompleteServiceName(Session& session) {
  const RdsReading reading = WaitForServiceName(session, std::chrono::milliseconds(0));
  if (reading.end != RdsEnd::Named) return std::nullopt;
  return reading.report.serviceName.value;
}

std::string ShownServiceName(const std::string& name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string PiText(std::uint16_t pi) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i, pi = static_cast<std::uint16_t>(pi >> 4))
    text[i] = kDigits[pi & 0xF];
  return text;
}

}  // namespace ctl
