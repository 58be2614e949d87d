#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace rds {

// A programme service name put together from its four segments of two characters, each taken
// as one group 0 brought it. A segment that comes with other characters than it had starts the
// next name afresh with that segment: the station changed its name (or scrolls a longer one),
// so a name of two is never given; until the new one is whole, the one before stays.
class ServiceNameSegments {
 public:
  using Characters = std::array<std::uint8_t, 8>;

  void Reset() {
    held_ = 0;
    name_.reset();
  }
  // segment: 0 to 3, the group's block B's address.
  void Add(unsigned segment, std::uint8_t first, std::uint8_t second) {
    const unsigned at = (segment & 3) * 2;
    const unsigned bit = 1u << (segment & 3);
    if ((held_ & bit) && (characters_[at] != first || characters_[at + 1] != second)) held_ = 0;
    characters_[at] = first;
    characters_[at + 1] = second;
    held_ |= bit;
    if (held_ == 0xF) name_ = characters_;
  }
  // The latest name whose four segments all came since the change before it.
  const std::optional<Characters>& Name() const { return name_; }

 private:
  Characters characters_{};
  unsigned held_ = 0;  // one bit for each segment taken
  std::optional<Characters> name_;
};

}  // namespace rds
