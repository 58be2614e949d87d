#include "platform/sim/programme_types.h"

#include <array>

namespace sim {

// The names of RDS's programme types as libv4l2rds gives them, so that a simulated card and a
// real one name a type alike.
std::string ProgrammeTypeName(std::uint8_t type) {
  static constexpr std::array<const char*, 32> kNames = {
      "None",
      "News",
      "Affairs",
      "Info",
      "Sport",
      "Education",
      "Drama",
      "Culture",
      "Science",
      "Varied Speech",
      "Pop Music",
      "Rock Music",
      "Easy Listening",
      "Light Classics M",
      "Serious Classics",
      "Other Music",
      "Weather",
      "Finance",
      "Children",
      "Social Affairs",
      "Religion",
      "Phone In",
      "Travel & Touring",
      "Leisure & Hobby",
      "Jazz Music",
      "Country Music",
      "National Music",
      "Oldies Music",
      "Folk Music",
      "Documentary",
      "Alarm Test",
      "Alarm!",
  };
  return type < kNames.size() ? kNames[type] : "";
}

}  // namespace sim
