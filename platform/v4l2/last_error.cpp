/*
 * Words a failed call as path and system message, notes it, and returns its result code.
 */
#include "platform/v4l2/last_error.h"

#include <cstring>

#include "platform/v4l2/errors.h"

namespace v4l2 {

platform::HRESULT LastError::Note(const std::string& path, int error) {
  Note(path + ": " + std::strerror(error));
  return ResultOfErrno(error);
}

}  // namespace v4l2
