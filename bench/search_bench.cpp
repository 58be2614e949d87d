// A search over the whole band in both directions, per try, against two floors: the calls that
// the component must make for a try, written out by hand on the same objects (BM_RequiredCalls),
// and the same device requests made straight to the simulated tuner's request handler: no
// component, no graph, no call log (BM_DeviceRequests). The search runs twice: with nobody
// listening to the call log, as in the program, and with an observer listening, as under
// tvfm-ctl --trace.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/counted_loop.h"
#include "bench/playing_card.h"
#include "platform/calls/call_log.h"
#include "platform/devices/band.h"
#include "platform/devices/ks_tuner.h"
#include "platform/devices/tuner_device.h"
#include "platform/sim/tuner_filter.h"
#include "tuner/volume_levels.h"

using namespace platform;

// The component's graph interfaces, for the hand-written calls on the same objects.
struct TDSTVTunerProbe {
  static IAMTVTuner* TunerFilter(TDSTVTuner& tuner) { return tuner.FTVTuner.Get(); }
  static IBasicAudio* Audio(TDSTVTuner& tuner) { return tuner.FBasicAudio.Get(); }
};

namespace {

// One device request of a search: a frequency request (hz) or a status read.
struct Request {
  bool tune;
  std::uint32_t hz;
  bool operator==(const Request&) const = default;
};

// The device requests (frequency requests and status reads) that run makes, in order, read
// from the call log recording for that run only.
std::vector<Request> Recorded(const std::function<void()>& run) {
  CallLog& log = CallLog::Instance();
  log.Clear();
  log.SetRecording(true);
  run();
  log.SetRecording(false);
  std::vector<Request> requests;
  for (const CallRecord& record : log.Records()) {
    if (record.Is("IKsPropertySet", "Get") && record.args.starts_with("PROPSETID_TUNER, 6,")) {
      requests.push_back({false, 0});
    }
    if (record.Is("IKsPropertySet", "Set") && record.args.starts_with("PROPSETID_TUNER, 4,") &&
        record.data.size() == sizeof(KSPROPERTY_TUNER_FREQUENCY_S)) {
      Request tune{true, 0};
      std::memcpy(&tune.hz, record.data.data() + offsetof(KSPROPERTY_TUNER_FREQUENCY_S, Frequency),
                  sizeof tune.hz);
      requests.push_back(tune);
    }
  }
  log.Clear();
  return requests;
}

// A search up from just above the bottom of the band to just below the top and down again;
// it lands back on the bottom, so that the reset tunes nothing unless the steps' rounding
// drifted.
class BothWays {
 public:
  explicit BothWays(TDSTVTuner& tuner) : tuner_(tuner) {
    tuner_.Seek(false);
    bottom_ = tuner_.Frequency();
  }
  void operator()() const {
    tuner_.SetFrequency(bottom_);
    const bool up = tuner_.Seek(true);
    const bool down = tuner_.Seek(false);
    benchmark::DoNotOptimize(up);
    benchmark::DoNotOptimize(down);
  }

  // The device requests that one search both ways makes, read from the call log recording
  // for that search only.
  std::vector<Request> Requests() const;

