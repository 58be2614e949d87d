#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace ctl {

// Which entry of a list has each name, found in constant time: an open-addressed table of each
// name's hash and its entry's place, the names themselves left in the entries (nameAt(i) gives
// entry i's). Eight bytes a name, so that the table of a large file stays in the cache.
class NameIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void Reserve(std::size_t names) { Grow(names); }
  void Clear() {
    slots_.clear();
    size_ = 0;
  }
  std::size_t Size() const { return size_; }

  // The entry that has name, or kNone.
  template <typename NameAt>
  std::size_t Find(std::string_view name, const NameAt& nameAt) const {
    if (slots_.empty()) return kNone;
    const std::uint32_t tag = Tag(name);
    for (std::size_t slot = tag & Mask();; slot = (slot + 1) & Mask()) {
      const std::uint64_t held = slots_[slot];
      if (held == 0) return kNone;
      const std::size_t entry = EntryOf(held);
      if (TagOf(held) == tag && nameAt(entry) == name) return entry;
    }
  }

  // Adds entry under name, unless an entry has the name already; the entry that has it.
  template <typename NameAt>
  std::size_t Insert(std::string_view name, std::size_t entry, const NameAt& nameAt) {
    Grow(size_ + 1);
    const std::uint32_t tag = Tag(name);
    std::size_t slot = tag & Mask();
    for (; slots_[slot] != 0; slot = (slot + 1) & Mask()) {
      const std::size_t held = EntryOf(slots_[slot]);
      if (TagOf(slots_[slot]) == tag && nameAt(held) == name) return held;
    }
    slots_[slot] = std::uint64_t{tag} << 32 | (entry + 1);
    ++size_;
    return entry;
  }

 private:
  static std::uint32_t Tag(std::string_view name) {
    const std::size_t hash = std::hash<std::string_view>{}(name);
    return static_cast<std::uint32_t>(hash ^ (static_cast<std::uint64_t>(hash) >> 32));
  }
  static std::uint32_t TagOf(std::uint64_t held) { return static_cast<std::uint32_t>(held >> 32); }
  static std::size_t EntryOf(std::uint64_t held) { return (held & 0xFFFFFFFFu) - 1; }
  std::size_t Mask() const { return slots_.size() - 1; }

  // At most half the slots taken, so that a probe ends soon.
  void Grow(std::size_t names) {
    std::size_t wanted = slots_.empty() ? 16 : slots_.size();
    while (wanted < 2 * names) wanted *= 2;
    if (wanted == slots_.size()) return;
    std::vector<std::uint64_t> old(wanted, 0);
    old.swap(slots_);
    for (const std::uint64_t held : old) {
      if (held == 0) continue;
      std::size_t slot = TagOf(held) & Mask();
      while (slots_[slot] != 0) slot = (slot + 1) & Mask();
      slots_[slot] = held;
    }
  }

  std::vector<std::uint64_t> slots_;  // tag << 32 | entry + 1; 0 for an empty slot
  std::size_t size_ = 0;
};

}  // namespace ctl
