#include <gtest/gtest.h>

#include <deque>

#include "ctl_fixture.h"
#include "json_reader.h"
#include "rds_blocks.h"
#include "real_cards_fixture.h"

namespace {

sim::DeviceConfig NamedCard(bool rds = true) {
  sim::DeviceConfig card =
      SimTest::Tuner(u"Card", {{94'200'000, 1},
                               {104'000'000, 3, sim::StationRds{"Sim FM", 10, "The sound"}},
                               {106'700'000, 2, sim::StationRds{"News\n\x1b[2J", 1, ""}}});
  card.rds = rds;
  return card;
}

class RdsTest : public CtlTest {};

// The name with its identification, type and text; a wait that ends with nothing says so in one
// line, differently for a card that has no RDS at all; seconds 0 reads once.
TEST_F(RdsTest, GivesTheStationsNameOrSaysWhyNot) {
  struct Case {
    const char* title;
    sim::DeviceConfig card;
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
  };
  const std::string played = "frequency: 103.40\nvolume: 9\nsignal: 0\nfrequency: ";
  const Case cases[] = {
      {"a station with a name, a type and a text",
       NamedCard(),
       {"play", "tune", "104", "rds"},
       0,
       played + "104.00\nname: Sim FM\npi: 1040\ntype: Pop Music\ntext: The sound\n",
       ""},
      {"within 50 kHz of it, without a text, the name escaped",
       NamedCard(),
       {"play", "tune", "106.65", "rds", "--seconds", "0"},
       0,
       played + "106.65\nname: News\\n\\x1B[2J\npi: 1067\ntype: News\n",
       ""},
      {"a station without a name",
       NamedCard(),
       {"play", "tune", "94.2", "rds", "--seconds", "0", "signal"},
       1,
       played + "94.20\n",
       "tvfm-ctl: rds: Card: no RDS station name at 94.20 MHz within 0 s\n"},
      {"a card without RDS",
       NamedCard(false),
       {"play", "tune", "104", "rds"},
       1,
       played + "104.00\n",
       "tvfm-ctl: rds: Card: the card has no RDS decoder\n"},
      {"before play, at the frequency kept for it",
       NamedCard(),
       {"tune", "104", "rds"},
       0,
       "kept for play: 104.00\nname: Sim FM\npi: 1040\ntype: Pop Music\ntext: The sound\n",
       ""},
      {"a wait with decimals",
       NamedCard(),
       {"play", "tune", "94.2", "rds", "--seconds", "0.05"},
       1,
       played + "94.20\n",
       "tvfm-ctl: rds: Card: no RDS station name at 94.20 MHz within 0.05 s\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const Result result = Ctl(c.args, {c.card});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST_F(RdsTest, JsonGivesTheSameFieldsExactly) {
  const Result result = Ctl({"--json", "play", "tune", "106.7", "rds"}, {NamedCard()});
  ASSERT_EQ(result.status, 0) << result.err;
  const JsonValue document = ParseJson(result.out);
  const JsonValue& rds = document["results"][2];
  EXPECT_EQ(rds["command"].text, "rds");
  EXPECT_EQ(rds["name"].text, "News\n\x1b[2J");
  EXPECT_EQ(rds["pi"].text, "1067");
  EXPECT_EQ(rds["type"].text, "News");
  EXPECT_TRUE(rds["text"].kind == JsonValue::Kind::Null);
}

// A read that fails is the device's failure, with the reason, and no name is claimed.
TEST_F(RdsTest, AFailedReadFailsTheCommandWithTheReason) {
  Log().FailCall("IRdsReceiver", "ReadRds", platform::E_FAIL);
  const Result result = Ctl({"play", "tune", "104", "rds"}, {NamedCard()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out.find("name:"), std::string::npos);
  EXPECT_EQ(result.err,
            "tvfm-ctl: rds: Card: the RDS read failed at 104.00 MHz (IRdsReceiver.ReadRds: "
            "E_FAIL)\n");
}

// stereo and rds come with the strength, where the card tells them.
TEST_F(RdsTest, SignalTellsStereoAndRds) {
  const Result result =
      Ctl({"--json", "play", "tune", "104", "signal", "tune", "94.2", "signal"}, {NamedCard()});
  ASSERT_EQ(result.status, 0) << result.err;
  const JsonValue document = ParseJson(result.out);
  EXPECT_TRUE(document["results"][2]["stereo"].boolean);
  EXPECT_TRUE(document["results"][2]["rds"].boolean);
  EXPECT_FALSE(document["results"][4]["stereo"].boolean);
  EXPECT_FALSE(document["results"][4]["rds"].boolean);
}

// On a receiver over V4L2: the flags are the status read's rxsubchans, with no request of their
// own; rds is left out where the receiver has no RDS.
TEST_F(RealCardsTest, SignalTellsTheFlagsOfItsOwnReading) {
  AddCard("0", {}, {});
  AddCard("1", {}, RdsRadio({}));
  Node("radio1").caps |= V4L2_CAP_RDS_CAPTURE;
  const auto run = [&](const char* device, const char* mhz) {
    return Ctl({"-d", device, "play", "tune", mhz, "signal"});
  };
  EXPECT_EQ(run("0", "104").out,
            "frequency: 103.40\nvolume: 16\nsignal: 0\nfrequency: 104.00\nsignal: 3\nstereo: no\n");
  const std::size_t withoutFlags = io_.Count(VIDIOC_G_TUNER);
  EXPECT_EQ(run("1", "104").out,
            "frequency: 103.40\nvolume: 16\nsignal: 0\nfrequency: 104.00\nsignal: 3\nstereo: "
            "yes\nrds: yes\n");
  EXPECT_EQ(io_.Count(VIDIOC_G_TUNER), 2 * withoutFlags);
  EXPECT_EQ(run("1", "104.5").out,
            "frequency: 103.40\nvolume: 16\nsignal: 0\nfrequency: 104.50\nsignal: 0\nstereo: "
            "no\nrds: no\n");
  EXPECT_EQ(Node("radio1").reads, 0);
}

// What a driver holds from before the frequency request: a whole name of another station.
std::deque<v4l2_rds_data> Backlog() {
  const auto blocks = ServiceNameBlocks(0x1234, 1, "OLD NAME", 2);
  return {blocks.begin(), blocks.end()};
}

// The name as libv4l2rds decodes it from the blocks that arrive after the frequency request
// (what the driver held first is another station's, whose PI the station's blocks do not
// carry), exactly, padding included; a block that the driver flagged never becomes text; a
// receiver without RDS says so.
TEST_F(RealCardsTest, RdsReadsTheNameFromTheRadioNode) {
  AddCard("0", {}, RdsRadio({}));
  Node("radio0").caps |= V4L2_CAP_RDS_CAPTURE;
  AddCard("1", {}, {});
  struct Case {
    const char* title;
    std::vector<v4l2_rds_data> blocks;
    int status;
    std::string out;
    std::string err;
  };
  const std::string played = "frequency: 103.40\nvolume: 16\nsignal: 0\nfrequency: 95.00\n";
  // Were the flagged blocks decoded, segment 2 would come twice as "##".
  const auto flagged = ServiceNameBlocks(0x8088, 10, " 95000.0", 2, 2);
  auto flaggedThenClean = flagged;
  const auto clean = ServiceNameBlocks(0x8088, 10, " 95000.0", 2);
  flaggedThenClean.insert(flaggedThenClean.end(), clean.begin(), clean.end());
  const Case cases[] = {
      {"each segment twice", ServiceNameBlocks(0x8088, 10, " 95000.0", 2), 0,
       played + "name:  95000.0\npi: 8088\ntype: Pop Music\n", ""},
      {"once is not complete", ServiceNameBlocks(0x8088, 10, " 95000.0", 1), 1, played,
       "tvfm-ctl: rds: tv: no RDS station name at 95.00 MHz within 1 s\n"},
      {"flagged blocks never become text", flagged, 1, played,
       "tvfm-ctl: rds: tv: no RDS station name at 95.00 MHz within 1 s\n"},
      {"the name completes without them", flaggedThenClean, 0,
       played + "name:  95000.0\npi: 8088\ntype: Pop Music\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Node("radio0").rds = {Backlog(), {c.blocks.begin(), c.blocks.end()}};
    const Result result = Ctl({"-d", "0", "play", "tune", "95", "rds", "--seconds", "1"});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  const Result none = Ctl({"-d", "1", "play", "rds"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "tvfm-ctl: rds: tv-1: the card has no RDS decoder\n");
  EXPECT_EQ(Node("radio1").reads, 0);
}

// A read that fails names the node and the system's reason.
TEST_F(RealCardsTest, AFailedRdsReadNamesTheNode) {
  AddCard("0", {}, RdsRadio({}));
  Node("radio0").caps |= V4L2_CAP_RDS_CAPTURE;
  Node("radio0").readError = EIO;
  const Result result = Ctl({"play", "rds"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("tvfm-ctl: rds: tv: the RDS read failed at 103.40 MHz ("))
      << result.err;
  EXPECT_TRUE(result.err.ends_with("/dev/radio0: Input/output error)\n")) << result.err;
}

}  // namespace

namespace {

// What the decoder held belongs to the frequency it was read at, and the blocks that the driver
// holds when the next frequency is requested name nothing until a block after them confirms
// them: a new request starts afresh.
TEST_F(RealCardsTest, EachFrequencyRequestStartsTheNameAfresh) {
  AddCard("0", {}, RdsRadio({}));
  Node("radio0").caps |= V4L2_CAP_RDS_CAPTURE;
  const auto blocks = ServiceNameBlocks(0x8088, 10, " 95000.0", 2);
  const std::deque<v4l2_rds_data> name(blocks.begin(), blocks.end());
  Node("radio0").rds = {Backlog(), name, name};
  const Result result =
      Ctl({"play", "tune", "95", "rds", "--seconds", "1", "tune", "96", "rds", "--seconds", "1"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out,
            "frequency: 103.40\nvolume: 16\nsignal: 0\nfrequency: 95.00\nname:  95000.0\npi: "
            "8088\ntype: Pop "
            "Music\nfrequency: 96.00\n");
  EXPECT_EQ(result.err, "tvfm-ctl: rds: tv: no RDS station name at 96.00 MHz within 1 s\n");
}

}  // namespace

namespace {

// The blocks that the driver holds at the request name the station once a block after them
// bears their PI, and never otherwise: not alone, not after another PI or a flagged block, not
// through a group that began among them, not where the PI changed among them (the name before
// the change is another station's).
TEST_F(RealCardsTest, TheDriversBacklogNamesTheStationOnceAGroupAfterItConfirmsItsPi) {
  AddCard("0", {}, RdsRadio({}));
  Node("radio0").caps |= V4L2_CAP_RDS_CAPTURE;
  const auto name = ServiceNameBlocks(0x8088, 10, " 95000.0", 2);
  const auto old = ServiceNameBlocks(0x1234, 1, "OLD NAME", 2);
  const auto group = ServiceNameBlocks(0x8088, 10, " 95000.0", 1);
  const std::vector<v4l2_rds_data> oneGroup(group.begin(), group.begin() + 4);
  const auto oldGroup = ServiceNameBlocks(0x1234, 1, "OLD NAME", 1);
  struct Case {
    const char* title;
    std::vector<std::vector<v4l2_rds_data>> reads;
    std::string out;
  };
  const std::string played = "frequency: 103.40\nvolume: 16\nsignal: 0\nfrequency: 95.00\n";
  const std::string named = played + "name:  95000.0\npi: 8088\ntype: Pop Music\n";
  const Case cases[] = {
      {"a group after confirms the backlog", {name, oneGroup}, named},
      {"so does a block A after it", {name, {RdsBlock(V4L2_RDS_BLOCK_A, 0x8088)}}, named},
      {"a block A of another PI after it", {name, {RdsBlock(V4L2_RDS_BLOCK_A, 0x1234)}}, played},
      {"a flagged block A after it",
       {name, {RdsBlock(V4L2_RDS_BLOCK_A, 0x8088, V4L2_RDS_BLOCK_ERROR)}},
       played},
      {"the backlog alone", {name}, played},
      {"a group that began in the backlog",
       {Joined({old, {oldGroup.begin(), oldGroup.begin() + 2}}),
        {oldGroup.begin() + 2, oldGroup.begin() + 4}},
       played},
      {"another station's name, then the station's, in the backlog",
       {Joined({old, ServiceNameBlocks(0x8088, 10, " 95000.0", 3)}), oneGroup},
       named},
      {"another station's backlog, then the station", {old, name}, named},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Node("radio0").rds.clear();
    for (const auto& read : c.reads) Node("radio0").rds.emplace_back(read.begin(), read.end());
    const Result result = Ctl({"-d", "0", "play", "tune", "95", "rds", "--seconds", "1"});
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.status, c.out == played ? 1 : 0) << result.err;
  }
}

// The radio text as it stands: a change of its A/B flag starts a new text, so the old one goes
// at once; a shorter text after a longer one is only itself.
TEST_F(RealCardsTest, RdsGivesTheRadioTextAsItStands) {
  AddCard("0", {}, RdsRadio({}));
  Node("radio0").caps |= V4L2_CAP_RDS_CAPTURE;
  const auto name = ServiceNameBlocks(0x8088, 10, " 95000.0", 2);
  const auto group = ServiceNameBlocks(0x8088, 10, " 95000.0", 1);
  const std::vector<v4l2_rds_data> oneGroup(group.begin(), group.begin() + 4);
  const auto first = RadioTextBlocks(0x8088, 10, "First news\r", false);
  const auto next = RadioTextBlocks(0x8088, 10, "Weather\r", true);
  struct Case {
    const char* title;
    std::vector<v4l2_rds_data> backlog;
    std::string text;  // the text line, if any
  };
  const Case cases[] = {
      {"a text", Joined({first, name}), "text: First news\n"},
      {"the flag changed, the new text not yet whole",
       Joined({first, {next.begin(), next.begin() + 4}, name}), ""},
      {"the new text whole", Joined({first, next, name}), "text: Weather\n"},
      {"a shorter text with the same flag",
       Joined({first, RadioTextBlocks(0x8088, 10, "Jazz\r", false), name}), "text: Jazz\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Node("radio0").rds = {{c.backlog.begin(), c.backlog.end()}, {oneGroup.begin(), oneGroup.end()}};
    const Result result = Ctl({"-d", "0", "play", "tune", "95", "rds", "--seconds", "1"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "frequency: 103.40\nvolume: 16\nsignal: 0\nfrequency: 95.00\nname:  95000.0\npi: "
              "8088\ntype: Pop Music\n" +
                  c.text);
  }
}

// The name and the text come in RDS's own character set (EN 50067 Annex E), and every output
// gives them as UTF-8: the expectations are the table's characters for each code.
TEST_F(RealCardsTest, RdsTurnsTheStationsCharactersIntoUtf8) {
  AddCard("0", {}, RdsRadio({}));
  Node("radio0").caps |= V4L2_CAP_RDS_CAPTURE;
  const auto name = ServiceNameBlocks(0x8088, 10, "K\x97ln \xA9\xAB\x24", 2);
  const auto group = ServiceNameBlocks(0x8088, 10, "K\x97ln \xA9\xAB\x24", 1);
  const auto text = RadioTextBlocks(0x8088, 10, "Caf\x82 \xBC\x0A\x1Fz\x5E\x60\x7E\r", false);
  const auto backlog = Joined({text, name});
  const auto reads = [&] {
    Node("radio0").rds = {{backlog.begin(), backlog.end()}, {group.begin(), group.begin() + 4}};
  };
  reads();
  const Result plain = Ctl({"-d", "0", "play", "tune", "95", "rds"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("name: Köln €$¤\npi: 8088\ntype: Pop Music\ntext: Café ¼ z―‖¯\n"),
            std::string::npos)
      << plain.out;
  reads();
  const Result json = Ctl({"--json", "-d", "0", "play", "tune", "95", "rds"});
  ASSERT_EQ(json.status, 0) << json.err;
  const JsonValue rds = ParseJson(json.out)["results"][2];
  EXPECT_EQ(rds["name"].text, "Köln €$¤");
  EXPECT_EQ(rds["text"].text, "Café ¼ z―‖¯");
}

}  // namespace
