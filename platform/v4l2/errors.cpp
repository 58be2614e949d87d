#include "platform/v4l2/errors.h"

#include <cerrno>

using namespace platform;

namespace v4l2 {

namespace {

constexpr HRESULT FromWin32(unsigned code) {
  return Code(0x80070000u | code);
}

constexpr HRESULT kBusy = FromWin32(170);         // ERROR_BUSY
constexpr HRESULT kNotSupported = FromWin32(50);  // ERROR_NOT_SUPPORTED
constexpr HRESULT kFileNotFound = FromWin32(2);   // ERROR_FILE_NOT_FOUND
constexpr HRESULT kTimeout = FromWin32(1460);     // ERROR_TIMEOUT

}  // namespace

HRESULT ResultOfErrno(int error) {
  switch (error) {
    case 0:
      return S_OK;
    case EBUSY:
    case EAGAIN:
      return kBusy;
    case ENODEV:
    case ENXIO:
    case EIO:
      return E_DEVICE_GONE;
    case ENOENT:
      return kFileNotFound;
    case EINVAL:
    case ERANGE:
      return E_INVALIDARG;
    case ENOTTY:
    case EOPNOTSUPP:
      return kNotSupported;
    case EACCES:
    case EPERM:
      return E_ACCESSDENIED;
    case ENOMEM:
      return E_OUTOFMEMORY;
    case ETIMEDOUT:
      return kTimeout;
    default:
      return E_FAIL;
  }
}

}  // namespace v4l2
