#include "ctl/stations/station_list.h"

#include <gtest/gtest.h>

namespace {

// What the look-ups find after each change: the names and frequencies that the list's lines
// hold, however the lines before them moved.
TEST(StationListTest, LookUpsFollowEveryChange) {
  auto parsed = ctl::StationList::Parse("# mine\n104\tOne\n94.2 Two\n\n87.50\tThree\n99.1\tFour\n");
  ASSERT_FALSE(parsed.unreadable);
  ctl::StationList& list = parsed.list;
  ASSERT_TRUE(list.Forget("Two"));
  EXPECT_FALSE(list.Forget("Two"));
  list.Save("Three", 101.0L);  // keeps its place, takes the new frequency
  list.Save("Five", 94.2L);
  const struct {
    const char* name;
    const char* frequency;  // as the file holds it; nullptr: none saved
  } names[] = {{"One", "104"},   {"Two", nullptr},  {"Three", "101.00"},
               {"Four", "99.1"}, {"Five", "94.20"}, {"three", nullptr}};
  for (const auto& c : names) {
    SCOPED_TRACE(c.name);
    const ctl::SavedStation* found = list.Find(c.name);
    ASSERT_EQ(found != nullptr, c.frequency != nullptr);
    if (found) {
      EXPECT_EQ(found->frequency, c.frequency);
    }
  }
  const struct {
    const char* frequency;
    bool saved;
  } frequencies[] = {{"104.00", true}, {"94.20", true}, {"87.50", false},
                     {"101.00", true}, {"99.10", true}, {"104", false}};
  for (const auto& c : frequencies) {
    EXPECT_EQ(list.HasFrequency(c.frequency), c.saved) << c.frequency;
  }
  EXPECT_EQ(list.Text(), "# mine\n104\tOne\n\n101.00\tThree\n99.1\tFour\n94.20\tFive\n");
  EXPECT_EQ(list.Stations().size(), 4u);
}

TEST(StationListTest, ANameOnAnEarlierLineIsNamedWithTheLaterLine) {
  const auto parsed = ctl::StationList::Parse("104\tOne\n94.2\tTwo\n# c\n99.1\tOne\n");
  ASSERT_TRUE(parsed.unreadable);
  EXPECT_EQ(parsed.unreadable->line, 4u);
  EXPECT_EQ(parsed.unreadable->reason, "the name is saved on an earlier line already");
}

}  // namespace
