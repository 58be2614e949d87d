#include <gtest/gtest.h>

#include <algorithm>

#include "ctl_fixture.h"
#include "json_reader.h"
#include "program_runner.h"

namespace {

class ScanNamesTest : public CtlTest {
 protected:
  // One station for each kind of name cell: a name with a tab to escape, no RDS at all, and a
  // plain name. With rds false the stations keep their RDS data and just the card's own flag is
  // off.
  static sim::DeviceConfig Card(bool rds = true) {
    sim::DeviceConfig card = Tuner(u"Card", {{88'000'000, 2, sim::StationRds{"One\t", 1, "text"}},
                                             {95'000'000, 1},
                                             {104'000'000, 3, sim::StationRds{"Three", 10, ""}}});
    card.rds = rds;
    return card;
  }
};

// Each station's line carries its name, escaped, or an empty cell for none; the JSON the name
// exactly, or null. Without --names nothing of RDS is asked.
TEST_F(ScanNamesTest, EachStationCarriesItsName) {
  const Result plain = Ctl({"play", "scan", "--names", "--seconds", "0"}, {Card()});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(
      plain.out,
      "frequency: 103.40\nvolume: 9\nsignal: 0\n88.00\t2\tOne\\t\n95.00\t1\t\n104.00\t3\tThree\n");
  EXPECT_EQ(plain.err, "");

  const Result json = Ctl({"--json", "play", "scan", "--names", "--seconds", "0"}, {Card()});
  ASSERT_EQ(json.status, 0) << json.err;
  const JsonValue document = ParseJson(json.out);
  const JsonValue& stations = document["results"][1]["stations"];
  ASSERT_EQ(stations.items.size(), 3u);
  EXPECT_EQ(stations[0]["name"].text, "One\t");
  EXPECT_EQ(stations[1]["name"].kind, JsonValue::Kind::Null);
  EXPECT_EQ(stations[2]["name"].text, "Three");

  Log().Clear();
  const Result bare = Ctl({"--json", "play", "scan"}, {Card()});
  ASSERT_EQ(bare.status, 0) << bare.err;
  EXPECT_THROW(ParseJson(bare.out)["results"][1]["stations"][0]["name"], std::runtime_error);
  EXPECT_EQ(CountCalls("IRdsReceiver", "ReadRds"), 0);
}

TEST_F(ScanNamesTest, RefusesWhatItCannotDo) {
  const struct {
    const char* title;
    sim::DeviceConfig card;
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {"a card without RDS",
       Card(false),
       {"play", "scan", "--names"},
       1,
       "tvfm-ctl: scan: Card: --names needs RDS, and the card has no RDS decoder\n"},
      {"--seconds without --names",
       Card(),
       {"play", "scan", "--seconds", "2"},
       2,
       "tvfm-ctl: scan --seconds is the wait for each station's name: it needs --names (see "
       "tvfm-ctl --help)\n"},
      {"a read that fails ends the scan where it stands",
       Card(),
       {"play", "scan", "--names", "--seconds", "0", "signal"},
       1,
       "tvfm-ctl: scan: Card: the device failed at 88.00 MHz (IRdsReceiver.ReadRds: E_FAIL)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Log().ClearFaults();
    // Two cases end with status 1, but the card without RDS must be refused with no fault set;
    // c.card.rds tells them apart.
    if (c.status == 1 && c.card.rds) Log().FailCall("IRdsReceiver", "ReadRds", platform::E_FAIL);
    const Result result = Ctl(c.args, {c.card});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out.find("88.00"), std::string::npos);  // no station claimed
  }
  // The loop clears faults only at the start of a case, so the last case's fault is still set
  // here.
  Log().ClearFaults();
}

// The progress goes to standard error only when it is a terminal: piped, a scan's standard error
// stays empty; on a terminal it shows the frequency and the count, and erases itself.
TEST(ScanProgressTest, ShowsOnlyOnATerminal) {
  const std::vector<std::string> args = {"play", "scan", "--names", "--seconds", "0"};
  const std::string cards = "tuner:Card,fm=88@2:One+104@3";
  const Program::Exit piped = Program(args, {{{"TVFM_SIM", cards}}}).Finish();
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.err, "");

  Program::Options terminal{{{"TVFM_SIM", cards}}};
  terminal.errorOnTerminal = true;
  const Program::Exit shown = Program(args, terminal).Finish();
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out, "frequency: 103.40\nvolume: 9\nsignal: 0\n88.00\t2\tOne\n104.00\t3\t\n");
  EXPECT_NE(shown.err.find("\r\x1b[Kscan: 70.00 MHz, 0 stations found"), std::string::npos)
      << shown.err;
  EXPECT_NE(shown.err.find("scan: 88.00 MHz, 1 station found, reading its name"), std::string::npos)
      << shown.err;
  // The card reports no RDS at 104.00: no name is waited for there.
  EXPECT_EQ(shown.err.find("scan: 104.00 MHz, 2 stations found, reading its name"),
            std::string::npos)
      << shown.err;
  EXPECT_TRUE(shown.err.ends_with("\r\x1b[K")) << shown.err;
}

}  // namespace

namespace {

// Standard output as the program's is, flushed: what had been written out at each flush, and
// where the card's tuner stood then.
class FlushedOutput final : public ctl::Output {
 public:
  struct Flushed {
    std::string text;
    std::uint32_t tunedHz;
  };
  void Flush() override {
    const auto& cards = sim::Cards();
    flushes.push_back({text_, cards.empty() ? 0 : cards.front()->frequencyHz});
  }
  std::vector<Flushed> flushes;

 private:
  void Put(std::string_view text) override { text_.append(text); }
  std::string text_;
};

// Each station's line reaches standard output as it is found, while the scan goes on, and the
// card is not waited at for a name where it reports no RDS.
TEST_F(ScanNamesTest, EachStationIsWrittenOutAsItIsFound) {
  FlushedOutput out;
  ctl::StringOutput err;
  const int status = ctl::Main({"scan", "--names", "--seconds", "0"}, out, err, [&] {
    Install({Card()});
    return std::string();
  });
  ASSERT_EQ(status, 0) << err.str();
  const auto first = std::find_if(out.flushes.begin(), out.flushes.end(),
                                  [](const auto& f) { return f.text == "88.00\t2\tOne\\t\n"; });
  ASSERT_NE(first, out.flushes.end()) << "no flush after the first station alone";
  EXPECT_EQ(first->tunedHz, 88'000'000u) << "written out only once the tuner had moved on";
  EXPECT_EQ(out.flushes.back().text, "88.00\t2\tOne\\t\n95.00\t1\t\n104.00\t3\tThree\n");
  // The card reports no RDS at 95.00: read only at the two stations that send it.
  EXPECT_EQ(CountCalls("IRdsReceiver", "ReadRds"), 2);
}

}  // namespace
