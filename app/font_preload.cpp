#include "app/font_preload.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

namespace {

std::thread StartLoading() {
  // One heap for every thread: what the loading frees on its thread is reused by the GUI
  // thread rather than kept in a heap of the loading thread's own.
  mallopt(M_ARENA_MAX, 1);
  return std::thread([] { FcInit(); });
}

}  // namespace

FontPreload::FontPreload() : thread_(StartLoading()) {}

void FontPreload::Wait() {
  if (thread_.joinable()) thread_.join();
}
