#pragma once

#include <cstddef>
#include <string>

// Kernel requests as the trace shows them, named as the kernel headers name them.
namespace v4l2 {

// "VIDIOC_S_FREQUENCY"; "ioctl" for a request that the backend does not make.
const char* RequestName(unsigned long request);
// What the request carried and, once it succeeded, what it brought back: "tuner 0, 1664000
// units", "AUDIO_MUTE=1", "tuner 0, signal 65535"; the number of a request without a name.
std::string RequestArgs(unsigned long request, const void* arg, bool succeeded);

// Reports an ioctl that reached the kernel to the call log, under the platform call that made
// it, while the log listens.
void TraceRequest(unsigned long request, const void* arg, int error);
// Reports a read(2) of size bytes that gave result (bytes, or minus the errno) the same way.
void TraceRead(std::size_t size, long result);

}  // namespace v4l2
