#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/devices/device_failures.h"
#include "platform/graph/dshow.h"

namespace platform {

// A device as its moniker shows it, the same for every backend.
struct MonikerDevice {
  // nullopt: the property bag holds no "FriendlyName".
  std::optional<std::u16string> friendlyName;
  bool bagOpens = true;  // false: BindToStorage fails
  // Makes the device's capture filter as BindToObject gives it; *object is already nullptr.
  std::function<HRESULT(REFIID iid, void** object)> bindCaptureFilter;
  // The device's failures (IDeviceError); a device without a record leaves it empty and its
  // moniker does not offer IDeviceError.
  std::shared_ptr<DeviceFailures> failures;
  DeviceDetails details;  // IDeviceDetails
  // Leaves the bound device's receiver sounding after the graph's release (IKeepPlaying);
  // empty for a device that cannot, whose moniker then does not offer IKeepPlaying.
  std::function<HRESULT()> keepPlaying;
  // The device's sound as a stream (ICardSound); empty for a device whose sound the program
  // never receives, whose moniker then does not offer ICardSound.
  std::function<HRESULT(SoundFormat* format)> soundFormat;
  std::function<HRESULT(ISoundSink* sink)> soundSink;
  // Reads what the bound device's receiver decoded of RDS (IRdsReceiver); empty for a device
  // without RDS, whose moniker then does not offer IRdsReceiver.
  std::function<HRESULT(RdsReport*)> readRds;
  // The flags of the latest signal reading (IReceptionFlags); empty where the device tells none.
  std::function<HRESULT(ReceptionFlags*)> receptionFlags;
};

// The moniker of a device: its property bag holds the friendly name, it binds to the capture
// filter, it gives the device's details and, where the device keeps one, its last error.
ComPtr<IMoniker> MakeDeviceMoniker(MonikerDevice device);

}  // namespace platform
