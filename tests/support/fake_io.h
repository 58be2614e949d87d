#pragma once

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/v4l2/io.h"

// A fixed-size text field as a driver fills it: zero-padded, and without a terminating zero
// when the text fills the whole field.
inline void CopyField(void* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(size, text.size()));
}

struct FakeControl {
  std::int32_t minimum = 0;
  std::int32_t maximum = 1;
  std::int32_t value = 0;
  int setError = 0;  // VIDIOC_S_CTRL fails so
};

// Device nodes in memory: what each answers to QUERYCAP and, for a receiver, its tuner in
// 62.5 Hz units with stations at every whole MHz, as vivid has them, and its controls.
struct FakeNode {
  std::string card = "card";
  std::string busInfo = "pci:0000:01:00.0";
  std::uint32_t caps = V4L2_CAP_VIDEO_CAPTURE;
  int openError = 0;
  int ioctlError = 0;  // every ioctl fails so: ENODEV for a card that was unplugged
  std::uint32_t capability = V4L2_TUNER_CAP_LOW;
  std::uint32_t low = 64 * 16000;
  std::uint32_t high = 108 * 16000;
  std::uint32_t frequency = 95 * 16000;
  bool priorities = true;
  int recordHolder = -1;  // the descriptor that holds the record priority
  int setFrequencies = 0;
  int opens = 0;
  std::map<std::uint32_t, FakeControl> controls = {};
  // The RDS blocks that arrive, a batch for each read(2) that finds any: the first is what the
  // driver holds when the node is first read; nothing to read once they are taken.
  std::deque<std::deque<v4l2_rds_data>> rds = {};
  int readError = 0;  // read(2) fails so
  int reads = 0;
};

// A receiver with RDS in block I/O mode, as vivid's.
inline FakeNode RdsRadio(FakeNode node) {
  node.caps |= V4L2_CAP_RDS_CAPTURE | V4L2_CAP_READWRITE;
  node.capability |= V4L2_TUNER_CAP_RDS | V4L2_TUNER_CAP_RDS_BLOCK_IO | V4L2_TUNER_CAP_STEREO;
  return node;
}

// A receiver's volume (0 to 100, at 80) and mute controls.
inline std::map<std::uint32_t, FakeControl> AudioControls() {
  return {{V4L2_CID_AUDIO_VOLUME, {0, 100, 80}}, {V4L2_CID_AUDIO_MUTE, {0, 1, 0}}};
}

class FakeIo final : public v4l2::Io {
 public:
  std::map<std::string, FakeNode> nodes;
  // Told of each request as it reaches a node, before the node answers.
  std::function<void(unsigned long request)> onRequest;

  int Open(const std::string& path) override {
    const auto found = nodes.find(path);
    if (found == nodes.end()) return -ENOENT;
    if (found->second.openError) return -found->second.openError;
    open_[next_] = path;
    ++found->second.opens;
    return next_++;
  }
  void Close(int fd) override {
    FakeNode& node = nodes.at(open_.at(fd));
    if (node.recordHolder == fd) node.recordHolder = -1;
    open_.erase(fd);
  }
  int Ioctl(int fd, unsigned long request, void* arg) override;
  // Whole blocks only, as a driver reads them.
  long Read(int fd, void* buffer, std::size_t size) override {
    FakeNode& node = nodes.at(open_.at(fd));
    ++node.reads;
    if (node.ioctlError) return -node.ioctlError;
    if (node.readError) return -node.readError;
    if (node.rds.empty()) return -EAGAIN;
    std::deque<v4l2_rds_data>& batch = node.rds.front();
    std::size_t taken = 0;
    auto* blocks = static_cast<v4l2_rds_data*>(buffer);
    while (taken < size / sizeof(v4l2_rds_data) && !batch.empty()) {
      blocks[taken++] = batch.front();
      batch.pop_front();
    }
    if (batch.empty()) node.rds.pop_front();
    return static_cast<long>(taken * sizeof(v4l2_rds_data));
  }

