/*
 * Implements the system device enumerator over the sources that backends register.
 * CreateClassEnumerator asks the sources in turn for their monikers of a category and hands the
 * combined list to a MonikerEnumerator, which gives them out through Next. The sources and the
 * reports of unlisted devices are process-wide lists. A new enumeration empties the reports first,
 * so what UnlistedDevices returns has to be read or copied before the next one.
 */
#include <algorithm>
#include <utility>

#include "platform/com/builtin_classes.h"
#include "platform/com/object.h"
#include "platform/devices/devices.h"
#include "platform/text/diagnostic_line.h"

namespace platform {

namespace {

struct RegisteredSource {
  int handle;
  DeviceSource source;
};

// A local static is built on first use, so a source can register during static initialization of
// another file.
std::vector<RegisteredSource>& Sources() {
  static std::vector<RegisteredSource> sources;
  return sources;
}

std::vector<UnlistedDevice>& Unlisted() {
  static std::vector<UnlistedDevice> unlisted;
  return unlisted;
}

class MonikerEnumerator final : public ComObject<IEnumMoniker> {
 public:
  explicit MonikerEnumerator(std::vector<ComPtr<IMoniker>> monikers)
      : monikers_(std::move(monikers)) {}

  HRESULT Next(ULONG count, IMoniker** monikers, ULONG* fetched) override {
    return Traced(
        "IEnumMoniker", "Next", [&] { return std::to_string(count); },
        [&] {
          // Without fetched, a caller asking for several could not tell how many it got, so it may
          // be null only for a count of 1.
          if (!monikers || (count != 1 && !fetched)) return E_POINTER;
          ULONG given = 0;
          // With 3 monikers and a count of 2, the calls give 2 with S_OK, then 1 with S_FALSE,
          // then 0 with S_FALSE. Each pointer given carries a reference that the caller must
          // release.
          while (given < count && next_ < monikers_.size()) {
            monikers[given] = monikers_[next_++].Get();
            monikers[given++]->AddRef();
          }
          if (fetched) *fetched = given;
          return given == count ? S_OK : S_FALSE;
        });
  }

 private:
  std::vector<ComPtr<IMoniker>> monikers_;
  std::size_t next_ = 0;
};

class SystemDeviceEnum final : public ComObject<ICreateDevEnum> {
 public:
  HRESULT CreateClassEnumerator(REFCLSID category, IEnumMoniker** enumerator,
                                DWORD flags) override {
    return Traced(
        "ICreateDevEnum", "CreateClassEnumerator",
        [&] { return NameOf(category) + ", " + std::to_string(flags); },
        [&] {
          if (!enumerator) return E_POINTER;
          *enumerator = nullptr;
          std::vector<ComPtr<IMoniker>> monikers;
          // Must come before the loop, since the sources report while they list.
          Unlisted().clear();
          for (const RegisteredSource& registered : Sources()) {
            for (auto& moniker : registered.source(category)) {
              monikers.push_back(std::move(moniker));
            }
          }
          // S_FALSE is a success code, yet the enumerator is nullptr: callers must test for S_OK
          // or the pointer.
          if (monikers.empty()) return S_FALSE;
          *enumerator = MakeObject<MonikerEnumerator>(std::move(monikers)).Detach();
          return S_OK;
        });
  }
};

}  // namespace

int RegisterDeviceSource(DeviceSource source) {
  static int last_handle = 0;
  // Handles start at 1 and are not reused after a source is removed.
  Sources().push_back({++last_handle, std::move(source)});
  return last_handle;
}

void ReportUnlistedDevice(UnlistedDevice device) {
  WriteDiagnosticLine(device.device + ": " + device.reason);
  Unlisted().push_back(std::move(device));
}

const std::vector<UnlistedDevice>& UnlistedDevices() {
  return Unlisted();
}

// An unknown handle removes nothing, and the remaining sources keep their order.
void UnregisterDeviceSource(int handle) {
  auto& sources = Sources();
  sources.erase(std::remove_if(sources.begin(), sources.end(),
                               [&](const RegisteredSource& s) { return s.handle == handle; }),
                sources.end());
}

HRESULT CreateSystemDeviceEnum(REFIID iid, void** object) {
  auto enumerator = MakeObject<SystemDeviceEnum>();
  CallLog::Quiet quiet;
  return enumerator->QueryInterface(iid, object);
}

}  // namespace platform
