#include "platform/v4l2/sound_card.h"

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

bool IsUnder(const fs::path& path, const fs::path& root) {
  const fs::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

bool IsUsbInterface(const fs::path& device) {
  std::error_code error;
  return fs::exists(device / "bInterfaceNumber", error);
}

bool SameDevice(const fs::path& sound, const fs::path& node) {
  if (sound == node) return true;
  return IsUsbInterface(sound) && IsUsbInterface(node) && sound.parent_path() == node.parent_path();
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
  const std::string nodeParent = ResolveParent(*node);
  if (nodeParent.empty()) return {};
  std::error_code error;
  const fs::path sys = fs::canonical(roots.sys, error);
  if (error) return {};
  const fs::path parent(nodeParent);

  std::optional<unsigned> bestCard;
  unsigned bestPcm = 0;
  const fs::path classDir = sys / "class" / "sound";
  for (fs::directory_iterator it(classDir, error), end; !error && it != end; it.increment(error)) {
    const auto number = NumberAfter(it->path().filename().string(), "card");
    if (!number || (bestCard && *number > *bestCard)) continue;
    std::error_code resolveError;
    const fs::path device = fs::canonical(it->path() / "device", resolveError);
    if (resolveError || !IsUnder(device, sys) || !SameDevice(device, parent)) continue;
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
