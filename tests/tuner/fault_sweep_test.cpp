#include <gtest/gtest.h>

#include <functional>

#include "platform/com/object.h"
#include "tuner_fixture.h"

using namespace platform;
using State = TDSTVTuner::State;

namespace {

// Every operation of the component, run once to learn its platform calls and then once more
// for each of those calls with that call failing. Whatever fails, the component stays in one
// of its three states, keeps its frequency unless it was asked to tune, and leaks nothing.
class FaultSweepTest : public TunerTest {
 protected:
  struct Operation {
    const char* name;
    std::function<void()> before;  // brings the component to where it starts
    std::function<void(TDSTVTuner&)> run;
    bool tunes;
  };

  void Prepare(const Operation& op) {
    Start(
        {Tuner(u"Card", {{104'000'000, 3}, {103'000'000, 2}}), Tuner(u"Other"), Camera(u"Webcam")});
    listOnly_ = LiveObjects();
    op.before();
    Log().Clear();
  }

  void Check(const Operation& op, long double frequencyBefore) {
    if (tuner_) {
      EXPECT_NE(tuner().CurrentState(), State::Inconsistent);
      if (!op.tunes) {
        EXPECT_EQ(tuner().Frequency(), frequencyBefore);
      }
      tuner_.reset();
    }
    EXPECT_EQ(LiveObjects(), listOnly_);
  }

  long listOnly_ = 0;
};

TEST_F(FaultSweepTest, NoFailingCallCorruptsTheComponentOrLeaks) {
  const auto none = [] {};
  const auto selected = [this] { Select(0); };
  const auto playing = [this] {
    Select(0);
    tuner().Play();
  };
  const Operation operations[] = {
      {"select a tuner", none, [this](TDSTVTuner& c) { c.SetDevice(devices_->Moniker(0)); }, false},
      {"select a webcam", none, [this](TDSTVTuner& c) { c.SetDevice(devices_->Moniker(2)); },
       false},
      {"switch while playing", playing,
       [this](TDSTVTuner& c) { c.SetDevice(devices_->Moniker(1)); }, false},
      {"clear the selection", playing, [](TDSTVTuner& c) { c.SetDevice(nullptr); }, false},
      {"play", selected, [](TDSTVTuner& c) { c.Play(); }, false},
      {"play again", playing, [](TDSTVTuner& c) { c.Play(); }, false},
      {"stop", playing, [](TDSTVTuner& c) { c.Stop(); }, false},
      {"read the volume", playing, [](TDSTVTuner& c) { c.GetVolume(); }, false},
      {"set the volume", playing, [](TDSTVTuner& c) { c.SetVolume(12); }, false},
      {"read the signal", playing, [](TDSTVTuner& c) { c.GetSignalStrength(); }, false},
      {"tune", playing, [](TDSTVTuner& c) { c.SetFrequency(99.1L); }, true},
      {"search up", playing, [](TDSTVTuner& c) { c.Seek(true); }, true},
      {"search down", playing, [](TDSTVTuner& c) { c.Seek(false); }, true},
      {"destroy while playing", playing, [this](TDSTVTuner&) { tuner_.reset(); }, false},
  };
  for (const Operation& op : operations) {
    SCOPED_TRACE(op.name);
    long double frequency = 0;
    SweepFaults(
        [&] {
          Prepare(op);
          frequency = tuner().Frequency();
        },
        [&] { op.run(tuner()); }, [&] { Check(op, frequency); });
  }
}

}  // namespace
