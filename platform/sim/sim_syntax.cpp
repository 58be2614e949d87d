/*
 * Turns the text that describes simulated cards into DeviceConfig values. ParseCards cuts the text
 * into devices, ParseDevice cuts a device into its kind, name and options, and ParseStations cuts
 * the fm= option into stations, whose RDS fields go to ParseRds. Split leaves backslash escapes in
 * place at each level, so Unescape must run only on a finished name or text. A parser that meets a
 * bad part throws Failure, which ParseCards turns into one message with the device's number.
 */
#include "platform/sim/sim_syntax.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/devices/signal_levels.h"
#include "platform/text/utf.h"

namespace sim {

namespace {

// Not derived from std::exception, so only a handler for this type takes it: a parser called
// outside the try in ParseCards needs its own.
struct Failure {
  std::string message;
};

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Splits at separator, where a backslash makes the next character literal. Escapes are kept,
// so that a name can still be unescaped after the split.
std::vector<std::string> Split(std::string_view text, char separator) {
  // Starting with one part means the result is never empty, which callers of front() rely on.
  // Empty text gives one empty part, and "a;" gives "a" and "".
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text has nothing to escape and falls through as an ordinary
    // character; Unescape treats it the same way.
    if (text[i] == '\\' && i + 1 < text.size()) {
      parts.back() += text[i];
      parts.back() += text[++i];
    } else if (text[i] == separator) {
      parts.emplace_back();
    } else {
      parts.back() += text[i];
    }
  }
  return parts;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// The message reads what through data() as a C string, so it must be null-terminated, as the
// literals passed here are.
std::int32_t ParseInt(std::string_view text, std::string_view what) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The check on end refuses trailing characters, as in "3x". A number too large for 32 bits gets
  // the same message; a minus sign is accepted, a plus sign or a leading space is not.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw Failure{what.data() + std::string(" ") + Quote(text) + " is not a whole number"};
  }
  return value;
}

// "104", "104.0", "87.55": megahertz with up to six decimals, read exactly into hertz.
std::uint32_t ParseMegahertz(std::string_view text) {
  const auto bad = [&] {
    return Failure{"frequency " + Quote(text) + " is not megahertz such as 104.0"};
  };
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Six decimals at most keep scale from falling below 1 in the loop below. An empty fraction
  // passes, so "104." reads like "104".
  if (whole.empty() || whole.size() > 4 || fraction.size() > 6) throw bad();
  std::uint64_t hz = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') throw bad();
    hz = hz * 10 + static_cast<std::uint64_t>(c - '0');
  }
  std::uint64_t scale = 1'000'000;
  hz *= scale;
  for (char c : fraction) {
    if (c < '0' || c > '9') throw bad();
    scale /= 10;
    // For "87.55", hz is 87,000,000 here; the first 5 adds 500,000 and the second 50,000, giving
    // 87,550,000 without any floating-point rounding.
    hz += static_cast<std::uint64_t>(c - '0') * scale;
  }
  // Four whole digits can exceed 32 bits: 4294.967295 is the highest value that still fits.
  if (hz > std::numeric_limits<std::uint32_t>::max()) throw bad();
  return static_cast<std::uint32_t>(hz);
}

// What a tuner reports, as a real card's signal is read: 0 (nothing) to kTopSignalLevel.
std::int32_t ParseStrength(std::string_view text) {
  const std::int32_t strength = ParseInt(text, "signal strength");
  if (strength < 0 || strength > kTopSignalLevel) {
    throw Failure{"signal strength " + Quote(text) + " is outside 0 to " +
                  std::to_string(kTopSignalLevel)};
  }
  return strength;
}

// The characters of UTF-8 text, counted as code points; an ill-formed byte counts as one.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // Bytes of the form 10xxxxxx continue a character and are skipped, so a two-byte letter counts
  // once.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// ":NAME[:TYPE[:TEXT]]" after a station's strength: what it sends by RDS.
