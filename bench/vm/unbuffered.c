// Preloaded by scripts/vm-bench into rds-ctl, whose standard output is a pipe there: makes the
// output unbuffered, so that each line reaches the benchmark when the program prints it, not
// when its buffer fills.
#include <stdio.h>

__attribute__((constructor)) static void Unbuffered(void) {
  setvbuf(stdout, NULL, _IONBF, 0);
}
