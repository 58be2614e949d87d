/*
 * Registers simulated cards as video-input devices and finds the card again when a device is
 * bound. RegisterCards reads TVFM_SIM, clears the earlier registration, writes the class key and
 * then adds one device per card, storing the whole description and the card's index in its
 * property bag. CardOfBag later reads those two values back and returns the card they stand for,
 * shared by all who ask with the same pair. UnregisterCards removes the devices and the class, and
 * also serves as cleanup when registration fails halfway.
 */
#include "platform/windows/simcard/cards.h"

#include <dshow.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "platform/com/com_ptr.h"
#include "platform/sim/sim_setting.h"
#include "platform/sim/sim_syntax.h"
#include "platform/windows/simcard/com_object.h"
#include "platform/windows/wide_text.h"

using platform::ComPtr;

namespace simcard {

namespace {

constexpr const wchar_t* kClassKey = L"CLSID\\{5A3C1E27-8B4D-4F61-9D2E-7C40A16B35F8}";
// The registry key of the video-input category's devices, where RegisterFilter puts the instances.
constexpr const wchar_t* kInstancesKey = L"CLSID\\{860BB310-5D01-11D0-BD3B-00A0C911CE86}\\Instance";
// Marks the keys as tvfm's own: InstanceName writes it and UnregisterCards searches for it. Keys
// made under another prefix would not be found for removal.
constexpr const wchar_t* kInstancePrefix = L"tvfm-simcard-";

// A value that is missing or not a string reads as empty text. The text is copied out before
// VariantClear frees the BSTR.
std::wstring ReadText(IPropertyBag* bag, const wchar_t* name) {
  VARIANT value;
  VariantInit(&value);
  std::wstring text;
  if (SUCCEEDED(bag->Read(name, &value, nullptr)) && value.vt == VT_BSTR) {
    text.assign(value.bstrVal, SysStringLen(value.bstrVal));
  }
  VariantClear(&value);
  return text;
}

HRESULT WriteText(IPropertyBag* bag, const wchar_t* name, const std::wstring& text) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  const HRESULT hr = bag->Write(name, &value);
  // The variant still owns the string after Write, so it is freed whether or not the write
  // succeeded.
  VariantClear(&value);
  return hr;
}

// The index with as many digits as the last one has: the registry lists the keys in the order
// of their names, which is then the cards' order, however many there are.
std::wstring InstanceName(std::size_t index, std::size_t count) {
  const std::wstring number = std::to_wstring(index);
  // With 12 cards the last index is 11, so the width is 2 and card 3 becomes tvfm-simcard-03;
  // unpadded, 10 would sort before 2. The index must be below the count, or the padding length
  // could wrap around.
  const std::size_t width = std::to_wstring(count - 1).size();
  return kInstancePrefix + std::wstring(width - number.size(), L'0') + number;
}

HRESULT RegisterClassKey(const wchar_t* modulePath) {
  const std::wstring server = std::wstring(kClassKey) + L"\\InprocServer32";
  const auto set = [](const std::wstring& key, const wchar_t* name, const wchar_t* text) {
    // The size of a REG_SZ value is in bytes and includes the terminating null: "Both" takes (4 +
    // 1) * 2 = 10.
    const DWORD bytes = static_cast<DWORD>((lstrlenW(text) + 1) * sizeof(wchar_t));
    return HRESULT_FROM_WIN32(
        RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, text, bytes));
  };
  // A null name writes the key's default value.
  HRESULT hr = set(kClassKey, nullptr, L"tvfm simulated tuner card");
  if (SUCCEEDED(hr)) hr = set(server, nullptr, modulePath);
  if (SUCCEEDED(hr)) hr = set(server, L"ThreadingModel", L"Both");
  return hr;
}

HRESULT RegisterDevice(IFilterMapper2* mapper, const sim::DeviceConfig& device, std::size_t index,
                       std::size_t count, const std::wstring& cardsText) {
  const std::wstring instance = InstanceName(index, count);
  const std::wstring name =
      device.friendlyName ? std::wstring(device.friendlyName->begin(), device.friendlyName->end())
                          : std::wstring();
  REGFILTER2 filter{};
  filter.dwVersion = 1;
  // Keeps the filter out of automatic graph building; it is used when a program picks the device.
  filter.dwMerit = MERIT_DO_NOT_USE;
  ComPtr<IMoniker> moniker;
  HRESULT hr = mapper->RegisterFilter(CLSID_SimCard, name.c_str(), moniker.Put(),
                                      &CLSID_VideoInputDeviceCategory, instance.c_str(), &filter);
  if (FAILED(hr)) return hr;
  ComPtr<IPropertyBag> bag;
  hr = moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.PutVoid());
  // The bag gets the description of all the cards, not just this one; the index written next
  // selects the card within it.
  if (SUCCEEDED(hr)) hr = WriteText(bag.Get(), kCardsValue, cardsText);
  if (SUCCEEDED(hr)) hr = WriteText(bag.Get(), kIndexValue, std::to_wstring(index));
  if (SUCCEEDED(hr) && !device.friendlyName) {
    // A device without a name: its bag holds no "FriendlyName" at all.
    const std::wstring key = std::wstring(kInstancesKey) + L"\\" + instance;
    // A property bag can write a value but not delete one, hence the direct registry call.
    RegDeleteKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), L"FriendlyName");
  }
  return hr;
}

}  // namespace

