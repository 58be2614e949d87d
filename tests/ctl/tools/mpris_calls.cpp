// Calls of the media controls sent together, for the tests' races: every method named is sent
// on one connection to the session bus before any reply is read, then each reply is printed in
// turn, "Pause: ok" or "Pause: the error's message". Status 1 when one failed.
//   mpris_calls BUS_NAME METHOD...  (methods of org.mpris.MediaPlayer2.Player)
#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: mpris_calls BUS_NAME METHOD...\n", stderr);
    return 2;
  }
  sd_bus* bus = nullptr;
  if (const int opened = sd_bus_open_user(&bus); opened < 0) {
    std::fprintf(stderr, "mpris_calls: no session bus: %s\n", std::strerror(-opened));
    return 1;
  }
  std::vector<std::uint64_t> cookies;
  for (int i = 2; i < argc; ++i) {
    sd_bus_message* call = nullptr;
    std::uint64_t cookie = 0;
    if (sd_bus_message_new_method_call(bus, &call, argv[1], "/org/mpris/MediaPlayer2",
                                       "org.mpris.MediaPlayer2.Player", argv[i]) < 0 ||
        sd_bus_send(bus, call, &cookie) < 0) {
      std::fprintf(stderr, "mpris_calls: %s could not be sent\n", argv[i]);
      return 1;
    }
    sd_bus_message_unref(call);
    cookies.push_back(cookie);
  }
  sd_bus_flush(bus);
  // The replies, in whatever order they come, 20 s at most for each.
  std::map<std::uint64_t, std::string> replies;
  while (replies.size() < cookies.size()) {
    sd_bus_message* message = nullptr;
    const int got = sd_bus_process(bus, &message);
    if (got < 0) {
      std::fprintf(stderr, "mpris_calls: the bus failed: %s\n", std::strerror(-got));
      return 1;
    }
    if (!message) {
      if (got == 0 && sd_bus_wait(bus, 20'000'000) <= 0) {
        std::fprintf(stderr, "mpris_calls: %zu replies missing\n", cookies.size() - replies.size());
        return 1;
      }
      continue;
    }
    std::uint64_t replyTo = 0;
    if (sd_bus_message_get_reply_cookie(message, &replyTo) >= 0) {
      const sd_bus_error* error = sd_bus_message_get_error(message);
      replies[replyTo] = !error ? "ok" : error->message ? error->message : error->name;
    }
    sd_bus_message_unref(message);
  }
  int status = 0;
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    const std::string& reply = replies[cookies[i]];
    std::printf("%s: %s\n", argv[i + 2], reply.c_str());
    if (reply != "ok") status = 1;
  }
  sd_bus_flush_close_unref(bus);
  return status;
}
