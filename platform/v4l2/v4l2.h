#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/v4l2/io.h"
#include "platform/v4l2/nodes.h"

// The Video4Linux2 device source: the cards on this machine as video-input devices, found
// afresh at every enumeration. None present is an empty list.
namespace v4l2 {

// What one enumeration found: the nodes that could not be opened or did not answer, and how
// many cards it listed.
struct Listing {
  std::vector<SkippedNode> skipped;
  std::size_t cards = 0;
};
using ListingObserver = std::function<void(const Listing&)>;

// One line on standard error per node skipped: "tvfm: /dev/radio0: Permission denied".
void WriteSkippedNodes(const Listing& listing);

// Registers the source (platform/devices.h) and returns its handle; the observer hears of
// every enumeration. The io and the roots are for the tests; the program uses the system's.
int RegisterSource(Io& io = SystemIo(), Roots roots = {},
                   ListingObserver observer = WriteSkippedNodes);

// The program's installation of the source, on the system's io and roots; it refuses nothing,
// so it always returns empty.
std::string Install();

}  // namespace v4l2
