#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"

// 12 bytes on 32-bit x86 and 16 on 64-bit: the significand is what counts.
static_assert(std::numeric_limits<long double>::digits == 64,
              "tvfm needs the 80-bit extended long double (64-bit significand)");

// The one object through which tvfm reaches a tuner card: the selected device, the capture
// graph built for it, the interfaces of that graph and the tuned frequency.
class TDSTVTuner {
 public:
  // Between operations the component is in one of the first three; the fourth would mean that
  // the graph fields were left half set.
  enum class State { NoDevice, DeviceWithGraph, DeviceWithoutGraph, Inconsistent };

  // What ErrorMessage holds after the graph's construction found no tuner upstream of the
  // device's capture filter: a webcam, say.
  static constexpr char kNoTunerMessage[] = "Can not get interface IID_IAMTVTuner";

  TDSTVTuner();
  ~TDSTVTuner();
  TDSTVTuner(const TDSTVTuner&) = delete;
  TDSTVTuner& operator=(const TDSTVTuner&) = delete;

  // Device selection and graph construction.
  void SetDevice(platform::IMoniker* moniker);

  // Playback and volume (levels 0 to 16).
  bool Play();
  bool Stop();
  std::int32_t GetVolume();
  void SetVolume(std::int32_t level);

  // Tuning.
  std::int32_t GetSignalStrength();
  void SetFrequency(long double mhz);
  // stopRequested, when given, is asked before each step; when it answers true the search
  // ends there as one that found nothing (the volume is set back as after any search).
  bool Seek(bool upward, const std::function<bool()>& stopRequested = {});

  long double Frequency() const { return FFrequency; }
  const std::string& DeviceName() const { return FDeviceName; }
  const std::string& ErrorMessage() const { return FErrorMessage; }
  platform::IMoniker* Moniker() const { return FMoniker.Get(); }
  // The graph's tuner, for a caller that asks it what the component does not (nullptr without
  // a graph).
  platform::IAMTVTuner* TVTuner() const { return FTVTuner.Get(); }
  State CurrentState() const;

 private:
  friend struct TDSTVTunerProbe;  // tests reach the inner steps through it

  void ReleaseGraph();
  bool BuildGraph();
  void ReadDeviceName();
  bool SetFMMode();
  void ApplyFrequency();
  int GraphFieldsSet() const;
  static std::int32_t LevelOfVolume(platform::LONG volume);

  platform::ComPtr<platform::IGraphBuilder> FGraphBuilder;
  platform::ComPtr<platform::ICaptureGraphBuilder2> FCaptureBuilder;
  platform::ComPtr<platform::IBaseFilter> FCaptureFilter;
  platform::ComPtr<platform::IAMTVTuner> FTVTuner;
  platform::ComPtr<platform::IMediaControl> FMediaControl;
  platform::ComPtr<platform::IBasicAudio> FBasicAudio;
  platform::ComPtr<platform::IMoniker> FMoniker;
  platform::ComPtr<platform::IAMStreamConfig> FStreamConfig;
  std::string FDeviceName;
  std::string FErrorMessage;
  long double FFrequency;
  // The level last read from or written to the device: what GetVolume gives when the device
  // gives no volume it can trust. Before any, a middle level: neither silence nor full volume.
  std::int32_t FLastVolumeLevel = 9;
};
