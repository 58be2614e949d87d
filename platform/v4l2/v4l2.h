#pragma once

#include <string>

#include "platform/v4l2/io.h"
#include "platform/v4l2/nodes.h"

// The Video4Linux2 device source: the cards on this machine as video-input devices, found
// afresh at every enumeration. None present is an empty list.
namespace v4l2 {

// Registers the source (platform/devices/devices.h) and returns its handle. A node that does not
// open or answer is reported as a device that could not be listed. The io and the roots are for the
// tests; the program uses the system's.
int RegisterSource(Io& io = SystemIo(), Roots roots = {});

// The program's installation of the source, on the system's io and roots. Returns empty, or
// the message for a TVFM_V4L2_SETTLE_MS it refuses, before any device is touched.
std::string Install();

}  // namespace v4l2
