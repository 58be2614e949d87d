#include <string>
#include <unordered_map>

#include "platform/com/com.h"
#include "platform/com/variant.h"
#include "tuner/device_list.h"
#include "tuner/text.h"

using namespace platform;

namespace {

// The name to list a device under: its own name, or "name-N" with the first N from 1 up that
// the list does not hold yet. Every candidate comes from the device's own name. The list only
// grows, so for one name (letter case ignored) the first free N never moves back: each search
// starts where the last one for that name ended.
std::string UniqueName(const TStrings& list, const std::string& name,
                       std::unordered_map<std::string, long>& firstUntried) {
  if (list.IndexOf(name) < 0) return name;
  for (long& n = firstUntried.try_emplace(FoldCase(name), 1).first->second;; ++n) {
    std::string candidate = name + "-" + std::to_string(n);
    if (list.IndexOf(candidate) < 0) return candidate;
  }
}

}  // namespace

void EnumerateTuners(TStrings& list) {
  ComPtr<ICreateDevEnum> deviceEnum;
  CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER,
                   TVFM_IID_PPV_ARGS(deviceEnum));
  if (!deviceEnum) return;

  ComPtr<IEnumMoniker> classEnum;
  deviceEnum->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, classEnum.Put(), 0);
  if (!classEnum) return;

  ComPtr<IMoniker> moniker;
  ComPtr<IPropertyBag> bag;
  VARIANT name;  // one variant for the whole enumeration, never emptied between devices
  VariantInit(&name);
  std::unordered_map<std::string, long> firstUntried;
  while (classEnum->Next(1, moniker.Put(), nullptr) == S_OK) {
    moniker->BindToStorage(nullptr, nullptr, TVFM_IID_PPV_ARGS(bag));
    const bool nameRead = bag && Succeeded(bag->Read(TVFM_WIDE("FriendlyName"), &name, nullptr)) &&
                          name.vt == VT_BSTR && !VariantText(name).empty();
    // A device without a readable name stays choosable, under a name of its own rather than
    // the one that the previous device left in the variant.
    const std::string text = UniqueName(
        list, nameRead ? NarrowFromWide(VariantText(name)) : kUnnamedDevice, firstUntried);
    list.AddObject(text, new TDeviceEntry{moniker});
  }
  VariantClear(&name);
}
