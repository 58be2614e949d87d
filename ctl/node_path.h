#pragma once

#include <string>

namespace ctl {

// A path that -d gives for a device node, and which of a device's nodes it names: the node
// itself, or the same node by another path (a link in /dev/v4l/by-path, /dev/../dev/radio0).
// A device node is known by its device number, since two character devices are no file that
// the system could compare; anything else by its file.
class NodePath {
 public:
  explicit NodePath(std::string path);

  const std::string& Path() const { return path_; }
  // Why the path names nothing, in the system's words ("No such file or directory"); empty
  // when it names a file.
  const std::string& Error() const { return error_; }
  bool Names(const std::string& node) const;

 private:
  struct Identity {
    bool device = false;  // a character or block device: number is its device number
    bool block = false;
    unsigned long long number = 0;
    unsigned long long file = 0;  // else the file system's device and the inode
    unsigned long long inode = 0;
    bool operator==(const Identity&) const = default;
  };
  static bool Identify(const std::string& path, Identity& identity, std::string* error);

  std::string path_;
  std::string error_;
  Identity identity_;
};

}  // namespace ctl
