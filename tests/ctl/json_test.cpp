/*
 * Reads the --json document back with ParseJson and checks its values, for runs that succeed and
 * for one that fails. The results array holds an entry for each command that completed, in
 * command-line order, so the tests address a command by its position. The reader keeps numbers as
 * they were written, so the text member also shows whether a frequency has its two decimals.
 */
#include <gtest/gtest.h>

#include "ctl_fixture.h"
#include "json_reader.h"
#include "platform/text/text_escape.h"

namespace {

class JsonTest : public CtlTest {};

TEST_F(JsonTest, EscapesEveryCharacterThatJsonReserves) {
  const std::string name = "Q\"B\\S/\n\r\t\b\f\x01\x7f \xC3\x84 %s";
  EXPECT_EQ(ParseJson(platform::JsonQuoted(name)).text, name);
}

TEST_F(JsonTest, TheDocumentReadsBackWithTheResults) {
  const std::u16string name = u"Tuner \"A\" \\ %s\n\u00C4";
  const Result result =
      Ctl({"--json", "list", "select", "play", "seek", "up"}, {Tuner(name, {{104'000'000, 3}})});
  ASSERT_EQ(result.status, 0) << result.err;
  const JsonValue doc = ParseJson(result.out);
  EXPECT_EQ(doc["status"].text, "0");
  EXPECT_EQ(doc["error"].kind, JsonValue::Kind::Null);
  const JsonValue& results = doc["results"];
  ASSERT_EQ(results.items.size(), 4u);
  const std::string utf8 = "Tuner \"A\" \\ %s\n\xC3\x84";
  EXPECT_EQ(results[0]["devices"][0]["name"].text, utf8);
  EXPECT_EQ(results[0]["devices"][0]["index"].text, "0");
  EXPECT_EQ(results[1]["name"].text, utf8);
  EXPECT_EQ(results[2]["frequency"].text, "103.40");
  EXPECT_EQ(results[2]["volume"].text, "9");
  // The card's one station is at 104.00, so play at 103.40 hears nothing and the seek upwards has
  // something to find.
  EXPECT_EQ(results[2]["signal"].text, "0");
  EXPECT_EQ(results[3]["direction"].text, "up");
  EXPECT_EQ(results[3]["frequency"].text, "104.00");
  EXPECT_TRUE(results[3]["found"].boolean);
}

// Device 1 is the webcam, so select fails after list has finished: the document keeps the result
// of list and adds the error.
TEST_F(JsonTest, AFailureEndsTheDocumentWithItsMessage) {
  const Result result = Ctl({"--json", "list", "-d", "1", "select"}, DefaultCards());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "tvfm-ctl: select: Sim Webcam: the device has no tuner (Can not get interface "
            "IID_IAMTVTuner)\n");
  const JsonValue doc = ParseJson(result.out);
  EXPECT_EQ(doc["status"].text, "1");
  EXPECT_EQ(doc["results"].items.size(), 1u);
  EXPECT_EQ(doc["error"]["command"].text, "select");
  EXPECT_EQ(doc["error"]["message"].text,
            "Sim Webcam: the device has no tuner (Can not get interface IID_IAMTVTuner)");
}

TEST_F(JsonTest, ScanGivesEachStationAndTheRestoredVolume) {
  const Result result = Ctl({"--json", "play", "scan"}, {Tuner(u"Card", {{87'500'000, 2}})});
  ASSERT_EQ(result.status, 0) << result.err;
  // Copied, not bound to a reference: operator[] returns a reference into the parsed document, a
  // temporary that is gone after this statement.
  const JsonValue scan = ParseJson(result.out)["results"][1];
  ASSERT_EQ(scan["stations"].items.size(), 1u);
  EXPECT_EQ(scan["stations"][0]["frequency"].text, "87.50");
  EXPECT_EQ(scan["stations"][0]["signal"].text, "2");
  EXPECT_EQ(scan["volume"].text, "9");
}

}  // namespace