std::shared_ptr<sim::Card> CardOfBag(IPropertyBag* bag) {
  // The cards live as long as the module stays loaded, so binding a device again finds its state
  // as it was left. A changed description or another index makes a different key and so a fresh
  // card.
  static std::map<std::pair<std::wstring, std::wstring>, std::shared_ptr<sim::Card>> cards;
  if (!bag) return nullptr;
  const std::wstring text = ReadText(bag, kCardsValue);
  const std::wstring index = ReadText(bag, kIndexValue);
  // This inserts a null entry for a new pair. If parsing then fails, the entry stays null and the
  // next call tries again.
  auto& card = cards[{text, index}];
  if (!card) {
    sim::ParseResult parsed = sim::ParseCards(Utf8FromWide(text));
    const std::size_t at = std::wcstoul(index.c_str(), nullptr, 10);
    // An empty index is refused explicitly, because wcstoul turns it into 0, which would select
    // the first card.
    if (!parsed.error.empty() || index.empty() || at >= parsed.devices.size()) return nullptr;
    card = std::make_shared<sim::Card>(std::move(parsed.devices[at]));
  }
  return card;
}

std::string RegisterCards(const wchar_t* modulePath, HRESULT* result) {
  // The value is read and parsed before the registry is touched, so that a value refused
  // leaves the cards registered before as they were.
  const wchar_t* value = _wgetenv(L"TVFM_SIM");
  sim::Setting setting;
  sim::ParseResult parsed;
  if (value) {
    // Each device's bag keeps the description itself, also one read from a file, so that
    // binding a card later does not depend on the file.
    setting = sim::ReadSetting(Utf8FromWide(value));
    if (!setting.error.empty()) {
      *result = E_INVALIDARG;
      return setting.error;
    }
    parsed = sim::ParseCards(setting.text);
    if (!parsed.error.empty()) {
      *result = E_INVALIDARG;
      return setting.origin + ": " + parsed.error;
    }
  }
  *result = UnregisterCards();
  if (SUCCEEDED(*result)) *result = RegisterClassKey(modulePath);
  if (FAILED(*result)) return "cannot write the registry";
  // Without TVFM_SIM the class stays registered but has no devices, and those of an earlier run
  // are gone.
  if (!value) return {};
  const std::wstring text = WideFromUtf8(setting.text);
  ComPtr<IFilterMapper2> mapper;
  *result = CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                             mapper.PutVoid());
  // The condition also covers a mapper that could not be created: the loop is then skipped and the
  // cleanup below runs.
  for (std::size_t i = 0; SUCCEEDED(*result) && i < parsed.devices.size(); ++i) {
    *result = RegisterDevice(mapper.Get(), parsed.devices[i], i, parsed.devices.size(), text);
  }
  if (SUCCEEDED(*result)) return {};
  // No part of the cards stays registered.
  UnregisterCards();
  return "cannot register the devices";
}

HRESULT UnregisterCards() {
  HKEY instances;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kInstancesKey, 0, KEY_READ | KEY_WRITE, &instances) ==
      ERROR_SUCCESS) {
    // Names are collected first and deleted afterwards, because deleting during the enumeration
    // shifts the indices: with key 0 gone, key 1 becomes key 0 and the next step would pass over
    // it.
    std::vector<std::wstring> ours;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
      // Set anew on each turn, since RegEnumKeyExW replaces it with the length of the name it
      // found.
      DWORD length = 256;
      if (RegEnumKeyExW(instances, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS) {
        break;
      }
      if (std::wstring_view(name).starts_with(kInstancePrefix)) ours.emplace_back(name);
    }
    for (const auto& key : ours) RegDeleteTreeW(instances, key.c_str());
    RegCloseKey(instances);
  }
  const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, kClassKey);
  // A class key that is not there counts as success, so a first registration or a repeated removal
  // does not fail.
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK
                                                                   : HRESULT_FROM_WIN32(status);
}

}  // namespace simcard
