#include "ctl/mpris/mpris_objects.h"

#include <string>

#include "ctl/mpris/bus_text.h"
#include "ctl/output/report.h"

namespace ctl::mpris {

namespace {

using Result = MediaActions::Result;

// Valid because AddObjects registers a Player* and every table entry has offset 0: sd-bus adds an
// entry's offset to userdata, so another value would break this cast.
Player& Of(void* userdata) {
  return *static_cast<Player*>(userdata);
}

// The player's properties that a change of station, state or volume moves.
void Announce(Player& player, const char* property) {
  // bus is null once the connection is lost. Only the property's name is given, as sd-bus calls
  // its getter for the new value; nullptr ends the list of names.
  if (player.bus) {
    sd_bus_emit_properties_changed(player.bus, kObjectPath, kPlayerInterface, property, nullptr);
  }
}

// The answer to a request that an action served: success, or an error that says why; a failed
// device also ends the wait.
int Answer(Player& player, Result result, sd_bus_error* error) {
  switch (result) {
    case Result::Done:
      return 0;
    case Result::Failed:
      player.asked = MediaControls::Asked::Failed;
      break;
    case Result::Refused:
    case Result::Halted:
      break;
  }
  return sd_bus_error_set(error, SD_BUS_ERROR_FAILED, BusText(player.actions.Reason()).c_str());
}

// Sends the empty success reply only when nothing failed; a negative value goes back to sd-bus,
// which answers the caller with the error already filled in.
int Reply(sd_bus_message* message, int answered) {
  return answered < 0 ? answered : sd_bus_reply_method_return(message, "");
}

// Next and Previous: the station changes, or the search ends where it ends.
int SeekAndAnnounce(sd_bus_message* message, void* userdata, sd_bus_error* error, bool upward) {
  Player& player = Of(userdata);
  const Result result = player.actions.Seek(upward);
  // Sent whatever the result, as a search that failed or was halted may still have moved the
  // frequency. The getter then reads where the tuner stands.
  Announce(player, "Metadata");
  return Reply(message, Answer(player, result, error));
}

int PlayOrPause(sd_bus_message* message, void* userdata, sd_bus_error* error, bool play) {
  Player& player = Of(userdata);
  // Play on a running graph also gives Done, so the result alone does not tell of a change;
  // comparing the state before and after keeps needless signals off the bus.
  const bool was = player.actions.Playing();
  const Result result = play ? player.actions.Play() : player.actions.Pause();
  if (player.actions.Playing() != was) {
    Announce(player, "PlaybackStatus");
    Announce(player, "Volume");  // Play sets the slider to the level that it reads
  }
  return Reply(message, Answer(player, result, error));
}

int Next(sd_bus_message* message, void* userdata, sd_bus_error* error) {
  return SeekAndAnnounce(message, userdata, error, true);
}
int Previous(sd_bus_message* message, void* userdata, sd_bus_error* error) {
  return SeekAndAnnounce(message, userdata, error, false);
}
int Play(sd_bus_message* message, void* userdata, sd_bus_error* error) {
  return PlayOrPause(message, userdata, error, true);
}
int Pause(sd_bus_message* message, void* userdata, sd_bus_error* error) {
  return PlayOrPause(message, userdata, error, false);
}
int PlayPause(sd_bus_message* message, void* userdata, sd_bus_error* error) {
  // The direction is chosen from the state at this moment: a playing run is paused, a paused one
  // played.
  return PlayOrPause(message, userdata, error, !Of(userdata).actions.Playing());
}

// Stop and Quit end the run as Ctrl-C does; the wait stops the graph.
int EndRun(sd_bus_message* message, void* userdata, sd_bus_error*) {
  // Nothing is stopped here: the loop leaves off after this message because asked is set, so the
  // client still gets its reply.
  Of(userdata).asked = MediaControls::Asked::End;
  return sd_bus_reply_method_return(message, "");
}

// Raise (the window is not this program's), and Seek and SetPosition (a station has no
// position to move to) do nothing, as the interface asks of a player that cannot.
int NoEffect(sd_bus_message* message, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(message, "");
}

int OpenUri(sd_bus_message*, void*, sd_bus_error* error) {
  return sd_bus_error_set(error, SD_BUS_ERROR_NOT_SUPPORTED, "tvfm-ctl plays a tuner, no URI");
}

// The signature that sd-bus demands of a getter. A getter appends one value of its declared type
// to reply, and a negative result tells sd-bus that it failed.
#define TVFM_PROPERTY_GETTER(name)                                              \
  int name([[maybe_unused]] sd_bus* bus, const char*, const char*, const char*, \
           sd_bus_message* reply, [[maybe_unused]] void* userdata, sd_bus_error*)

template <bool value>
TVFM_PROPERTY_GETTER(Flag) {
  // sd-bus reads a "b" from the variable arguments as an int, hence the cast.
  return sd_bus_message_append(reply, "b", static_cast<int>(value));
}

TVFM_PROPERTY_GETTER(Identity) {
  return sd_bus_message_append(reply, "s", "tvfm");
}

// The desktop entry installed with the window (data/tvfm.desktop), whose name and icon the
// desktop shows beside the controls.
TVFM_PROPERTY_GETTER(DesktopEntry) {
  return sd_bus_message_append(reply, "s", "tvfm");
}

TVFM_PROPERTY_GETTER(NoneOffered) {
  // For "as" the first argument is the count of strings, so 0 makes an empty array.
  return sd_bus_message_append(reply, "as", 0);
}

TVFM_PROPERTY_GETTER(UnitRate) {
  return sd_bus_message_append(reply, "d", 1.0);
}

TVFM_PROPERTY_GETTER(StartPosition) {
  // An "x" is read as 64 bits; a plain 0 would be passed as an int, which is the wrong size.
  return sd_bus_message_append(reply, "x", static_cast<std::int64_t>(0));
}

TVFM_PROPERTY_GETTER(PlaybackStatus) {
  return sd_bus_message_append(reply, "s", Of(userdata).actions.Playing() ? "Playing" : "Paused");
}

// The station as a track: its identity made of the frequency in hundredths of a megahertz, its
// title, artist and album as players show them, and the frequency itself (from the digits as
// shown, whatever the locale's decimal separator). A station without RDS has no artist.
TVFM_PROPERTY_GETTER(Metadata) {
  MediaActions& actions = Of(userdata).actions;
  const std::string shown = ShownMHz(actions.Frequency());
  std::string hundredths;
  for (const char c : shown) {
    if (c != '.') hundredths += c;
  }
  const std::string trackId = "/org/tvfm/frequency/" + hundredths;
  const StationMetadata station = actions.Metadata();
  const std::string title = BusText(station.title);
  const std::string artist = BusText(station.artist);
  const std::string album = BusText(station.album);
  const double mhz = static_cast<double>(std::stoll(hundredths)) / 100;
  if (artist.empty()) {
    return sd_bus_message_append(reply, "a{sv}", 4, "mpris:trackid", "o", trackId.c_str(),
                                 "xesam:title", "s", title.c_str(), "xesam:album", "s",
                                 album.c_str(), "tvfm:frequency", "d", mhz);
  }
  return sd_bus_message_append(reply, "a{sv}", 5, "mpris:trackid", "o", trackId.c_str(),
                               "xesam:title", "s", title.c_str(), "xesam:artist", "as", 1,
                               artist.c_str(), "xesam:album", "s", album.c_str(),
                               "tvfm:frequency", "d", mhz);
}

TVFM_PROPERTY_GETTER(Volume) {
  return sd_bus_message_append(reply, "d", Of(userdata).actions.Volume());
}

int SetVolume(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void* userdata,
              sd_bus_error* error) {
  double volume = 0;
  // A value that cannot be read leaves the device untouched.
  if (const int read = sd_bus_message_read(value, "d", &volume); read < 0) return read;
  Player& player = Of(userdata);
  const Result result = player.actions.SetVolume(volume);
  // The device takes whole levels only, so the volume read back can differ from the one asked for;
  // announcing it even after a failure brings clients back to the real value.
  Announce(player, "Volume");
  // No Reply here, unlike in the methods: sd-bus itself answers a property write, from this
  // result.
  return Answer(player, result, error);
}

// Tells clients that they may keep the value, as it stays the same while the object exists.
constexpr auto kConst = SD_BUS_VTABLE_PROPERTY_CONST;
// Marks the properties whose new value goes out with the change signal; each is one that Announce
// is called for.
constexpr auto kChanges = SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE;

const sd_bus_vtable kRoot[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Raise", "", "", NoEffect, 0),
    SD_BUS_METHOD("Quit", "", "", EndRun, 0),
    SD_BUS_PROPERTY("CanQuit", "b", Flag<true>, 0, kConst),
    SD_BUS_PROPERTY("CanRaise", "b", Flag<false>, 0, kConst),
    SD_BUS_PROPERTY("HasTrackList", "b", Flag<false>, 0, kConst),
    SD_BUS_PROPERTY("Identity", "s", Identity, 0, kConst),
    SD_BUS_PROPERTY("DesktopEntry", "s", DesktopEntry, 0, kConst),
    SD_BUS_PROPERTY("SupportedUriSchemes", "as", NoneOffered, 0, kConst),
    SD_BUS_PROPERTY("SupportedMimeTypes", "as", NoneOffered, 0, kConst),
    SD_BUS_VTABLE_END,
};

// The strings after a method's name are its argument and result types: SetPosition takes an object
// path and a 64-bit integer and returns nothing. Position carries no flag, so clients are not
// promised a signal for it.
const sd_bus_vtable kPlayer[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Next", "", "", Next, 0),
    SD_BUS_METHOD("Previous", "", "", Previous, 0),
    SD_BUS_METHOD("Pause", "", "", Pause, 0),
    SD_BUS_METHOD("PlayPause", "", "", PlayPause, 0),
    SD_BUS_METHOD("Stop", "", "", EndRun, 0),
    SD_BUS_METHOD("Play", "", "", Play, 0),
    SD_BUS_METHOD("Seek", "x", "", NoEffect, 0),
    SD_BUS_METHOD("SetPosition", "ox", "", NoEffect, 0),
    SD_BUS_METHOD("OpenUri", "s", "", OpenUri, 0),
    SD_BUS_SIGNAL("Seeked", "x", 0),
    SD_BUS_PROPERTY("PlaybackStatus", "s", PlaybackStatus, 0, kChanges),
    SD_BUS_PROPERTY("Rate", "d", UnitRate, 0, kConst),
    SD_BUS_PROPERTY("MinimumRate", "d", UnitRate, 0, kConst),
    SD_BUS_PROPERTY("MaximumRate", "d", UnitRate, 0, kConst),
    SD_BUS_PROPERTY("Metadata", "a{sv}", Metadata, 0, kChanges),
    SD_BUS_WRITABLE_PROPERTY("Volume", "d", Volume, SetVolume, 0, kChanges),
    SD_BUS_PROPERTY("Position", "x", StartPosition, 0, 0),
    SD_BUS_PROPERTY("CanGoNext", "b", Flag<true>, 0, kConst),
    SD_BUS_PROPERTY("CanGoPrevious", "b", Flag<true>, 0, kConst),
    SD_BUS_PROPERTY("CanPlay", "b", Flag<true>, 0, kConst),
    SD_BUS_PROPERTY("CanPause", "b", Flag<true>, 0, kConst),
    SD_BUS_PROPERTY("CanSeek", "b", Flag<false>, 0, kConst),
    SD_BUS_PROPERTY("CanControl", "b", Flag<true>, 0, kConst),
    SD_BUS_VTABLE_END,
};

}  // namespace

void FollowStation(Player& player) {
  if (player.bus && player.actions.MetadataChanged()) Announce(player, "Metadata");
}

// The null slots tie both registrations to the bus, so player must stay in place until the bus is
// closed. A negative errno from either step is returned as it is.
int AddObjects(sd_bus* bus, Player& player) {
  const int root =
      sd_bus_add_object_vtable(bus, nullptr, kObjectPath, kRootInterface, kRoot, &player);
  if (root < 0) return root;
  return sd_bus_add_object_vtable(bus, nullptr, kObjectPath, kPlayerInterface, kPlayer, &player);
}

}  // namespace ctl::mpris
