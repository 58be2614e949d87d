/*
 * Drives the tuner through its IKsPropertySet interface: switches it to FM, sends the tuned
 * frequency and reads the signal strength. Each method asks FTVTuner for that interface and fills
 * a zeroed request. SetFMMode alone reports failure, and drops the graph when it does; without a
 * graph the other two send nothing.
 */
#include <cmath>
#include <cstring>

#include "platform/devices/ks_tuner.h"
#include "tuner/tdstvtuner.h"

using namespace platform;

namespace {

// The frequency in hertz: MHz times 1,000,000 in extended precision, then to the nearest
// integer (halves to even); the low 32 bits go to the request.
std::uint32_t Hertz(long double mhz) {
  // 103.4 has no exact binary form, so the product may fall just short of 103,400,000; cutting off
  // the fraction could then lose a hertz.
  const long double product = mhz * 1000000.0L;
  return static_cast<std::uint32_t>(std::llrint(product));
}

// Request must be a plain structure, since its bytes are overwritten; members the caller leaves
// alone go out as zero.
template <typename Request>
Request ZeroFilled() {
  Request request;
  std::memset(&request, 0, sizeof request);
  return request;
}

}  // namespace

// FTVTuner must be set before the call.
bool TDSTVTuner::SetFMMode() {
  auto request = ZeroFilled<KSPROPERTY_TUNER_MODE_S>();
  request.Property.Set = PROPSETID_TUNER;
  request.Property.Id = KSPROPERTY_TUNER_MODE;
  request.Property.Flags = KSPROPERTY_TYPE_SET;
  request.Mode = KSPROPERTY_TUNER_MODE_FM_RADIO;

  ComPtr<IKsPropertySet> propertySet;
  if (Failed(FTVTuner->QueryInterface(TVFM_IID_PPV_ARGS(propertySet)))) {
    // Clears all the graph fields together, so CurrentState never sees a half-set graph; FMoniker
    // stays.
    ReleaseGraph();
    FErrorMessage = "Can not get interface IID_IKSPropertySet.";
    return false;
  }
  // The instance data starts behind the KSPROPERTY header, while the property data is the whole
  // structure.
  auto* bytes = reinterpret_cast<std::uint8_t*>(&request);
  const HRESULT hr =
      propertySet->Set(PROPSETID_TUNER, KSPROPERTY_TUNER_MODE, bytes + sizeof(KSPROPERTY),
                       sizeof request - sizeof(KSPROPERTY), &request, sizeof request);
  if (Failed(hr)) {
    ReleaseGraph();
    FErrorMessage = "Can not set FM mode.";
    return false;
  }
  return true;
}

void TDSTVTuner::ApplyFrequency() {
  if (!FTVTuner) return;
  ComPtr<IKsPropertySet> propertySet;
  if (Failed(FTVTuner->QueryInterface(TVFM_IID_PPV_ARGS(propertySet)))) return;

  auto request = ZeroFilled<KSPROPERTY_TUNER_FREQUENCY_S>();
  request.Frequency = Hertz(FFrequency);
  request.TuningFlags = KS_TUNER_TUNING_EXACT;

  auto* bytes = reinterpret_cast<std::uint8_t*>(&request);
  propertySet->Set(PROPSETID_TUNER, KSPROPERTY_TUNER_FREQUENCY, bytes + sizeof(KSPROPERTY),
                   sizeof request - sizeof(KSPROPERTY), &request, sizeof request);
}

std::int32_t TDSTVTuner::GetSignalStrength() {
  if (!FTVTuner) return 0;
  ComPtr<IKsPropertySet> propertySet;
  if (Failed(FTVTuner->QueryInterface(TVFM_IID_PPV_ARGS(propertySet)))) return 0;

  auto status = ZeroFilled<KSPROPERTY_TUNER_STATUS_S>();
  DWORD returned = 0;
  const HRESULT hr =
      propertySet->Get(PROPSETID_TUNER, KSPROPERTY_TUNER_STATUS, &status,
                       sizeof status - sizeof status.Busy, &status, sizeof status, &returned);
  // A failed read looks like no station, so Seek simply steps on.
  return Succeeded(hr) ? status.SignalStrength : 0;
}
