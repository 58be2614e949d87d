// The SDR settings as the environment gives them, the de-emphasis of a locale, and the sticks
// found by their USB identifiers.
#include "platform/sdr/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sdr/usb_sticks.h"

namespace {

// These tests set variables in the process environment, or build a small device tree on disk, and
// compare what the settings and USB functions return with fixed values. An Environment object
// clears the variables when it is made and again when it goes, so it must be declared before the
// first setenv of a test. That way neither the machine's own values nor an earlier case reach the
// next one. The USB test needs no variables: it passes the root of its own tree to FindUsbSticks.
struct Environment {
  Environment() {
    for (const char* name : kNames) unsetenv(name);
  }
  ~Environment() {
    for (const char* name : kNames) unsetenv(name);
  }
  // A variable that a test here sets must be in this list, or its value outlives that test.
  static constexpr const char* kNames[] = {
      "TVFM_SDR_PPM",   "TVFM_SDR_GAIN", "TVFM_SDR_DEEMPHASIS", "TVFM_SDR_DRIVERS", "LC_ALL",
      "LC_MEASUREMENT", "LANG"};
};

TEST(SdrSettings, EachBadValueIsRefusedWithItsNameAndValue) {
  const struct {
    const char* name;
    const char* value;
  } cases[] = {
      {"TVFM_SDR_PPM", "12x"},         {"TVFM_SDR_PPM", "1001"},
      {"TVFM_SDR_PPM", "nan"},         {"TVFM_SDR_GAIN", "-1"},
      {"TVFM_SDR_GAIN", "loud"},       {"TVFM_SDR_DEEMPHASIS", "60"},
      {"TVFM_SDR_DEEMPHASIS", "75us"}, {"TVFM_SDR_DRIVERS", "rtlsdr,"},
      {"TVFM_SDR_DRIVERS", "a b"},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so the refusal can only come from the one variable set below.
    Environment environment;
    setenv(c.name, c.value, 1);
    std::string refused;
    sdr::ReadSettings(&refused);
    // Searching backwards from position 0 can match only at the start, so the text must begin like
    // TVFM_SDR_PPM: "12x" is not, and the rest is left open.
    EXPECT_EQ(refused.rfind(std::string(c.name) + ": \"" + c.value + "\" is not ", 0), 0u)
        << refused;
  }
}

TEST(SdrSettings, GoodValuesAreTaken) {
  Environment environment;
  setenv("TVFM_SDR_PPM", "-12.5", 1);
  setenv("TVFM_SDR_GAIN", "29.7", 1);
  setenv("TVFM_SDR_DEEMPHASIS", "75", 1);
  setenv("TVFM_SDR_DRIVERS", "rtlsdr,hackrf", 1);
  std::string refused;
  const sdr::Settings settings = sdr::ReadSettings(&refused);
  EXPECT_EQ(refused, "");
  EXPECT_EQ(settings.ppm, -12.5);
  EXPECT_EQ(settings.gainDb, 29.7);
  // The variable counts microseconds and the setting seconds; the comparison is exact, without a
  // rounding tolerance.
  EXPECT_EQ(settings.deemphasis, 75e-6);
  EXPECT_EQ(settings.drivers, (std::vector<std::string>{"rtlsdr", "hackrf"}));
  EXPECT_TRUE(settings.driversChosen);
}

TEST(SdrSettings, UnsetTheGainIsAutomaticAndTheDriversAreThoseOfUsbSticks) {
  Environment environment;
  std::string refused;
  const sdr::Settings settings = sdr::ReadSettings(&refused);
  EXPECT_EQ(refused, "");
  EXPECT_FALSE(settings.gainDb);
  EXPECT_FALSE(settings.driversChosen);
  EXPECT_EQ(settings.drivers.front(), "rtlsdr");
}

TEST(SdrSettings, TheDeemphasisIs75InTheAmericasAndSouthKorea) {
  // The territory stands after the underscore and ends at a dot or an at sign: es_MX@euro gives
  // MX. en_USX must not pass as US, and C has no territory, so both get 50.
  const struct {
    const char* locale;
    double deemphasis;
  } cases[] = {{"en_US.UTF-8", 75e-6}, {"pt_BR", 75e-6},       {"ko_KR.UTF-8", 75e-6},
               {"es_MX@euro", 75e-6},  {"de_DE.UTF-8", 50e-6}, {"en_GB", 50e-6},
               {"C", 50e-6},           {"C.UTF-8", 50e-6},     {"en_USX", 50e-6}};
  for (const auto& c : cases)
    EXPECT_EQ(sdr::DeemphasisOfTerritory(c.locale), c.deemphasis) << c.locale;
  Environment environment;
  setenv("LANG", "en_CA.UTF-8", 1);
  EXPECT_EQ(sdr::DeemphasisOfLocale(), 75e-6);
  // LANG still names Canada here, so 50 shows that LC_MEASUREMENT goes before it.
  setenv("LC_MEASUREMENT", "fr_FR.UTF-8", 1);
  EXPECT_EQ(sdr::DeemphasisOfLocale(), 50e-6);
  setenv("TVFM_SDR_DEEMPHASIS", "75", 1);
  std::string refused;
  EXPECT_EQ(sdr::ReadSettings(&refused).deemphasis, 75e-6);
}

TEST(SdrUsbSticks, KnownIdentifiersAreFoundWithTheDriverThatHoldsThem) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's tree.
  const fs::path root = fs::temp_directory_path() / ("tvfm-usb-" + std::to_string(getpid()));
  const auto device = [&](const std::string& name, const char* vendor, const char* product) {
    fs::create_directories(root / "bus/usb/devices" / name);
    std::ofstream(root / "bus/usb/devices" / name / "idVendor") << vendor << "\n";
    std::ofstream(root / "bus/usb/devices" / name / "idProduct") << product << "\n";
  };
  device("1-1", "0bda", "2838");
  device("1-2", "046d", "c52b");  // a receiver of a mouse
  device("2-1", "1d50", "6089");
  fs::create_directories(root / "drivers/dvb_usb_rtl28xxu");
  fs::create_directories(root / "bus/usb/devices/1-1/1-1:1.0");
  fs::create_directory_symlink(root / "drivers/dvb_usb_rtl28xxu",
                               root / "bus/usb/devices/1-1/1-1:1.0/driver");
  std::vector<sdr::UsbStick> sticks = sdr::FindUsbSticks(root.string());
  // Directory order is not fixed; sorting puts 1-1 before 2-1 for the indexes below.
  std::sort(sticks.begin(), sticks.end(),
            [](const auto& a, const auto& b) { return a.device < b.device; });
  ASSERT_EQ(sticks.size(), 2u);
  EXPECT_EQ(sticks[0].id, "0bda:2838");
  EXPECT_EQ(sticks[0].driver, "dvb_usb_rtl28xxu");
  EXPECT_TRUE(sdr::IsDvbDriver(sticks[0].driver));
  EXPECT_EQ(sticks[1].id, "1d50:6089");
  // 2-1 has no interface directory with a driver link, hence the empty name.
  EXPECT_EQ(sticks[1].driver, "");
  fs::remove_all(root);
}

}  // namespace
