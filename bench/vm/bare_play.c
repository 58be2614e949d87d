// The least that tvfm-ctl's play asks of a card, as a bare process for scripts/vm-bench: open
// the capture and radio nodes, query the capture node, claim the receiver and read its tuner
// (FM mode), tune 103.4 MHz, read the volume control and unmute; with a file of frequencies
// (the tuner's units, one a line), then the scan's frequency request and status read for each.
// Prints nothing; fails with the request that failed.
//
//   vm_bare_play VIDEO RADIO [UNITS_FILE]
#include <fcntl.h>
#include <linux/videodev2.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

static int Request(int fd, unsigned long request, void* arg, const char* name) {
  if (ioctl(fd, request, arg) == 0) return 1;
  perror(name);
  return 0;
}

static int Tune(int radio, unsigned int units) {
  struct v4l2_frequency frequency;
  memset(&frequency, 0, sizeof frequency);
  frequency.type = V4L2_TUNER_RADIO;
  frequency.frequency = units;
  return Request(radio, VIDIOC_S_FREQUENCY, &frequency, "VIDIOC_S_FREQUENCY");
}

static int ReadTuner(int radio) {
  struct v4l2_tuner tuner;
  memset(&tuner, 0, sizeof tuner);
  return Request(radio, VIDIOC_G_TUNER, &tuner, "VIDIOC_G_TUNER");
}

static int Scan(int radio, const char* path) {
  FILE* file = fopen(path, "r");
  if (!file) {
    perror(path);
    return 0;
  }
  unsigned int units = 0;
  int ok = 1;
  while (ok && fscanf(file, "%u", &units) == 1) ok = Tune(radio, units) && ReadTuner(radio);
  fclose(file);
  return ok;
}

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    fprintf(stderr, "usage: vm_bare_play VIDEO RADIO [UNITS_FILE]\n");
    return 2;
  }
  const int video = open(argv[1], O_RDWR | O_NONBLOCK | O_CLOEXEC);
  const int radio = open(argv[2], O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (video < 0 || radio < 0) {
    perror("open");
    return 1;
  }
  struct v4l2_capability cap;
  memset(&cap, 0, sizeof cap);
  enum v4l2_priority priority = V4L2_PRIORITY_RECORD;
  struct v4l2_control volume = {.id = V4L2_CID_AUDIO_VOLUME};
  struct v4l2_control mute = {.id = V4L2_CID_AUDIO_MUTE, .value = 0};
  const int ok = Request(video, VIDIOC_QUERYCAP, &cap, "VIDIOC_QUERYCAP") &&
                 Request(radio, VIDIOC_S_PRIORITY, &priority, "VIDIOC_S_PRIORITY") &&
                 ReadTuner(radio) && Tune(radio, 1654400) &&  // 103.4 MHz in 62.5 Hz
                 Request(radio, VIDIOC_G_CTRL, &volume, "VIDIOC_G_CTRL") &&
                 Request(radio, VIDIOC_S_CTRL, &mute, "VIDIOC_S_CTRL") &&
                 (argc < 4 || Scan(radio, argv[3]));
  close(radio);
  close(video);
  return ok ? 0 : 1;
}
