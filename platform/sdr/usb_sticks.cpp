/*
 * Lists known SDR sticks by reading sysfs: each device directory's vendor and product files form
 * an identifier that is looked up in a fixed table, and a match is returned with the kernel driver
 * bound to it.
 */
#include "platform/sdr/usb_sticks.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace sdr {

namespace {

namespace fs = std::filesystem;

// The published identifiers of the RTL2832U sticks (the DVB driver's and librtlsdr's list),
// the Airspy, Airspy HF+, HackRF and SDRplay receivers.
constexpr std::string_view kKnown[] = {
    "0bda:2832", "0bda:2838", "0413:6680", "0413:6f0f", "0458:707f", "0ccd:00a9", "0ccd:00b3",
    "0ccd:00b4", "0ccd:00b5", "0ccd:00b7", "0ccd:00b8", "0ccd:00b9", "0ccd:00c0", "0ccd:00c6",
    "0ccd:00d3", "0ccd:00d7", "0ccd:00e0", "1554:5020", "15f4:0131", "15f4:0133", "185b:0620",
    "185b:0650", "185b:0680", "1b80:d393", "1b80:d394", "1b80:d395", "1b80:d397", "1b80:d398",
    "1b80:d39d", "1b80:d3a4", "1b80:d3a8", "1b80:d3af", "1b80:d3b0", "1d19:1101", "1d19:1102",
    "1d19:1103", "1d19:1104", "1f4d:a803", "1f4d:b803", "1f4d:c803", "1f4d:d286", "1f4d:d803",
    "1d50:60a1", "03eb:800c", "1d50:6089", "1d50:cc15", "1df7:2500", "1df7:3000", "1df7:3010",
    "1df7:3020", "1df7:3030", "1df7:3050"};

// A file that is missing or cannot be read gives an empty string. Interface entries such as
// "1-1:1.0" have no idVendor, so their identifier becomes ":" and matches nothing.
std::string FirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

std::vector<UsbStick> FindUsbSticks(const std::string& sysRoot) {
  std::vector<UsbStick> sticks;
  std::error_code error;
  fs::directory_iterator it(fs::path(sysRoot) / "bus/usb/devices", error);
  // Without a USB directory the constructor sets error and the result is empty; an error while
  // advancing ends the search with the sticks found so far.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string id =
        FirstLine(it->path() / "idVendor") + ":" + FirstLine(it->path() / "idProduct");
    bool known = false;
    for (std::string_view candidate : kKnown) known = known || candidate == id;
    if (!known) continue;
    UsbStick stick;
    stick.device = it->path().filename().string();
    stick.id = id;
    std::error_code none;
    // For "1-1.4" this reads the link 1-1.4/1-1.4:1.0/driver, whose target ends in the driver's
    // name. With no driver bound there is no link, and the field stays empty.
    const fs::path driver = fs::read_symlink(it->path() / (stick.device + ":1.0") / "driver", none);
    if (!none) stick.driver = driver.filename().string();
    sticks.push_back(std::move(stick));
  }
  return sticks;
}

bool IsDvbDriver(const std::string& driver) {
  return driver.starts_with("dvb_usb") || driver == "rtl2832_sdr";
}

}  // namespace sdr
