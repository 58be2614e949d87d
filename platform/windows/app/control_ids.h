#pragma once

// The control identifiers of the main window, which its test driver uses too.
enum ControlId : int {
  kLabel1 = 101,
  kLabel2,
  kLabel3,
  kTuners,
  kButton1,
  kButton2,
  kButton4,
  kVolume,
  kFrequency,
  kSignal,
  kButton3,
};
