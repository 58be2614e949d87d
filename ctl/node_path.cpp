/*
 * Decides whether two paths name the same node by what the system resolves them to. The
 * constructor looks its path up once and keeps the identity or the error text; Names looks the
 * other path up afresh.
 */
#include "ctl/node_path.h"

#ifndef _WIN32
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#endif

namespace ctl {

NodePath::NodePath(std::string path) : path_(std::move(path)) {
  Identify(path_, identity_, &error_);
}

bool NodePath::Names(const std::string& node) const {
  // Equal text matches even when neither path can be resolved.
  if (node == path_) return true;
  Identity other;
  return error_.empty() && Identify(node, other, nullptr) && other == identity_;
}

#ifdef _WIN32
// The system's devices have no nodes (tvfm-ctl list shows none): only the same text names one.
bool NodePath::Identify(const std::string&, Identity&, std::string*) {
  return false;
}
#else
bool NodePath::Identify(const std::string& path, Identity& identity, std::string* error) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  // Cleared first, so the fields of the other kind stay zero and the whole-struct comparison
  // holds.
  identity = {};
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
    identity.device = true;
    identity.block = S_ISBLK(status.st_mode);
    identity.number = status.st_rdev;
  } else {
    identity.file = status.st_dev;
    identity.inode = status.st_ino;
  }
  return true;
}
#endif

}  // namespace ctl
