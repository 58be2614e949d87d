// The desktop's media controls over sd-bus: tvfm-ctl owns org.mpris.MediaPlayer2.tvfm on the
// session bus for as long as a playing run waits.
#include <sys/stat.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "ctl/mpris/mpris_objects.h"

namespace ctl {

namespace {

constexpr char kBusName[] = "org.mpris.MediaPlayer2.tvfm";

struct BusClose {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using BusPtr = std::unique_ptr<sd_bus, BusClose>;

// Whether there may be a session bus, where sd_bus_open_user looks for one: without one the run
// offers no controls, and needs neither libsystemd nor a line about it.
bool SessionBusMayExist() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
    return true;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string socket =
      (runtime && *runtime ? std::string(runtime) : "/run/user/" + std::to_string(getuid())) +
      "/bus";
  struct stat status {};
  return stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The name, or where another tvfm-ctl holds it, the name of this instance, as media players
// that run more than once do.
bool RequestName(sd_bus* bus) {
  if (sd_bus_request_name(bus, kBusName, 0) >= 0) return true;
  const std::string instance = std::string(kBusName) + ".instance" + std::to_string(getpid());
  return sd_bus_request_name(bus, instance.c_str(), 0) >= 0;
}

class MprisControls final : public MediaControls {
 public:
  explicit MprisControls(Session& session) : player_(session) {}

  bool Open() {
    sd_bus* bus = nullptr;
    if (!SessionBusMayExist() || sd_bus_open_user(&bus) < 0) return false;
    bus_.reset(bus);
    player_.bus = bus;
    return mpris::AddObjects(bus, player_) >= 0 && RequestName(bus);
  }

  Asked Serve(std::chrono::milliseconds timeout) override {
    if (!bus_) {
      std::this_thread::sleep_for(timeout);
      return Asked::Nothing;
    }
    // A signal ends the wait early (EINTR), which the run then looks at.
    sd_bus_wait(bus_.get(), std::chrono::microseconds(timeout).count());
    const bool wasPlaying = Playing();
    for (;;) {
      const int processed = sd_bus_process(bus_.get(), nullptr);
      if (processed < 0) {
        // The session bus went away: the radio plays on without its controls.
        player_.bus = nullptr;
        bus_.reset();
        break;
      }
      // Each Pause or Play that changed the graph is seen by the wait before the next request:
      // a Pause and a Play sent together stop the graph and run it again, and a recording must
      // give its sink to the graph that runs anew.
      if (player_.asked != Asked::Nothing || processed == 0 || Playing() != wasPlaying) break;
    }
    if (player_.asked == Asked::Nothing) mpris::FollowStation(player_);
    return player_.asked;
  }

  bool Playing() const override { return player_.actions.Playing(); }

 private:
  // Declared first, so that the bus, whose handlers use it, is closed before it goes.
  mpris::Player player_;
  BusPtr bus_;
};

}  // namespace

std::unique_ptr<MediaControls> OfferMediaControls(Session& session) {
  auto controls = std::make_unique<MprisControls>(session);
  if (!controls->Open()) return nullptr;
  return controls;
}

}  // namespace ctl
