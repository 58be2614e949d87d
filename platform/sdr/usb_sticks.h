#pragma once

#include <string>
#include <vector>

// The SDR sticks plugged in, by their USB vendor and product identifiers, found in sysfs
// without opening anything: the SDR source asks SoapySDR (and so loads it, with every
// hardware module installed) only where there is one.
namespace sdr {

struct UsbStick {
  std::string device;  // the sysfs name, "1-1.4"
  std::string id;      // "0bda:2838"
  // The kernel driver bound to its first interface, "dvb_usb_rtl28xxu"; empty for none.
  std::string driver;
};

// The sticks under sysRoot/bus/usb/devices whose identifiers are those of a known SDR.
std::vector<UsbStick> FindUsbSticks(const std::string& sysRoot = "/sys");

// A kernel driver that claims the stick as a DVB receiver, so that SoapySDR cannot.
bool IsDvbDriver(const std::string& driver);

}  // namespace sdr
