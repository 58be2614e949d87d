// The calls of libv4l2rds, made through the library opened when RDS is first read rather than
// linked into the programs: a start that reads no RDS (the window, play, scan) neither loads
// nor maps it. Where the library cannot be opened, v4l2_rds_create gives null, and one line on
// standard error says why.
#include <libv4l2rds.h>

#include "platform/posix/on_demand_library.h"
#include "platform/rds/rds_decoder.h"

namespace {

void* Library() {
  static void* const library =
      platform::OpenLibraryOnDemand("libv4l2rds.so.0", "rds: cannot load libv4l2rds",
                                    "install libv4l2rds0 to read the stations' names");
  return library;
}

template <typename Function>
Function* Find(const char* name) {
  return platform::FindInLibrary<Function>(Library(), name);
}

}  // namespace

namespace rds {

bool RdsLibraryLoaded() {
  return Library() != nullptr;
}

}  // namespace rds

// Each call looks its function up once; `failed` is what it gives without the library.
#define TVFM_RDS_CALL(name, failed, ...)                \
  static const auto real = Find<decltype(name)>(#name); \
  if (real) return real(__VA_ARGS__);                   \
  return failed

extern "C" {

struct v4l2_rds* v4l2_rds_create(bool is_rbds) {
  TVFM_RDS_CALL(v4l2_rds_create, nullptr, is_rbds);
}
void v4l2_rds_destroy(struct v4l2_rds* handle) {
  static const auto real = Find<decltype(v4l2_rds_destroy)>("v4l2_rds_destroy");
  if (real) real(handle);
}
void v4l2_rds_reset(struct v4l2_rds* handle, bool reset_statistics) {
  static const auto real = Find<decltype(v4l2_rds_reset)>("v4l2_rds_reset");
  if (real) real(handle, reset_statistics);
}
uint32_t v4l2_rds_add(struct v4l2_rds* handle, struct v4l2_rds_data* rds_data) {
  TVFM_RDS_CALL(v4l2_rds_add, 0, handle, rds_data);
}
const struct v4l2_rds_group* v4l2_rds_get_group(const struct v4l2_rds* handle) {
  TVFM_RDS_CALL(v4l2_rds_get_group, nullptr, handle);
}
const char* v4l2_rds_get_pty_str(const struct v4l2_rds* handle) {
  TVFM_RDS_CALL(v4l2_rds_get_pty_str, "", handle);
}

}  // extern "C"
