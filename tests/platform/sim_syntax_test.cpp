/*
 * Checks the text format that describes simulated devices. ParseCards splits the text into devices
 * at ";", a device into its name and options at ",", and the fm option into stations at "+"; a
 * backslash makes a separator part of the text. The tests cover valid descriptions, the RDS fields
 * of a station, the short values "1", "0" and empty, and malformed input, which gives an error and
 * no devices at all.
 */
#include "platform/sim/sim_syntax.h"

#include <gtest/gtest.h>

namespace {

using sim::DeviceConfig;
using sim::ParseCards;

TEST(SimSyntaxTest, ReadsDevicesAndTheirOptions) {
  const auto parsed =
      ParseCards("tuner:My Card,fm=87.5@2+104@3+99.05@0,volume=-250;camera:Cam\\, HD;tuner,nobag");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.devices.size(), 3u);

  const DeviceConfig& card = parsed.devices[0];
  EXPECT_EQ(card.friendlyName, u"My Card");
  EXPECT_TRUE(card.hasTuner);
  EXPECT_TRUE(card.bagOpens);
  EXPECT_EQ(card.volume, -250);
  ASSERT_EQ(card.stations.size(), 3u);
  EXPECT_EQ(card.stations[0].hz, 87'500'000u);
  EXPECT_EQ(card.stations[1].hz, 104'000'000u);
  EXPECT_EQ(card.stations[2].hz, 99'050'000u);
  // A strength of 0 is valid and the station stays in the list.
  EXPECT_EQ(card.stations[2].strength, 0);

  EXPECT_EQ(parsed.devices[1].friendlyName, u"Cam, HD");
  EXPECT_FALSE(parsed.devices[1].hasTuner);
  // A device given without a name has no friendly name at all, which is kept apart from an empty
  // one.
  EXPECT_EQ(parsed.devices[2].friendlyName, std::nullopt);
  EXPECT_FALSE(parsed.devices[2].bagOpens);
}

// A station's RDS: its name, type and text, with a backslash making ":" or "+" part of them;
// the name counts characters, not bytes.
TEST(SimSyntaxTest, ReadsWhatAStationSendsByRds) {
  // The second station leaves out type and text, which then read as 0 and empty. The third gives
  // all three fields.
  const auto parsed =
      ParseCards("tuner:A,fm=88@1+94.2@2:Jazz\\:FM+104@3:R\u00e9seau:24:Now\\+then,nords");
  ASSERT_EQ(parsed.error, "");
  const auto& stations = parsed.devices[0].stations;
  ASSERT_EQ(stations.size(), 3u);
  EXPECT_EQ(stations[0].rds, std::nullopt);
  EXPECT_EQ(stations[1].rds, (sim::StationRds{"Jazz:FM", 0, ""}));
  EXPECT_EQ(stations[2].rds, (sim::StationRds{"R\u00e9seau", 24, "Now+then"}));
  EXPECT_FALSE(parsed.devices[0].rds);

  // Each character here takes two bytes in UTF-8, so the name has 16 bytes but only the 8
  // characters allowed.
  const auto eightCharacters = ParseCards(
      "tuner:A,fm=104@3:\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  EXPECT_EQ(eightCharacters.error, "");
}

TEST(SimSyntaxTest, OneMeansTheDefaultCardsAndEmptyOrZeroNone) {
  const auto defaults = ParseCards("1");
  ASSERT_EQ(defaults.devices.size(), 2u);
  EXPECT_EQ(defaults.devices[0].friendlyName, u"Sim TV Card");
  EXPECT_EQ(defaults.devices[1].friendlyName, u"Sim Webcam");
  EXPECT_FALSE(defaults.devices[1].hasTuner);
  bool has104 = false;
  for (const auto& station : defaults.devices[0].stations) has104 |= station.hz == 104'000'000;
  EXPECT_TRUE(has104);
  for (const char* none : {"", "0"}) {
    const auto parsed = ParseCards(none);
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.devices.empty());
  }
}

TEST(SimSyntaxTest, AMalformedValueIsRefusedNamingTheBadPart) {
  // Each row gives a fragment that the error must contain, not always the whole message. In
  // "104.1234567" the seventh decimal would be finer than one hertz, and 99999999999 is refused
  // because it does not fit a 32-bit integer, although it consists of digits only.
  const std::pair<const char*, const char*> cases[] = {
      {"radio:X", "device 1 \"radio:X\": unknown kind \"radio\""},
      {"tuner:A;tuner:B,fm=104", "device 2 \"tuner:B,fm=104\": station \"104\" needs MHZ@STRENGTH"},
      {"tuner:A,fm=10x@1", "frequency \"10x\" is not megahertz"},
      {"tuner:A,fm=104.1234567@1", "frequency \"104.1234567\" is not megahertz"},
      {"tuner:A,fm=104@strong", "signal strength \"strong\" is not a whole number"},
      // A tuner reports 0 to 3, as a real card's signal is read.
      {"tuner:A,fm=104@99",
       "device 1 \"tuner:A,fm=104@99\": signal strength \"99\" is outside 0 to 3"},
      {"tuner:A,fm=104@4", "signal strength \"4\" is outside 0 to 3"},
      {"tuner:A,fm=88@3+104@-1", "signal strength \"-1\" is outside 0 to 3"},
      {"tuner:A,volume=loud", "volume \"loud\" is not a whole number"},
      {"tuner:A,volume=99999999999", "volume \"99999999999\" is not a whole number"},
      {"tuner:A,colour=red", "unknown option \"colour=red\""},
      {"tuner:A,fm=104@3:", "station name \"\" is not 1 to 8 characters"},
      {"tuner:A,fm=104@3:NineChars", "station name \"NineChars\" is not 1 to 8 characters"},
      {"tuner:A,fm=104@3:FM:32", "programme type \"32\" is outside 0 to 31"},
      {"tuner:A,fm=104@3:FM:pop", "programme type \"pop\" is not a whole number"},
      {"tuner:A,fm=104@3:FM:1:text:more", "takes at most :NAME:TYPE:TEXT"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    const auto parsed = ParseCards(text);
    EXPECT_NE(parsed.error.find(message), std::string::npos) << parsed.error;
    // In the row with two devices the first is well formed, yet it is dropped too: one bad part
    // empties the whole result.
    EXPECT_TRUE(parsed.devices.empty());
  }
}

}  // namespace
