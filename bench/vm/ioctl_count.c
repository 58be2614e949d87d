// Preloaded by scripts/vm-bench into the processes it times once more, untimed: counts the
// ioctls that the process makes and writes "ioctls=N" to standard error when it exits.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/ioctl.h>

static long count;

int ioctl(int fd, unsigned long request, ...) {
  static int (*real)(int, unsigned long, void*);
  if (!real) real = (int (*)(int, unsigned long, void*))dlsym(RTLD_NEXT, "ioctl");
  va_list args;
  va_start(args, request);
  void* arg = va_arg(args, void*);
  va_end(args);
  ++count;
  return real(fd, request, arg);
}

__attribute__((destructor)) static void Report(void) {
  fprintf(stderr, "ioctls=%ld\n", count);
}
