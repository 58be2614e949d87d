/* Starts a program with the first-frame probe preloaded and STARTUP_T0_NS set to the
 * CLOCK_MONOTONIC time just before its exec, so that the probe measures from the very start.
 *
 *   startup_launch PROBE PROGRAM [ARGS...]
 */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fputs("usage: startup_launch PROBE PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  setenv("LD_PRELOAD", argv[1], 1);
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  char t0[32];
  snprintf(t0, sizeof t0, "%lld", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
  setenv("STARTUP_T0_NS", t0, 1);
  execv(argv[2], argv + 2);
  perror(argv[2]);
  return 127;
}
