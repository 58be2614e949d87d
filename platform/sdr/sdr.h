#pragma once

#include <string>
#include <vector>

#include "platform/sdr/stick.h"

// The SDR device source: the sticks that SoapySDR finds through the drivers of
// TVFM_SDR_DRIVERS, each a card with an FM tuner, found afresh at every enumeration. SoapySDR's
// library is opened by the first enumeration. None present is an empty list.
namespace sdr {

// Whether SoapySDR's library could be opened (soapy_on_demand.cpp); opens it the first time.
bool HasSoapyLibrary();

// The sticks that SoapySDR lists through the settings' drivers: always where they were chosen,
// else only while a known stick is plugged in (sysRoot's USB devices), and each stick that the
// kernel's DVB driver holds is reported as a device that could not be listed, with the remedy.
std::vector<StickInfo> ListSticks(const Settings& settings, const std::string& sysRoot = "/sys");

// Registers the source (platform/devices/devices.h) and returns its handle.
int RegisterSource(const Settings& settings);

// The program's installation of the source. Returns empty, or the message for a TVFM_SDR_*
// setting that it refuses, before any device is touched.
std::string Install();

}  // namespace sdr
