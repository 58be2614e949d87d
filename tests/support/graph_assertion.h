#pragma once

#include <gtest/gtest.h>

#include "tuner/tdstvtuner.h"

// Whether the component holds its device's graph; if not, the failure shows its message.
// Selecting is followed by ASSERT_TRUE(HasGraph(tuner)).
inline ::testing::AssertionResult HasGraph(const TDSTVTuner& tuner) {
  if (tuner.CurrentState() == TDSTVTuner::State::DeviceWithGraph) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no graph: \"" << tuner.ErrorMessage() << "\"";
}
