// A search over the whole band in both directions, per try, against the two tuner requests of
// a try called directly on the simulated tuner's property set (the least a try can cost).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "bench/playing_card.h"
#include "platform/call_log.h"
#include "platform/ks_tuner.h"
#include "platform/object.h"
#include "platform/sim/tuner_filter.h"

using namespace platform;

namespace {

// The status reads (one per try) and frequency requests that one run of `body` makes, counted
// with the call log recording for that run only.
template <typename Body>
void CountRequests(Body&& body, int& tries, int& frequencyRequests) {
  CallLog& log = CallLog::Instance();
  log.Clear();
  log.SetRecording(true);
  body();
  log.SetRecording(false);
  tries = frequencyRequests = 0;
  for (const CallRecord& record : log.Records()) {
    if (record.Is("IKsPropertySet", "Get") && record.args.starts_with("PROPSETID_TUNER, 6,")) {
      ++tries;
    }
    if (record.Is("IKsPropertySet", "Set") && record.args.starts_with("PROPSETID_TUNER, 4,")) {
      ++frequencyRequests;
    }
  }
  log.Clear();
}

void BM_FullBandSearch(benchmark::State& state) {
  PlayingCard session;
  if (!session.playing()) {
    state.SkipWithError("the simulated card does not play");
    return;
  }
  TDSTVTuner& tuner = session.tuner();
  tuner.Seek(false);  // to just above the bottom of the band
  const long double bottom = tuner.Frequency();
  // Up to just below the top and down again; the search lands back on `bottom`, so that the
  // reset tunes nothing unless the steps' rounding drifted.
  auto bothWays = [&] {
    tuner.SetFrequency(bottom);
    const bool up = tuner.Seek(true);
    const bool down = tuner.Seek(false);
    benchmark::DoNotOptimize(up);
    benchmark::DoNotOptimize(down);
  };
  int tries = 0, frequencyRequests = 0;
  CountRequests(bothWays, tries, frequencyRequests);
  if (tries == 0) {
    state.SkipWithError("the search made no tries");
    return;
  }
  for (auto _ : state) bothWays();
  state.SetLabel(std::to_string(tries) + " tries, " + std::to_string(frequencyRequests) +
                 " frequency requests");
  state.SetItemsProcessed(state.iterations() * tries);
}
BENCHMARK(BM_FullBandSearch)->Unit(benchmark::kMicrosecond);

// The same number of tries over the same frequencies, each a frequency request and a status
// read on a property set obtained once. The tuner filter is made anew over the same card: the
// same code the graph's tuner runs, without the graph in between.
void BM_BareRequestLoop(benchmark::State& state) {
  PlayingCard session;
  const ComPtr<IBaseFilter> filter = sim::MakeTunerFilter(sim::Cards().front());
  const ComPtr<IKsPropertySet> properties = QueryQuietly<IKsPropertySet>(filter);
  if (!properties) {
    state.SkipWithError("the simulated tuner has no property set");
    return;
  }
  // What the search tunes: 70.1 to 110.0 MHz up, 109.9 to 70.0 down.
  constexpr std::uint32_t kLowHz = 70'000'000, kHighHz = 110'000'000, kStepHz = 100'000;
  auto tryOnce = [&](std::uint32_t hz) {
    KSPROPERTY_TUNER_FREQUENCY_S request;
    std::memset(&request, 0, sizeof request);
    request.Frequency = hz;
    request.TuningFlags = KS_TUNER_TUNING_EXACT;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&request);
    properties->Set(PROPSETID_TUNER, KSPROPERTY_TUNER_FREQUENCY, bytes + sizeof(KSPROPERTY),
                    sizeof request - sizeof(KSPROPERTY), &request, sizeof request);
    KSPROPERTY_TUNER_STATUS_S status;
    std::memset(&status, 0, sizeof status);
    DWORD returned = 0;
    properties->Get(PROPSETID_TUNER, KSPROPERTY_TUNER_STATUS, &status,
                    sizeof status - sizeof status.Busy, &status, sizeof status, &returned);
    benchmark::DoNotOptimize(status.SignalStrength);
  };
  auto bothWays = [&] {
    for (std::uint32_t hz = kLowHz + kStepHz; hz <= kHighHz; hz += kStepHz) tryOnce(hz);
    for (std::uint32_t hz = kHighHz - kStepHz; hz >= kLowHz; hz -= kStepHz) tryOnce(hz);
  };
  int tries = 0, frequencyRequests = 0;
  CountRequests(bothWays, tries, frequencyRequests);
  for (auto _ : state) bothWays();
  state.SetLabel(std::to_string(tries) + " tries, " + std::to_string(frequencyRequests) +
                 " frequency requests");
  state.SetItemsProcessed(state.iterations() * tries);
}
BENCHMARK(BM_BareRequestLoop)->Unit(benchmark::kMicrosecond);

// What a try adds to the bare requests, twice: the tuner asked for its property set.
void BM_PropertySetQuery(benchmark::State& state) {
  PlayingCard session;
  const ComPtr<IBaseFilter> filter = sim::MakeTunerFilter(sim::Cards().front());
  const ComPtr<IAMTVTuner> tuner = QueryQuietly<IAMTVTuner>(filter);
  for (auto _ : state) {
    ComPtr<IKsPropertySet> properties;
    tuner->QueryInterface(IID_IKsPropertySet, properties.PutVoid());
    benchmark::DoNotOptimize(properties.Get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PropertySetQuery);

}  // namespace
