#pragma once

#include <optional>
#include <string>
#include <vector>

// What the user sets for SDR sticks, from the environment (as TVFM_SIM):
//   TVFM_SDR_PPM         the stick's frequency correction in ppm, -1000 to 1000 (default 0)
//   TVFM_SDR_GAIN        "auto" (the default) or the tuner's gain in dB, 0 to 100
//   TVFM_SDR_DEEMPHASIS  50 or 75 (microseconds); unset, from the locale's territory
//   TVFM_SDR_DRIVERS     the SoapySDR drivers asked for devices, separated by commas; set, they
//                        are asked at every listing, else only once a known stick is plugged in
namespace sdr {

struct Settings {
  double ppm = 0;
  std::optional<double> gainDb;  // none: automatic
  double deemphasis = 50e-6;     // seconds
  std::vector<std::string> drivers;
  bool driversChosen = false;  // TVFM_SDR_DRIVERS is set
};

// The settings, or the one line that refuses the first bad value ("TVFM_SDR_PPM: \"x\" is not
// ...") in *refused.
Settings ReadSettings(std::string* refused);

// 75 us in the Americas and South Korea, 50 us elsewhere, from the territory of the locale's
// name ("en_US.UTF-8"): LC_ALL, else LC_MEASUREMENT, else LANG.
double DeemphasisOfLocale();
double DeemphasisOfTerritory(const std::string& localeName);

}  // namespace sdr
