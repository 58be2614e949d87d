/*
 * Turns environment variables into one Settings, with a default wherever a variable is unset or
 * empty. ReadSettings takes the variables in a fixed order and, once *refused holds a line, skips
 * the checks that follow, so the first bad value is the one reported. The de-emphasis comes from
 * the locale first, and an explicit value then replaces it.
 */
#include "platform/sdr/settings.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace sdr {

namespace {

// The drivers of the sticks that receive FM, whose modules look for USB devices only: not
// those that search the network or list the sound cards as receivers.
constexpr const char* kDefaultDrivers = "rtlsdr,airspy,airspyhf,hackrf,sdrplay,mirisdr";

// The Americas (ISO 3166) and South Korea, which use 75 us.
constexpr std::string_view kSeventyFive[] = {
    "US", "CA", "MX", "GT", "BZ", "SV", "HN", "NI", "CR", "PA", "CU", "JM", "HT", "DO",
    "PR", "BS", "BB", "TT", "AG", "DM", "GD", "KN", "LC", "VC", "AR", "BO", "BR", "CL",
    "CO", "EC", "GY", "PY", "PE", "SR", "UY", "VE", "GF", "AW", "CW", "VI", "KR"};

// The whole text must be a number: "12x", " 5" and "+5" give none, as from_chars takes neither
// leading spaces nor a plus sign. The range test is a negated one so that "nan", which from_chars
// accepts, is refused too.
std::optional<double> Number(std::string_view text, double low, double high) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if (!(value >= low && value <= high)) return {};
  return value;
}

std::string Refusal(const char* name, const char* text, const char* wanted) {
  return std::string(name) + ": \"" + text + "\" is not " + wanted;
}

// An empty name refuses the list: "rtlsdr," keeps rtlsdr, then finds nothing after the comma and
// returns false. Names read before the bad one stay in *drivers.
bool DriverList(std::string_view text, std::vector<std::string>* drivers) {
  drivers->clear();
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view one = text.substr(0, comma);
    if (one.empty()) return false;
    for (char c : one) {
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    drivers->emplace_back(one);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

Settings ReadSettings(std::string* refused) {
  Settings settings;
  refused->clear();
  if (const char* text = std::getenv("TVFM_SDR_PPM"); text && *text) {
    const auto ppm = Number(text, -1000, 1000);
    if (!ppm) *refused = Refusal("TVFM_SDR_PPM", text, "a correction in ppm from -1000 to 1000");
    settings.ppm = ppm.value_or(0);
  }
  if (const char* text = std::getenv("TVFM_SDR_GAIN");
      refused->empty() && text && *text && std::string_view(text) != "auto") {
    settings.gainDb = Number(text, 0, 100);
    if (!settings.gainDb)
      *refused = Refusal("TVFM_SDR_GAIN", text, "\"auto\" or a gain in dB from 0 to 100");
  }
  settings.deemphasis = DeemphasisOfLocale();
  if (const char* text = std::getenv("TVFM_SDR_DEEMPHASIS"); refused->empty() && text && *text) {
    const std::string_view value = text;
    if (value == "50" || value == "75") {
      settings.deemphasis = value == "50" ? 50e-6 : 75e-6;
    } else {
      *refused = Refusal("TVFM_SDR_DEEMPHASIS", text, "50 or 75 (microseconds)");
    }
  }
  const char* drivers = std::getenv("TVFM_SDR_DRIVERS");
  if (drivers && !*drivers) drivers = nullptr;
  settings.driversChosen = drivers != nullptr;
  // The default list passes DriverList, so a refusal happens only with drivers set; Refusal needs
  // that, as it builds a string from the pointer.
  if (refused->empty() && !DriverList(drivers ? drivers : kDefaultDrivers, &settings.drivers)) {
    *refused = Refusal("TVFM_SDR_DRIVERS", drivers,
                       "SoapySDR driver names (a-z, 0-9, _) separated by commas");
  }
  return settings;
}

double DeemphasisOfTerritory(const std::string& localeName) {
  const size_t underscore = localeName.find('_');
  if (underscore == std::string::npos) return 50e-6;
  const std::string_view territory = std::string_view(localeName).substr(underscore + 1, 2);
  // For "en_US.UTF-8" the underscore is at 2, the territory is "US" and after is 5, a '.', so the
  // table is searched. "es_419" has a '9' there and gets 50 us.
  const size_t after = underscore + 3;
  if (after < localeName.size() && localeName[after] != '.' && localeName[after] != '@') {
    return 50e-6;
  }
  for (std::string_view americas : kSeventyFive) {
    if (territory == americas) return 75e-6;
  }
  return 50e-6;
}

// The first variable that is not empty decides alone: LC_ALL=C gives 50 us whatever LANG says.
double DeemphasisOfLocale() {
  for (const char* name : {"LC_ALL", "LC_MEASUREMENT", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return DeemphasisOfTerritory(value);
  }
  return 50e-6;
}

}  // namespace sdr
