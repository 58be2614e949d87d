#pragma once

// The steps of the main window's handlers that are the same on every system, in their order.
// Each window runs them from its handlers with what its system does differently: the device
// list that it fills and how it shows a frequency, a volume level and a signal strength.
#include <memory>

#include "tuner/device_list.h"
#include "tuner/tdstvtuner.h"

namespace form1 {

// FormCreate: the component (kept before anything can fail, so that the other handlers have
// it), the device list, the component's frequency shown.
template <typename ShowFrequency>
void CreateTuner(std::unique_ptr<TDSTVTuner>& tuner, TStrings& deviceList,
                 ShowFrequency&& showFrequency) {
  tuner = std::make_unique<TDSTVTuner>();
  EnumerateTuners(deviceList);
  showFrequency(tuner->Frequency());
}

// Play: the device plays, and the slider and the bar show what the device has then.
template <typename ShowVolume, typename ShowSignal>
void Play(TDSTVTuner& tuner, ShowVolume&& showVolume, ShowSignal&& showSignal) {
  tuner.Play();
  showVolume(tuner.GetVolume());
  showSignal(tuner.GetSignalStrength());
}

// ">>" and "<<": the search, then the frequency where it stopped.
template <typename ShowFrequency>
void Search(TDSTVTuner& tuner, bool up, ShowFrequency&& showFrequency) {
  tuner.Seek(up);
  showFrequency(tuner.Frequency());
}

}  // namespace form1
