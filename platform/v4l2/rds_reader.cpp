#include "platform/v4l2/rds_reader.h"

#include <linux/videodev2.h>

#include <array>

#include "platform/devices/coarse_clock.h"

using namespace platform;

namespace v4l2 {

namespace {

// Five and a half seconds of blocks at RDS's 11.4 groups a second, so that a driver's whole
// backlog comes in one read: vivid keeps five seconds, and makes each read anew from one of its
// two texts, so that only the blocks of one read agree (platform/rds/rds_decoder.h). A longer
// backlog takes another read.
constexpr std::size_t kBlocksPerRead = 256;

}  // namespace

bool HasRds(const CardInfo& card) {
  return card.radio && (card.radio->caps & V4L2_CAP_RDS_CAPTURE);
}

HRESULT ReadRds(Device& device, RdsReport* report) {
  if (device.mode != KSPROPERTY_TUNER_MODE_FM_RADIO || !device.radio.IsOpen()) {
    return E_UNEXPECTED;
  }
  if (!(device.tunerCapability & V4L2_TUNER_CAP_RDS_BLOCK_IO)) return E_NOTIMPL;
  // The first read after a frequency request takes what the driver holds, which may have come
  // from the station before: the decoder gives nothing of it until a block after confirms it.
  if (!device.rds) {
    device.rds = rds::RdsDecoder::Create();
    if (!device.rds) return E_NOTIMPL;       // without libv4l2rds, no RDS
    device.tuneTime = CoarseMonotonicNow();  // no search timed it before the first read
  }
  if (device.rdsRestart) {
    device.rds->Restart(device.tuneTime);
    device.rdsRestart = false;
  }
  std::array<v4l2_rds_data, kBlocksPerRead> blocks;
  for (;;) {
    const long result = device.radio.Read(blocks.data(), sizeof blocks);
    if (result == -EAGAIN || result == 0) break;
    if (result < 0) {
      *report = device.rds->Report();
      return device.Fail(device.radio, static_cast<int>(-result));
    }
    const std::size_t count = static_cast<std::size_t>(result) / sizeof(v4l2_rds_data);
    const auto now = CoarseMonotonicNow();
    for (std::size_t i = 0; i < count; ++i) device.rds->Add(blocks[i], now);
    if (count < blocks.size()) break;
  }
  // The node is empty now: every block after this came after the request. A read that failed
  // leaves the blocks held until one that does not.
  device.rds->HeldEnd();
  *report = device.rds->Report();
  return S_OK;
}

HRESULT ReceptionFlagsOf(const Device& device, ReceptionFlags* flags) {
  if (!device.signal) return S_FALSE;
  *flags = {};
  flags->stereo = (device.rxsubchans & V4L2_TUNER_SUB_STEREO) != 0;
  if (device.tunerCapability & V4L2_TUNER_CAP_RDS) {
    flags->rds = (device.rxsubchans & V4L2_TUNER_SUB_RDS) != 0;
  }
  return S_OK;
}

}  // namespace v4l2