 private:
  TDSTVTuner& tuner_;
  long double bottom_ = 0;
};

std::vector<Request> BothWays::Requests() const {
  return Recorded([this] { (*this)(); });
}

long Tries(const std::vector<Request>& requests) {
  long tries = 0;
  for (const Request& request : requests) tries += request.tune ? 0 : 1;
  return tries;
}

void Label(benchmark::State& state, const std::vector<Request>& requests) {
  const long tries = Tries(requests);
  state.SetLabel(std::to_string(tries) + " tries, " +
                 std::to_string(static_cast<long>(requests.size()) - tries) +
                 " frequency requests");
  state.SetItemsProcessed(state.iterations() * tries);
}

void RunSearch(benchmark::State& state, bool observed) {
  PlayingCard session;
  if (!session.playing()) {
    state.SkipWithError("the simulated card does not play");
    return;
  }
  const BothWays bothWays(session.tuner());
  const std::vector<Request> requests = bothWays.Requests();
  if (Tries(requests) == 0) {
    state.SkipWithError("the search made no tries");
    return;
  }
  long seen = 0;
  if (observed) CallLog::Instance().SetObserver([&seen](const CallRecord&) { ++seen; });
  CountedLoop(state, observed ? "BM_FullBandSearchObserved" : "BM_FullBandSearch", Tries(requests),
              bothWays);
  CallLog::Instance().SetObserver(nullptr);
  benchmark::DoNotOptimize(seen);
  Label(state, requests);
}

void BM_FullBandSearch(benchmark::State& state) {
  RunSearch(state, false);
}
BENCHMARK(BM_FullBandSearch)->Unit(benchmark::kMicrosecond);

void BM_FullBandSearchObserved(benchmark::State& state) {
  RunSearch(state, true);
}
BENCHMARK(BM_FullBandSearchObserved)->Unit(benchmark::kMicrosecond);

// The search's own requests, in its order, each built as the component builds it and handed
// to the request handler of a simulated tuner over the same card.
void BM_DeviceRequests(benchmark::State& state) {
  PlayingCard session;
  const std::vector<Request> requests = BothWays(session.tuner()).Requests();
  const std::shared_ptr<TunerDevice> device = sim::MakeSimulatedTuner(sim::Cards().front());
  CountedLoop(state, "BM_DeviceRequests", Tries(requests), [&] {
    for (const Request& request : requests) {
      if (request.tune) {
        KSPROPERTY_TUNER_FREQUENCY_S frequency;
        std::memset(&frequency, 0, sizeof frequency);
        frequency.Frequency = request.hz;
        frequency.TuningFlags = KS_TUNER_TUNING_EXACT;
        benchmark::DoNotOptimize(
            SetTunerProperty(*device, KSPROPERTY_TUNER_FREQUENCY, &frequency, sizeof frequency));
      } else {
        KSPROPERTY_TUNER_STATUS_S status;
        std::memset(&status, 0, sizeof status);
        std::uint32_t returned = 0;
        GetTunerProperty(*device, KSPROPERTY_TUNER_STATUS, &status, sizeof status, &returned);
        benchmark::DoNotOptimize(status.SignalStrength);
      }
    }
  });
  Label(state, requests);
}
BENCHMARK(BM_DeviceRequests)->Unit(benchmark::kMicrosecond);

// The calls that a search both ways must make, written out without the component's methods on
// the component's own tuner filter and audio interface: per search its volume read, silencing
// and restoring; per try the tuner queried for its property set, the frequency request, the
// release, the query again, the status read, the release, and one step of the frequency in
// extended precision rounded to hertz. What the component adds to this is its own cost.
class RequiredCalls {
 public:
  RequiredCalls(TDSTVTuner& tuner, long double bottom)
      : filter_(*TDSTVTunerProbe::TunerFilter(tuner)),
        audio_(*TDSTVTunerProbe::Audio(tuner)),
        bottom_(bottom) {}

  void operator()() const {
    Search(true, bottom_);
    Search(false, last_);
  }

 private:
  void Search(bool upward, long double from) const {
    LONG saved = 0;
    audio_.get_Volume(&saved);
    audio_.put_Volume(VolumeLevels[0]);
    long double candidate = upward ? from + 0.1L : from - 0.1L;
    while (candidate > kBandLowMHz && candidate < kBandHighMHz) {
      last_ = candidate;
      Tune(candidate);
      if (Signal() > 0) break;
      candidate = upward ? candidate + 0.1L : candidate - 0.1L;
    }
    audio_.put_Volume(saved);
  }

  void Tune(long double mhz) const {
    ComPtr<IKsPropertySet> propertySet;
    if (Failed(filter_.QueryInterface(TVFM_IID_PPV_ARGS(propertySet)))) return;
    KSPROPERTY_TUNER_FREQUENCY_S request;
    std::memset(&request, 0, sizeof request);
    request.Frequency = static_cast<std::uint32_t>(std::llrint(mhz * 1000000.0L));
    request.TuningFlags = KS_TUNER_TUNING_EXACT;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&request);
    propertySet->Set(PROPSETID_TUNER, KSPROPERTY_TUNER_FREQUENCY, bytes + sizeof(KSPROPERTY),
                     sizeof request - sizeof(KSPROPERTY), &request, sizeof request);
  }

  std::int32_t Signal() const {
    ComPtr<IKsPropertySet> propertySet;
    if (Failed(filter_.QueryInterface(TVFM_IID_PPV_ARGS(propertySet)))) return 0;
    KSPROPERTY_TUNER_STATUS_S status;
    std::memset(&status, 0, sizeof status);
    DWORD returned = 0;
    const HRESULT hr =
        propertySet->Get(PROPSETID_TUNER, KSPROPERTY_TUNER_STATUS, &status,
                         sizeof status - sizeof status.Busy, &status, sizeof status, &returned);
    return Succeeded(hr) ? status.SignalStrength : 0;
  }

  IAMTVTuner& filter_;
  IBasicAudio& audio_;
  long double bottom_;
  mutable long double last_ = 0;
};

void BM_RequiredCalls(benchmark::State& state) {
  PlayingCard session;
  if (!session.playing()) {
    state.SkipWithError("the simulated card does not play");
    return;
  }
  TDSTVTuner& tuner = session.tuner();
  const std::vector<Request> requests = BothWays(tuner).Requests();
  const RequiredCalls required(tuner, tuner.Frequency());
  if (Recorded(required) != requests) {
    state.SkipWithError("the hand-written calls make other requests than the search");
    return;
  }
  CountedLoop(state, "BM_RequiredCalls", Tries(requests), required);
  Label(state, requests);
}
BENCHMARK(BM_RequiredCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
