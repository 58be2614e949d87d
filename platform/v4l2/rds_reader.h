#pragma once

#include "platform/graph/dshow.h"
#include "platform/v4l2/device.h"

// RDS from a receiver that reads it in block I/O mode (read(2) of struct v4l2_rds_data on the
// radio node), and the flags of its signal reading.
namespace v4l2 {

// Whether the card's radio node gives RDS: the node reads RDS blocks.
bool HasRds(const CardInfo& card);

// Reads the blocks there are, without waiting, into the decoder (restarted first when a
// frequency was requested since), and gives what it holds complete. E_UNEXPECTED outside FM
// mode; E_NOTIMPL when the receiver has no RDS in block I/O mode; a failed read is noted.
platform::HRESULT ReadRds(Device& device, platform::RdsReport* report);

// Stereo and, on a receiver with RDS, RDS, from the latest signal reading (rxsubchans): S_FALSE
// when there was none since the latest frequency request.
platform::HRESULT ReceptionFlagsOf(const Device& device, platform::ReceptionFlags* flags);

}  // namespace v4l2