  std::size_t OpenCount() const { return open_.size(); }
  // How many requests of this kind reached the nodes.
  std::size_t Count(unsigned long request) const {
    return static_cast<std::size_t>(std::count(requests_.begin(), requests_.end(), request));
  }

 private:
  std::map<int, std::string> open_;
  int next_ = 3;
  std::vector<unsigned long> requests_;
};

inline int FakeIo::Ioctl(int fd, unsigned long request, void* arg) {
  FakeNode& node = nodes.at(open_.at(fd));
  requests_.push_back(request);
  if (onRequest) onRequest(request);
  if (node.ioctlError) return node.ioctlError;
  const bool radio = node.caps & V4L2_CAP_TUNER;
  switch (request) {
    case VIDIOC_QUERYCAP: {
      auto* cap = static_cast<v4l2_capability*>(arg);
      CopyField(cap->card, sizeof cap->card, node.card);
      CopyField(cap->bus_info, sizeof cap->bus_info, node.busInfo);
      cap->capabilities = node.caps | V4L2_CAP_DEVICE_CAPS | V4L2_CAP_RADIO | V4L2_CAP_TUNER;
      cap->device_caps = node.caps;
      return 0;
    }
    case VIDIOC_S_PRIORITY: {
      if (!node.priorities) return ENOTTY;
      if (node.recordHolder >= 0 && node.recordHolder != fd) return EBUSY;
      if (*static_cast<v4l2_priority*>(arg) != V4L2_PRIORITY_RECORD) {
        if (node.recordHolder == fd) node.recordHolder = -1;
        return 0;
      }
      node.recordHolder = fd;
      return 0;
    }
    case VIDIOC_G_TUNER: {
      if (!radio) return EINVAL;
      auto* tuner = static_cast<v4l2_tuner*>(arg);
      tuner->type = V4L2_TUNER_RADIO;
      tuner->capability = node.capability;
      tuner->rangelow = node.low;
      tuner->rangehigh = node.high;
      const std::uint32_t unitsPerMHz = node.capability & V4L2_TUNER_CAP_LOW ? 16000 : 16;
      const std::uint32_t offset = node.frequency % unitsPerMHz;
      tuner->signal = offset == 0 ? 65535 : 0;
      tuner->rxsubchans = V4L2_TUNER_SUB_MONO;
      if (offset == 0 && (node.capability & V4L2_TUNER_CAP_STEREO)) {
        tuner->rxsubchans |= V4L2_TUNER_SUB_STEREO;
      }
      if (offset == 0 && (node.capability & V4L2_TUNER_CAP_RDS)) {
        tuner->rxsubchans |= V4L2_TUNER_SUB_RDS;
      }
      return 0;
    }
    case VIDIOC_S_FREQUENCY: {
      auto* frequency = static_cast<v4l2_frequency*>(arg);
      if (!radio || frequency->type != V4L2_TUNER_RADIO) return EINVAL;
      // Like the drivers: clamped into range.
      node.frequency = std::min(std::max(frequency->frequency, node.low), node.high);
      ++node.setFrequencies;
      return 0;
    }
    case VIDIOC_G_FREQUENCY: {
      auto* frequency = static_cast<v4l2_frequency*>(arg);
      if (!radio || frequency->tuner != 0) return EINVAL;
      frequency->type = V4L2_TUNER_RADIO;
      frequency->frequency = node.frequency;
      return 0;
    }
    case VIDIOC_QUERYCTRL: {
      auto* query = static_cast<v4l2_queryctrl*>(arg);
      const auto found = node.controls.find(query->id);
      if (found == node.controls.end()) return EINVAL;
      query->minimum = found->second.minimum;
      query->maximum = found->second.maximum;
      return 0;
    }
    case VIDIOC_G_CTRL:
    case VIDIOC_S_CTRL: {
      auto* control = static_cast<v4l2_control*>(arg);
      const auto found = node.controls.find(control->id);
      if (found == node.controls.end()) return EINVAL;
      if (request == VIDIOC_G_CTRL) {
        control->value = found->second.value;
        return 0;
      }
      if (found->second.setError) return found->second.setError;
      found->second.value = control->value;
      return 0;
    }
    default:
      return ENOTTY;
  }
}
