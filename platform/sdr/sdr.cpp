/*
 * Offers SDR sticks to the program's device enumeration: Install reads the settings and registers
 * a callback, which lists the sticks and wraps each in a moniker. Unless the user chose the
 * drivers, the listing looks at the USB devices first and goes on to SoapySDR only if it finds
 * one. Log level and missing-module report are handled once per process, around the first
 * enumeration that gets that far.
 */
#include "platform/sdr/sdr.h"

#include <SoapySDR/Device.h>
#include <SoapySDR/Logger.h>
#include <SoapySDR/Modules.h>

#include <cstdlib>

#include "platform/com/guids.h"
#include "platform/devices/devices.h"
#include "platform/sdr/moniker.h"
#include "platform/sdr/usb_sticks.h"
#include "platform/text/diagnostic_line.h"

using namespace platform;

namespace sdr {

namespace {

// Searches the keys in order; a missing key gives an empty string, which ListSticks treats like an
// empty value.
std::string Value(const SoapySDRKwargs& kwargs, const char* key) {
  for (std::size_t i = 0; i < kwargs.size; ++i) {
    if (std::string(kwargs.keys[i]) == key) return kwargs.vals[i];
  }
  return {};
}

// Once per program: SoapySDR's own lines only from warnings up (its modules tell of every
// tuner chip they find), unless the user asks for them; and one line where the library has
// no hardware module to find a stick with.
void PrepareOnce() {
  // The static's initialiser runs at the first call only, which ListSticks makes before it
  // enumerates.
  static const bool prepared = [] {
    if (!std::getenv("SOAPY_SDR_LOG_LEVEL")) SoapySDR_setLogLevel(SOAPY_SDR_WARNING);
    return true;
  }();
  (void)prepared;
}

void ReportMissingModulesOnce() {
  static const bool reported = [] {
    std::size_t count = 0;
    char** modules = SoapySDR_listModules(&count);
    if (modules) SoapySDRStrings_clear(&modules, count);
    // Without the library, its own line has said so.
    if (count == 0 && HasSoapyLibrary()) {
      WriteDiagnosticLine(
          "sdr: SoapySDR has no hardware module; install soapysdr0.8-module-rtlsdr (RTL2832U "
          "sticks), -airspy or -hackrf to use SDR sticks");
    }
    return true;
  }();
  (void)reported;
}

}  // namespace

std::vector<StickInfo> ListSticks(const Settings& settings, const std::string& sysRoot) {
  std::vector<StickInfo> sticks;
  if (!settings.driversChosen) {
    const std::vector<UsbStick> plugged = FindUsbSticks(sysRoot);
    // Leaving here keeps SoapySDR untouched, so a machine without a stick gets no line about
    // missing modules.
    if (plugged.empty()) return sticks;
    for (const UsbStick& stick : plugged) {
      // A held stick is only reported; the enumeration below still runs for the others.
      if (!IsDvbDriver(stick.driver)) continue;
      ReportUnlistedDevice({"USB " + stick.id + " (" + stick.device + ")",
                            "the kernel's DVB driver " + stick.driver +
                                " holds it; unload it (modprobe -r " + stick.driver +
                                ") and blacklist it to use the stick as an FM tuner"});
    }
  }
  PrepareOnce();
  for (const std::string& driver : settings.drivers) {
    SoapySDRKwargs wanted = {};
    SoapySDRKwargs_set(&wanted, "driver", driver.c_str());
    std::size_t count = 0;
    SoapySDRKwargs* found = SoapySDRDevice_enumerate(&wanted, &count);
    SoapySDRKwargs_clear(&wanted);
    for (std::size_t i = 0; i < count; ++i) {
      StickInfo stick;
      const std::string serial = Value(found[i], "serial");
      // With driver rtlsdr and serial 77 this gives "driver=rtlsdr,serial=77", the form that
      // Receiver::Open splits at commas and equals signs; without a serial, "driver=rtlsdr" alone.
      stick.args = "driver=" + driver + (serial.empty() ? "" : ",serial=" + serial);
      stick.label = Value(found[i], "label");
      if (stick.label.empty()) stick.label = driver;
      sticks.push_back(std::move(stick));
    }
    // Frees the strings too, which is safe as the loop has copied what it needs.
    if (found) SoapySDRKwargsList_clear(found, count);
  }
  ReportMissingModulesOnce();
  return sticks;
}

int RegisterSource(const Settings& settings) {
  // The settings are captured by copy, because the callback outlives this call.
  return RegisterDeviceSource([settings](REFCLSID category) {
    std::vector<ComPtr<IMoniker>> monikers;
    if (category != CLSID_VideoInputDeviceCategory) return monikers;
    for (StickInfo& stick : ListSticks(settings)) {
      monikers.push_back(MakeMoniker(std::move(stick), settings));
    }
    return monikers;
  });
}

std::string Install() {
  std::string refused;
  const Settings settings = ReadSettings(&refused);
  // Returning before the registration leaves the program without this source when a setting is
  // refused.
  if (!refused.empty()) return refused;
  RegisterSource(settings);
  return {};
}

}  // namespace sdr
