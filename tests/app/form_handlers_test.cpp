/*
 * Drives the main window's handlers by clicks and keys on simulated cards and checks the controls,
 * the tuner and the log of platform calls. Cards are installed before CreateForm, because the
 * window lists the devices while it is being made. Most tests then clear the log, so that it holds
 * just the calls of the action under test. Observers on the log make a chosen call throw or look
 * at the application in the middle of a search; they stay set until replaced or removed.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "form_fixture.h"
#include "platform/sim/sim_syntax.h"
#include "report_recorder.h"
#include "tuner/volume_levels.h"

namespace {

class FormHandlersTest : public FormTest {
 protected:
  // Compares the whole text of a call with its arguments, so the same method called with others
  // does not count.
  static bool Called(const std::string& call) {
    const auto calls = TopLevelCalls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  // Creating the graph is the sign that a device is being selected: it is absent after listing and
  // comes first after a pick.
  static constexpr const char* kCreateGraph =
      "COM.CoCreateInstance(CLSID_FilterGraph, IID_IGraphBuilder)";

  // The user picks the next entry of the device list with the keyboard.
  static void PickNext(TForm1& form) { QTest::keyClick(form.lbTuners, Qt::Key_Down); }
};

TEST_F(FormHandlersTest, StartsWithTheDevicesListedAndNoneOpened) {
  struct Case {
    const char* title;
    std::vector<sim::DeviceConfig> devices;
    std::vector<std::string> listed;
  };
  // Names that differ only in case count as equal, so "card" after "Card" is listed as "card-1".
  const Case cases[] = {
      {"no devices", {}, {}},
      {"the default cards", sim::DefaultCards(), {"Sim TV Card", "Sim Webcam"}},
      {"names made unique", {Tuner(u"Card"), Tuner(u"card")}, {"Card", "card-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Install(c.devices);
    Log().Clear();
    TForm1& form = CreateForm();

    EXPECT_EQ(Items(form), c.listed);
    EXPECT_EQ(form.lbTuners->currentIndex(), -1);
    EXPECT_EQ(form.ebFM->text().toStdString(), "103.40");
    EXPECT_EQ(form.tbVolume->Position(), 0);
    EXPECT_EQ(form.pbSignal->value(), 0);
    // Listing reads each device's name and nothing more: no capture filter, no graph.
    EXPECT_EQ(CountCalls("IMoniker", "BindToObject"), 0);
    EXPECT_FALSE(Called(kCreateGraph));
    EXPECT_EQ(CountCalls("IPropertyBag", "Read"), static_cast<int>(c.devices.size()));
    EXPECT_EQ(form.Tuner()->CurrentState(), TDSTVTuner::State::NoDevice);
  }
}

TEST_F(FormHandlersTest, PickingAnEntrySelectsItsDevice) {
  Install(sim::DefaultCards());
  TForm1& form = CreateForm();
  Log().Clear();

  PickNext(form);
  ASSERT_EQ(form.lbTuners->currentIndex(), 0);
  ASSERT_FALSE(TopLevelCalls().empty());
  EXPECT_EQ(TopLevelCalls().front(), kCreateGraph);
  // Compares pointers: the tuner has to use the very moniker that the list entry holds.
  EXPECT_EQ(form.Tuner()->Moniker(), DeviceEntryAt(*form.lbTuners, 0)->moniker.Get());
  EXPECT_EQ(form.Tuner()->DeviceName(), "Sim TV Card");

  Log().Clear();
  PickNext(form);
  EXPECT_TRUE(Called(kCreateGraph));
  EXPECT_EQ(form.Tuner()->Moniker(), DeviceEntryAt(*form.lbTuners, 1)->moniker.Get());
  EXPECT_EQ(form.Tuner()->DeviceName(), "Sim Webcam");

  // Picking the selected entry again changes nothing.
  Log().Clear();
  // Emitted by hand, as a Down key would move on from the selected row instead of picking it
  // again.
  emit form.lbTuners->activated(1);
  EXPECT_EQ(TopLevelCalls(), std::vector<std::string>{});
}

TEST_F(FormHandlersTest, ASelectionMadeByCodeRunsNoHandler) {
  Install(sim::DefaultCards());
  TForm1& form = CreateForm();
  Log().Clear();
  // Qt emits activated only for a choice by the user, not for setCurrentIndex.
  form.lbTuners->setCurrentIndex(1);
  EXPECT_EQ(TopLevelCalls(), std::vector<std::string>{});
  EXPECT_EQ(form.Tuner()->CurrentState(), TDSTVTuner::State::NoDevice);
}

// Before a device has been picked every handler runs without touching the platform.
TEST_F(FormHandlersTest, HandlersWithoutADeviceMakeNoPlatformCall) {
  Install(sim::DefaultCards());
  TForm1& form = CreateForm();
  Log().Clear();

  form.Button1->click();
  EXPECT_EQ(form.tbVolume->Position(), 0);
  EXPECT_EQ(form.pbSignal->value(), 0);
  form.Button4->click();
  // The slider still moves without a device, from 0 to 1, and the searches below must leave it
  // there.
  QTest::keyClick(form.tbVolume, Qt::Key_Right);
  EXPECT_EQ(form.tbVolume->Position(), 1);

  // A search without a tuner runs to the last candidate inside the band.
  form.Button2->click();
  EXPECT_EQ(form.ebFM->text().toStdString(), "110.00");
  form.Button3->click();
  EXPECT_EQ(form.ebFM->text().toStdString(), "70.00");
  EXPECT_EQ(form.tbVolume->Position(), 1);

  EXPECT_EQ(TopLevelCalls(), std::vector<std::string>{});
}

TEST_F(FormHandlersTest, PlayShowsTheDeviceVolumeAndTheSliderWritesItBack) {
  Install(sim::DefaultCards());  // "Sim TV Card": volume -1000, a station of strength 2 at 103.4
  TForm1& form = CreateForm();
  PickNext(form);
  ASSERT_EQ(form.Tuner()->CurrentState(), TDSTVTuner::State::DeviceWithGraph);
  // Refers to the simulated card itself, so each check below sees its state at that moment.
  const auto& card = *sim::Cards().front();

  form.Button1->click();
  EXPECT_TRUE(card.running);
  EXPECT_EQ(form.tbVolume->Position(), 9);
  // Showing the volume moves the slider from 0 to 9, and that move must not write to the card.
  EXPECT_EQ(card.volume, -1000);
  EXPECT_EQ(form.pbSignal->value(), 2);

  // One step from 9 to 10, this time by the user, so the card gets the level at index 10.
  QTest::keyClick(form.tbVolume, Qt::Key_Right);
  EXPECT_EQ(card.volume, VolumeLevels[10]);

  form.Button4->click();
  EXPECT_FALSE(card.running);
  // Stop changes neither slider nor bar: they keep the values from Play and the key press.
  EXPECT_EQ(form.tbVolume->Position(), 10);
  EXPECT_EQ(form.pbSignal->value(), 2);

  form.Button2->click();
  // The search starts at the 103.40 shown and stops at 104.00, short of the band's end at 110.00;
  // the search down returns to 103.40.
  EXPECT_EQ(form.ebFM->text().toStdString(), "104.00");
  EXPECT_EQ(card.volume, VolumeLevels[10]);
  EXPECT_EQ(form.tbVolume->Position(), 10);  // a search leaves slider and bar alone
  EXPECT_EQ(form.pbSignal->Position(), 2);

  form.Button3->click();
  EXPECT_EQ(form.ebFM->text().toStdString(), "103.40");
  // Checks that the card itself was tuned, in hertz: 103.40 MHz is 103'400'000.
  EXPECT_EQ(card.frequencyHz, 103'400'000u);
}

TEST_F(FormHandlersTest, ClosingTheWindowDuringPlayReleasesTheGraphWithoutStoppingIt) {
  Install(sim::DefaultCards());
  // Counted after Install and before the window exists, so the simulated cards' own objects are in
  // both counts.
  const long before = platform::LiveObjects();
  TForm1& form = CreateForm();
  PickNext(form);
  form.Button1->click();
  ASSERT_TRUE(sim::Cards().front()->running);
  Log().Clear();

  DestroyForm();
  // The log stays empty although the card stops running below: releasing the graph ends the play
  // without a call from the window.
  EXPECT_EQ(TopLevelCalls(), std::vector<std::string>{});
  EXPECT_FALSE(sim::Cards().front()->running);
  EXPECT_EQ(platform::LiveObjects(), before);  // the device entries went with the window
}

TEST_F(FormHandlersTest, TheSignalBarKeepsAnyStrengthAndDrawsItWithinItsRange) {
  // Pairs of a station's strength and the value drawn: 5 is kept as 5 but drawn as 3, and -4 is
  // drawn as 0.
  const std::pair<std::int32_t, int> cases[] = {{3, 3}, {5, 3}, {-4, 0}, {0, 0}};
  for (const auto& [strength, drawn] : cases) {
    SCOPED_TRACE(strength);
    Install({Tuner(u"Card", {{103'400'000, strength}})});
    TForm1& form = CreateForm();
    PickNext(form);
    form.Button1->click();
    // Position gives the strength as the tuner reported it, value the one held within the bar's
    // range.
    EXPECT_EQ(form.pbSignal->Position(), strength);
    EXPECT_EQ(form.pbSignal->value(), drawn);
  }
}

TEST_F(FormHandlersTest, TheNextFrequencyShownTakesANewDecimalSeparator) {
  TForm1& form = CreateForm();
  form.setLocale(QLocale(QLocale::German, QLocale::Germany));
  // Changing the locale does not rewrite the text already shown; the comma appears with the next
  // search.
  EXPECT_EQ(form.ebFM->text().toStdString(), "103.40");
  form.Button2->click();
  EXPECT_EQ(form.ebFM->text().toStdString(), "110,00");

  form.setLocale(QLocale::c());
  form.Button3->click();
  EXPECT_EQ(form.ebFM->text().toStdString(), "70.00");
}

// Any platform call fails with an exception thrown from inside the platform.
void ThrowOn(const std::string& call) {
  // The observer outlives this function, so it holds its own copy of the text. The text must equal
  // "interface.method(arguments)" exactly, or nothing is thrown.
  platform::CallLog::Instance().SetObserver([call](const platform::CallRecord& record) {
    if (record.interface + "." + record.method + "(" + record.args + ")" == call) {
      throw std::runtime_error("Simulated failure");
    }
  });
}

TEST_F(FormHandlersTest, AnExceptionInFormCreateIsReportedAndTheWindowStillOpens) {
  Install(sim::DefaultCards());
  // Set before the window is made, since the failing call belongs to the listing of devices during
  // its creation.
  ThrowOn("COM.CoCreateInstance(CLSID_SystemDeviceEnum, IID_ICreateDevEnum)");
  ReportRecorder recorder;
  TForm1& form = CreateForm();
  // Removed so that nothing after the creation can fail by it.
  Log().SetObserver(nullptr);

  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].text, "Simulated failure.");
  EXPECT_EQ(recorder.reports[0].title, "app_tests");
  // The enumerator could not be created, so there was no device to list.
  EXPECT_EQ(form.lbTuners->count(), 0);
  EXPECT_EQ(form.ebFM->text().toStdString(), "");  // the step after the failing one did not run
  form.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
}

TEST_F(FormHandlersTest, AnExceptionInAHandlerIsReportedAndTheWindowGoesOn) {
  Install(sim::DefaultCards());
  TForm1& form = CreateForm();
  ThrowOn(kCreateGraph);
  ReportRecorder recorder;

  PickNext(form);
  Log().SetObserver(nullptr);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].text, "Simulated failure.");
  EXPECT_EQ(form.lbTuners->currentIndex(), 0);  // what the handler changed stays

  // The failed pick leaves the window usable: the search runs to the band's end, as it does
  // without a device.
  form.Button2->click();
  EXPECT_EQ(form.ebFM->text().toStdString(), "110.00");
  EXPECT_EQ(recorder.reports.size(), 1u);
}

// A search holds the window; the wait cursor covers it from the first try to the end, also
// when the search ends by an exception.
TEST_F(FormHandlersTest, ASearchShowsTheWaitCursorUntilItEnds) {
  Install(sim::DefaultCards());
  TForm1& form = CreateForm();
  PickNext(form);
  int tries = 0;
  int waiting = 0;
  // The observer runs inside each platform call, which lets it see the cursor while click() has
  // not yet returned.
  Log().SetObserver([&](const platform::CallRecord& record) {
    if (!record.Is("IKsPropertySet", "Get")) return;
    ++tries;
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // overrideCursor is null while no override is set, so it is tested before its shape is read.
    if (cursor && cursor->shape() == Qt::WaitCursor) ++waiting;
  });
  form.Button2->click();
  form.Button3->click();
  Log().SetObserver(nullptr);
  // More than one try is required, as the comparison below would also hold for a search that read
  // nothing.
  EXPECT_GT(tries, 1);
  EXPECT_EQ(waiting, tries);
  // Override cursors form a stack in Qt; null means that each one set was taken back.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // Fails a read in the middle of the search, so the cursor has to be restored on the way out of
  // the exception.
  ThrowOn("IKsPropertySet.Get(PROPSETID_TUNER, 6, 36, 40)");
  ReportRecorder recorder;
  form.Button2->click();
  Log().SetObserver(nullptr);
  EXPECT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
