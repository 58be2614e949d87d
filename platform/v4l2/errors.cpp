/*
 * Sorts the errno values of device calls into the result codes that callers act on; several values
 * share a code.
 */
#include "platform/v4l2/errors.h"

#include <cerrno>

using namespace platform;

namespace v4l2 {

HRESULT ResultOfErrno(int error) {
  switch (error) {
    case 0:
      return S_OK;
    case EBUSY:
    case EAGAIN:
      return E_BUSY;
    // An I/O error counts as a lost device, just as a missing one does.
    case ENODEV:
    case ENXIO:
    case EIO:
      return E_DEVICE_GONE;
    case ENOENT:
      return E_FILE_NOT_FOUND;
    case EINVAL:
    case ERANGE:
      return E_INVALIDARG;
    case ENOTTY:
    case EOPNOTSUPP:
      return E_NOT_SUPPORTED;
    case EACCES:
    case EPERM:
      return E_ACCESSDENIED;
    case ENOMEM:
      return E_OUTOFMEMORY;
    case ETIMEDOUT:
      return E_TIMEOUT;
    default:
      return E_FAIL;
  }
}

}  // namespace v4l2
