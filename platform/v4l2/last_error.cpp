#include "platform/v4l2/last_error.h"

#include <cstring>
#include <utility>

#include "platform/v4l2/errors.h"

namespace v4l2 {

platform::HRESULT LastError::Note(const std::string& path, int error) {
  text_ = path + ": " + std::strerror(error);
  return ResultOfErrno(error);
}

std::string LastError::Take() {
  return std::exchange(text_, {});
}

}  // namespace v4l2
