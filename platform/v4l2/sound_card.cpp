#include "platform/v4l2/sound_card.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace v4l2 {

namespace fs = std::filesystem;

namespace {

// The digits after prefix when name is exactly prefix and digits.
std::optional<unsigned> NumberAfter(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return {};
  unsigned number = 0;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || number > 100000) return {};
    number = number * 10 + static_cast<unsigned>(name[i] - '0');
  }
  return number;
}

// A directory as the system knows it, whatever path leads there. Comparing two takes a stat
// each, where resolving their paths takes a readlink for every component.
struct DirectoryId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const DirectoryId&) const = default;
};

std::optional<DirectoryId> IdOf(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
  return DirectoryId{status.st_dev, status.st_ino};
}

bool IsUsbInterface(const std::string& device) {
  struct stat status;
  return ::stat((device + "/bInterfaceNumber").c_str(), &status) == 0;
}

// The same device, or two interfaces of one USB device. The system resolves "X/.." from where
// X leads, so that it is the real parent of a linked device's directory.
bool SameDevice(const std::string& sound, DirectoryId soundId, const std::string& node,
                DirectoryId nodeId) {
  if (soundId == nodeId) return true;
  if (!IsUsbInterface(sound) || !IsUsbInterface(node)) return false;
  const auto soundParent = IdOf(sound + "/..");
  const auto nodeParent = IdOf(node + "/..");
  return soundParent && nodeParent && *soundParent == *nodeParent;
}

// The sysfs device of the node, resolved or as its entry's link; empty where it has none.
std::string DeviceOf(const NodeInfo& node) {
  if (!node.parent.empty()) return node.parent;
  return node.sysEntry.empty() ? std::string() : node.sysEntry + "/device";
}

// The first capture PCM of sound card number, as sysfs lists it under the card: pcmC<N>D<D>c.
std::optional<unsigned> FirstCapturePcm(const fs::path& cardEntry, unsigned number) {
  const std::string prefix = "pcmC" + std::to_string(number) + "D";
  std::optional<unsigned> first;
  std::error_code error;
  for (fs::directory_iterator it(cardEntry, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.size() < 2 || name.back() != 'c') continue;
    name.pop_back();
    if (const auto pcm = NumberAfter(name, prefix); pcm && (!first || *pcm < *first)) first = pcm;
  }
  return first;
}

}  // namespace

std::string FindSoundCapture(const Roots& roots, const CardInfo& card) {
  const NodeInfo* node = card.video ? &*card.video : card.radio ? &*card.radio : nullptr;
  if (!node) return {};
  const std::string nodeDevice = DeviceOf(*node);
  const auto nodeId = nodeDevice.empty() ? std::nullopt : IdOf(nodeDevice);
  if (!nodeId) return {};

  std::optional<unsigned> bestCard;
  unsigned bestPcm = 0;
  std::error_code error;
  const fs::path classDir = fs::path(roots.sys) / "class" / "sound";
  for (fs::directory_iterator it(classDir, error), end; !error && it != end; it.increment(error)) {
    const auto number = NumberAfter(it->path().filename().string(), "card");
    if (!number || (bestCard && *number > *bestCard)) continue;
    const std::string device = (it->path() / "device").string();
    const auto deviceId = IdOf(device);
    if (!deviceId || !SameDevice(device, *deviceId, nodeDevice, *nodeId)) continue;
    if (const auto pcm = FirstCapturePcm(it->path(), *number)) {
      bestCard = number;
      bestPcm = *pcm;
    }
  }
  if (!bestCard) return {};
  return "hw:" + std::to_string(*bestCard) + "," + std::to_string(bestPcm);
}

SoundRoute ChooseRoute(const std::function<std::string()>& cardCapture) {
  SoundRoute route;
  const char* capture = std::getenv("TVFM_ALSA_CAPTURE");
  route.capture = capture ? std::string(capture) : cardCapture();
  const char* playback = std::getenv("TVFM_ALSA_PLAYBACK");
  route.playback = playback && *playback ? std::string(playback) : std::string("default");
  return route;
}

}  // namespace v4l2
