#pragma once

#include <exception>

// Runs the window's event handlers. An exception that escapes a handler is handed to the
// report, and the event loop goes on; a handler that runs inside another (the slider's, from
// Play) lets it go on to the outer one, which then ends there.
class HandlerGuard {
 public:
  template <typename Handler, typename Report>
  void Run(const Handler& handler, const Report& report) {
    if (running_ > 0) {
      handler();
      return;
    }
    std::exception_ptr escaped;
    ++running_;
    try {
      handler();
    } catch (...) {
      escaped = std::current_exception();
    }
    --running_;
    if (escaped) report(escaped);
  }

 private:
  int running_ = 0;
};
