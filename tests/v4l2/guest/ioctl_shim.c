// Preloaded into tvfm-ctl in the virtual machine: makes one kind of ioctl fail with EIO, as a
// card that fails would, so that the guest suite can see what the program then reports.
//
// TVFM_FAIL_IOCTL=REQUEST[,CONTROL]:N fails the N-th such call (0: every one), where REQUEST
// is VIDIOC_S_FREQUENCY, VIDIOC_G_TUNER or VIDIOC_S_CTRL, and CONTROL, for VIDIOC_S_CTRL,
// AUDIO_VOLUME or AUDIO_MUTE.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <linux/videodev2.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>

static const struct {
  const char* name;
  unsigned long request;
} kRequests[] = {
    {"VIDIOC_S_FREQUENCY", VIDIOC_S_FREQUENCY},
    {"VIDIOC_G_TUNER", VIDIOC_G_TUNER},
    {"VIDIOC_S_CTRL", VIDIOC_S_CTRL},
};

static const struct {
  const char* name;
  unsigned int id;
} kControls[] = {
    {"AUDIO_VOLUME", V4L2_CID_AUDIO_VOLUME},
    {"AUDIO_MUTE", V4L2_CID_AUDIO_MUTE},
};

struct Failure {
  int read;
  unsigned long request;
  unsigned int control;  // 0: any
  long nth;              // 0: every call
  long seen;
};

static void ReadFailure(struct Failure* failure) {
  failure->read = 1;
  const char* text = getenv("TVFM_FAIL_IOCTL");
  if (!text) return;
  const char* colon = strchr(text, ':');
  const char* comma = strchr(text, ',');
  const size_t nameLength = (size_t)((comma && (!colon || comma < colon) ? comma : colon) - text);
  if (!colon) return;
  for (size_t i = 0; i < sizeof kRequests / sizeof kRequests[0]; ++i) {
    if (strlen(kRequests[i].name) == nameLength && !strncmp(text, kRequests[i].name, nameLength)) {
      failure->request = kRequests[i].request;
    }
  }
  if (comma && comma < colon) {
    for (size_t i = 0; i < sizeof kControls / sizeof kControls[0]; ++i) {
      const size_t length = (size_t)(colon - comma - 1);
      if (strlen(kControls[i].name) == length && !strncmp(comma + 1, kControls[i].name, length)) {
        failure->control = kControls[i].id;
      }
    }
  }
  failure->nth = strtol(colon + 1, NULL, 10);
}

int ioctl(int fd, unsigned long request, ...) {
  static struct Failure failure;
  static int (*next)(int, unsigned long, ...);
  if (!next) next = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
  if (!failure.read) ReadFailure(&failure);
  va_list args;
  va_start(args, request);
  void* argument = va_arg(args, void*);
  va_end(args);
  if (failure.request && request == failure.request &&
      (!failure.control || ((struct v4l2_control*)argument)->id == failure.control)) {
    ++failure.seen;
    if (failure.nth == 0 || failure.seen == failure.nth) {
      errno = EIO;
      return -1;
    }
  }
  return next(fd, request, argument);
}
