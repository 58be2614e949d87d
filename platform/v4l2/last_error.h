#pragma once

#include <string>

#include "platform/hresult.h"

namespace v4l2 {

// What last went wrong on a card's nodes, in the system's words: "/dev/radio0: Device or
// resource busy". The card's moniker keeps it, so that it outlives the graph in which it
// happened.
class LastError {
 public:
  // Notes that a call on the node at path failed with error; gives the call's result code.
  platform::HRESULT Note(const std::string& path, int error);
  // The text, which it clears, as COM's error information is cleared when it is fetched: a
  // caller takes it before an operation and again after a failure, to get that failure's.
  std::string Take();

 private:
  std::string text_;
};

}  // namespace v4l2
