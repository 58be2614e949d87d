#pragma once

#include <thread>

// Loads fontconfig's configuration and font cache on a thread of its own while the GUI thread
// starts: the first text that Qt lays out then finds them ready instead of loading them itself.
class FontPreload {
 public:
  FontPreload();
  ~FontPreload() { Wait(); }
  FontPreload(const FontPreload&) = delete;
  FontPreload& operator=(const FontPreload&) = delete;

  // Before the first font is used: the loading is done.
  void Wait();

 private:
  std::thread thread_;
};
