// The calls of sd-bus, made through libsystemd opened when the media controls first start
// rather than linked into tvfm-ctl: the library and what it pulls in (compression, gcrypt) cost
// every start of the program more than most commands' own work, and only a playing run
// offers the controls. Where the library cannot be opened, every call fails, so no bus opens
// and the run plays without the controls, after one line on standard error that says why.
#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstdarg>
#include <vector>

#include "platform/posix/on_demand_library.h"

namespace {

template <typename Function>
Function* Find(const char* name) {
  static void* const library =
      platform::OpenLibraryOnDemand("libsystemd.so.0", "media controls: cannot load libsystemd",
                                    "install libsystemd0 for the desktop's media controls");
  return platform::FindInLibrary<Function>(library, name);
}

}  // namespace

// Each call looks its function up once; `failed` is what it gives without the library.
#define TVFM_SD_BUS_CALL(name, failed, ...)             \
  static const auto real = Find<decltype(name)>(#name); \
  return real ? real(__VA_ARGS__) : (failed)

extern "C" {

// The vtables' first entry points at this to say which layout they have (SD_BUS_VTABLE_START):
// the layout of the headers built with.
const unsigned sd_bus_object_vtable_format = 242;

int sd_bus_open_user(sd_bus** bus) {
  TVFM_SD_BUS_CALL(sd_bus_open_user, -ENOSYS, bus);
}
sd_bus* sd_bus_flush_close_unref(sd_bus* bus) {
  TVFM_SD_BUS_CALL(sd_bus_flush_close_unref, nullptr, bus);
}
int sd_bus_request_name(sd_bus* bus, const char* name, uint64_t flags) {
  TVFM_SD_BUS_CALL(sd_bus_request_name, -ENOSYS, bus, name, flags);
}
int sd_bus_add_object_vtable(sd_bus* bus, sd_bus_slot** slot, const char* path,
                             const char* interface, const sd_bus_vtable* vtable, void* userdata) {
  TVFM_SD_BUS_CALL(sd_bus_add_object_vtable, -ENOSYS, bus, slot, path, interface, vtable, userdata);
}
int sd_bus_process(sd_bus* bus, sd_bus_message** message) {
  TVFM_SD_BUS_CALL(sd_bus_process, -ENOSYS, bus, message);
}
int sd_bus_wait(sd_bus* bus, uint64_t timeout) {
  TVFM_SD_BUS_CALL(sd_bus_wait, -ENOSYS, bus, timeout);
}
int sd_bus_error_set(sd_bus_error* error, const char* name, const char* message) {
  TVFM_SD_BUS_CALL(sd_bus_error_set, -ENOSYS, error, name, message);
}

// The calls that take their values as arguments go to the library's forms that take a
// va_list, or, for the property names, a list.
#define TVFM_SD_BUS_VALUES_CALL(form, first, types)     \
  static const auto real = Find<decltype(form)>(#form); \
  if (!real) return -ENOSYS;                            \
  va_list values;                                       \
  va_start(values, types);                              \
  const int result = real(first, types, values);        \
  va_end(values);                                       \
  return result

int sd_bus_message_append(sd_bus_message* message, const char* types, ...) {
  TVFM_SD_BUS_VALUES_CALL(sd_bus_message_appendv, message, types);
}
int sd_bus_message_read(sd_bus_message* message, const char* types, ...) {
  TVFM_SD_BUS_VALUES_CALL(sd_bus_message_readv, message, types);
}
int sd_bus_reply_method_return(sd_bus_message* call, const char* types, ...) {
  TVFM_SD_BUS_VALUES_CALL(sd_bus_reply_method_returnv, call, types);
}
int sd_bus_emit_properties_changed(sd_bus* bus, const char* path, const char* interface,
                                   const char* name, ...) {
  static const auto real =
      Find<decltype(sd_bus_emit_properties_changed_strv)>("sd_bus_emit_properties_changed_strv");
  if (!real) return -ENOSYS;
  std::vector<char*> names;
  va_list more;
  va_start(more, name);
  for (const char* next = name; next; next = va_arg(more, const char*)) {
    names.push_back(const_cast<char*>(next));
  }
  va_end(more);
  names.push_back(nullptr);
  return real(bus, path, interface, names.data());
}

}  // extern "C"
