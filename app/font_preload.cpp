#include "app/font_preload.h"

#include <fontconfig/fontconfig.h>

FontPreload::FontPreload() : thread_([] { FcInit(); }) {}

void FontPreload::Wait() {
  if (thread_.joinable()) thread_.join();
}
