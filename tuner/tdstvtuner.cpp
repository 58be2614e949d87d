/*
 * Sets up and clears the component, and works out its state from the fields instead of storing
 * one. ReleaseGraph keeps FMoniker, so a selected device can remain without a graph.
 */
#include "tuner/tdstvtuner.h"

TDSTVTuner::TDSTVTuner() {
  FDeviceName.clear();
  FMoniker = nullptr;
  FFrequency = 103.4L;
}

TDSTVTuner::~TDSTVTuner() {
  ReleaseGraph();
  FMoniker = nullptr;
}

// Dropping the references is the whole release: the graph is not stopped first.
void TDSTVTuner::ReleaseGraph() {
  FGraphBuilder = nullptr;
  FCaptureBuilder = nullptr;
  FCaptureFilter = nullptr;
  FTVTuner = nullptr;
  FMediaControl = nullptr;
  FBasicAudio = nullptr;
  FStreamConfig = nullptr;
}

// A new graph field must be counted here and cleared in ReleaseGraph, and the 7 in CurrentState
// raised.
int TDSTVTuner::GraphFieldsSet() const {
  return bool(FGraphBuilder) + bool(FCaptureBuilder) + bool(FCaptureFilter) + bool(FTVTuner) +
         bool(FMediaControl) + bool(FBasicAudio) + bool(FStreamConfig);
}

TDSTVTuner::State TDSTVTuner::CurrentState() const {
  const int set = GraphFieldsSet();
  if (set != 0 && set != 7) return State::Inconsistent;
  if (!FMoniker) return set == 0 ? State::NoDevice : State::Inconsistent;
  return set == 7 ? State::DeviceWithGraph : State::DeviceWithoutGraph;
}
