/*
 * Runs EnumerateTuners on simulated cards and checks the list it fills: the texts, the moniker
 * behind each entry, the platform calls made and what is left when a call fails. Each test
 * installs its cards first, then enumerates into a fresh OwnedDeviceList. That list frees its
 * entries at the end of its scope, before the fixture's TearDown counts the live objects.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/graph/dshow.h"
#include "sim_fixture.h"
#include "tuner/device_list.h"
#include "tuner/owned_device_list.h"

using namespace platform;

namespace {

class EnumerateTunersTest : public SimTest {};

sim::DeviceConfig Named(std::u16string name) {
  return SimTest::Tuner(std::move(name));
}

struct NamingCase {
  const char* title;
  std::vector<std::u16string> reported;
  std::vector<std::string> listed;
};

TEST_F(EnumerateTunersTest, ListsEveryDeviceUnderAUniqueName) {
  // A name already listed gets the first free number from 1, put after the whole reported name.
  // For A, A-1, A-1, A the third finds A-1 taken and becomes A-1-1, not A-2; the fourth finds A
  // and A-1 taken and becomes A-2.
  const NamingCase cases[] = {
      {"three of one name", {u"A", u"A", u"A"}, {"A", "A-1", "A-2"}},
      {"a taken suffix is skipped", {u"A", u"A-1", u"A"}, {"A", "A-1", "A-2"}},
      {"case is ignored, the own case kept", {u"A", u"a"}, {"A", "a-1"}},
      {"a longer name is not a match", {u"A", u"AB"}, {"A", "AB"}},
      {"the suffix is not formed from a candidate",
       {u"A", u"A-1", u"A-1", u"A"},
       {"A", "A-1", "A-1-1", "A-2"}},
      {"format directives are plain text", {u"%s%n", u"%s%n"}, {"%s%n", "%s%n-1"}},
      {"non-ASCII names and case", {u"Ä TV", u"ä tv"}, {"Ä TV", "ä tv-1"}},
      {"an unpaired surrogate is replaced", {u"X\xD800"}, {"X\xEF\xBF\xBD"}},
      {"a name of 64 KiB",
       {std::u16string(65536, u'x'), std::u16string(65536, u'X')},
       {std::string(65536, 'x'), std::string(65536, 'X').append("-1")}},
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.title);
    std::vector<sim::DeviceConfig> devices;
    for (const auto& name : c.reported) devices.push_back(Named(name));
    Install(devices);
    OwnedDeviceList owned;
    EnumerateTuners(owned.list);
    EXPECT_EQ(owned.Texts(), c.listed);
  }
}

// The first device keeps the plain name, so the eleventh gets 10, the first suffix of two digits.
TEST_F(EnumerateTunersTest, ElevenDevicesOfOneNameEndWithTen) {
  Install(std::vector<sim::DeviceConfig>(11, Named(u"A")));
  OwnedDeviceList owned;
  EnumerateTuners(owned.list);
  ASSERT_EQ(owned.list.Count(), 11);
  EXPECT_EQ(owned.Texts().back(), "A-10");
}

TEST_F(EnumerateTunersTest, AThousandDevicesOfOneNameAreAllListedUniquely) {
  Install(std::vector<sim::DeviceConfig>(1000, Named(u"A")));
  OwnedDeviceList owned;
  EnumerateTuners(owned.list);
  const std::vector<std::string> texts = owned.Texts();
  ASSERT_EQ(texts.size(), 1000u);
  EXPECT_EQ(texts[1], "A-1");
  EXPECT_EQ(texts.back(), "A-999");
  // A set drops duplicates, so its size is 1000 only if no two texts are equal.
  EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), 1000u);
}

TEST_F(EnumerateTunersTest, EachEntryHoldsTheMonikerOfItsOwnDevice) {
  Install({Named(u"First"), Named(u"Second")});
  OwnedDeviceList owned;
  EnumerateTuners(owned.list);
  ASSERT_EQ(owned.list.Count(), 2);
  // Reading the name back through the moniker shows a mix-up of devices, which the texts alone
  // would not.
  for (int i = 0; i < 2; ++i) {
    ComPtr<IPropertyBag> bag;
    ASSERT_EQ(owned.Moniker(i)->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.PutVoid()),
              S_OK);
    VARIANT name;
    ASSERT_EQ(bag->Read(u"FriendlyName", &name, nullptr), S_OK);
    EXPECT_EQ(name.bstrVal, i == 0 ? u"First" : u"Second");
  }
}

TEST_F(EnumerateTunersTest, MakesTheCallsInOrderAndOpensNoDevice) {
  Install({Named(u"A")});
  OwnedDeviceList owned;
  EnumerateTuners(owned.list);
  // Monikers are asked for one at a time, and the second Next finds none and ends the walk.
  EXPECT_EQ(TopLevelCalls(),
            (std::vector<std::string>{
                "COM.CoCreateInstance(CLSID_SystemDeviceEnum, IID_ICreateDevEnum)",
                "ICreateDevEnum.CreateClassEnumerator(CLSID_VideoInputDeviceCategory, 0)",
                "IEnumMoniker.Next(1)",
                "IMoniker.BindToStorage(IID_IPropertyBag)",
                "IPropertyBag.Read(FriendlyName)",
                "IEnumMoniker.Next(1)",
            }));
  // CountCalls also counts calls nested inside others, which TopLevelCalls leaves out.
  EXPECT_EQ(CountCalls("IMoniker", "BindToObject"), 0);
}

TEST_F(EnumerateTunersTest, NoDevicesOrNoEnumeratorLeaveTheListAsItWas) {
  struct Case {
    const char* title;
    std::vector<sim::DeviceConfig> devices;
    const char* failInterface;
    const char* failMethod;
  };
  const Case cases[] = {
      {"empty category", {}, "", ""},
      {"no device enumerator", {Named(u"A")}, "COM", "CoCreateInstance"},
      {"class enumerator refused", {Named(u"A")}, "ICreateDevEnum", "CreateClassEnumerator"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Install(c.devices);
    // Drops the fault of the case before, so that each case meets only its own.
    Log().ClearFaults();
    if (*c.failInterface) Log().FailCall(c.failInterface, c.failMethod, E_FAIL);
    OwnedDeviceList owned;
    // An entry present beforehand tells a list left alone from one that was emptied. Its null
    // object suits OwnedDeviceList, as deleting null does nothing.
    owned.list.AddObject("Already there", nullptr);
    EnumerateTuners(owned.list);
    EXPECT_EQ(owned.Texts(), std::vector<std::string>{"Already there"});
  }
}

TEST_F(EnumerateTunersTest, AFailingNextKeepsTheEntriesAlreadyAdded) {
  Install({Named(u"A"), Named(u"B"), Named(u"C")});
  // The third Next fails, after A and B have been listed, so C is never reached.
  Log().FailCall("IEnumMoniker", "Next", E_FAIL, 3);
  OwnedDeviceList owned;
  EnumerateTuners(owned.list);
  EXPECT_EQ(owned.Texts(), (std::vector<std::string>{"A", "B"}));
}

// A bag that does not open, a missing name and an empty one all give the same text, which is then
// numbered like any repeated name.
TEST_F(EnumerateTunersTest, ADeviceWithoutAReadableNameIsListedAsUnnamed) {
  sim::DeviceConfig noBag = Named(u"Hidden");
  noBag.bagOpens = false;
  sim::DeviceConfig noName = Named(u"");
  noName.friendlyName.reset();
  Install({Named(u"A"), noBag, noName, Named(u""), Named(u"B")});
  OwnedDeviceList owned;
  EnumerateTuners(owned.list);
  EXPECT_EQ(owned.Texts(), (std::vector<std::string>{"A", "Unnamed device", "Unnamed device-1",
                                                     "Unnamed device-2", "B"}));
  // The device whose bag cannot be opened is never read from.
  EXPECT_EQ(CountCalls("IPropertyBag", "Read"), 4);
}

}  // namespace