StationRds ParseRds(const std::vector<std::string>& parts) {
  // Needs at least two parts, the tuning and the name; ParseStations checks this before the call.
  StationRds rds;
  rds.name = Unescape(parts[1]);
  // Measured after unescaping, so the backslash in "A\:B" does not count and the name has 3
  // characters.
  if (rds.name.empty() || CharacterCount(rds.name) > kServiceNameLength) {
    throw Failure{"station name " + Quote(parts[1]) + " is not 1 to " +
                  std::to_string(kServiceNameLength) + " characters"};
  }
  if (parts.size() > 2) {
    // An empty type is refused as no number, so a text can't be given without a type before it.
    const std::int32_t type = ParseInt(parts[2], "programme type");
    if (type < 0 || type > kTopProgrammeType) {
      throw Failure{"programme type " + Quote(parts[2]) + " is outside 0 to " +
                    std::to_string(kTopProgrammeType)};
    }
    rds.type = static_cast<std::uint8_t>(type);
  }
  if (parts.size() > 3) {
    rds.text = Unescape(parts[3]);
    if (CharacterCount(rds.text) > kRadioTextLength) {
      throw Failure{"radio text " + Quote(parts[3]) + " is longer than " +
                    std::to_string(kRadioTextLength) + " characters"};
    }
  }
  if (parts.size() > 4) {
    throw Failure{"station " + Quote(parts[0]) + " takes at most :NAME:TYPE:TEXT"};
  }
  return rds;
}

std::vector<Station> ParseStations(std::string_view text) {
  std::vector<Station> stations;
  // An empty list or a trailing '+' yields an empty item, which fails below for want of an '@'.
  for (const std::string& item : Split(text, '+')) {
    const std::vector<std::string> parts = Split(item, ':');
    const std::string& tuning = parts.front();
    const std::size_t at = tuning.find('@');
    if (at == std::string::npos) {
      throw Failure{"station " + Quote(item) + " needs MHZ@STRENGTH, such as 104.0@3"};
    }
    // Braces evaluate left to right, so when both halves are bad the message names the frequency.
    Station station{ParseMegahertz(std::string_view(tuning).substr(0, at)),
                    ParseStrength(std::string_view(tuning).substr(at + 1))};
    if (parts.size() > 1) station.rds = ParseRds(parts);
    stations.push_back(std::move(station));
  }
  return stations;
}

DeviceConfig ParseDevice(const std::string& text) {
  const std::vector<std::string> fields = Split(text, ',');
  const std::string& head = fields.front();
  // Only the first colon separates: "tuner:A:B" is named "A:B" without an escape. Commas and
  // semicolons in a name do need one.
  const std::size_t colon = head.find(':');
  const std::string kind = head.substr(0, colon);

  DeviceConfig device;
  if (kind == "camera") {
    device.hasTuner = false;
  } else if (kind != "tuner") {
    throw Failure{"unknown kind " + Quote(kind) + ", expected \"tuner\" or \"camera\""};
  }
  if (colon != std::string::npos) {
    device.friendlyName = platform::Utf16FromUtf8(Unescape(head.substr(colon + 1)));
  }
  // A repeated fm= or volume= replaces the earlier value, and options are accepted for either
  // kind. A trailing comma leaves an empty option, which is refused.
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const std::string& option = fields[i];
    if (option.rfind("fm=", 0) == 0) {
      device.stations = ParseStations(std::string_view(option).substr(3));
    } else if (option.rfind("volume=", 0) == 0) {
      device.volume = ParseInt(std::string_view(option).substr(7), "volume");
    } else if (option == "nobag") {
      device.bagOpens = false;
    } else if (option == "nords") {
      device.rds = false;
    } else {
      throw Failure{
          "unknown option " + Quote(option) +
          ", expected fm=MHZ@STRENGTH[:NAME[:TYPE[:TEXT]]]+..., volume=N, nobag or nords"};
    }
  }
  return device;
}

}  // namespace

ParseResult ParseCards(std::string_view text) {
  if (text == "1") return {DefaultCards(), {}};
  if (text.empty() || text == "0") return {};
  ParseResult result;
  const std::vector<std::string> devices = Split(text, ';');
  for (std::size_t i = 0; i < devices.size(); ++i) {
    try {
      result.devices.push_back(ParseDevice(devices[i]));
    } catch (const Failure& failure) {
      // Returns a fresh result, so devices already parsed are dropped: the caller gets all cards
      // or none.
      return {{},
              "device " + std::to_string(i + 1) + " " + Quote(devices[i]) + ": " + failure.message};
    }
  }
  return result;
}

// Takes only the devices and drops the error, so a mistake in this text would show up as an empty
// list without a message.
std::vector<DeviceConfig> DefaultCards() {
  return ParseCards(
             "tuner:Sim TV Card,fm=87.5@2:Sim Pop:10:Hits all day+94.2@1+99.1@2:Classic:14+"
             "103.4@2+104.0@3:Sim FM:10:The sound of the simulation+106.7@1:News 24:1,"
             "volume=-1000;"
             "camera:Sim Webcam")
      .devices;
}

}  // namespace sim
