#pragma once

#include <linux/videodev2.h>

#include <cstdint>
#include <string>
#include <vector>

// RDS blocks as a receiver's driver reads them (struct v4l2_rds_data), for a fake radio node.
inline v4l2_rds_data RdsBlock(std::uint8_t number, std::uint16_t value, std::uint8_t flags = 0) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(number | flags)};
}

// The four type 0A groups of an 8-character programme service name, passes times over: PI,
// the group type with TP, the programme type and the segment, the alternative frequencies,
// two characters. flaggedSegment, if not negative, has its characters replaced by "##" in a
// block that the driver flags as wrong.
inline std::vector<v4l2_rds_data> ServiceNameBlocks(std::uint16_t pi, std::uint8_t type,
                                                    const std::string& name, int passes,
                                                    int flaggedSegment = -1) {
  std::vector<v4l2_rds_data> blocks;
  for (int pass = 0; pass < passes; ++pass) {
    for (int segment = 0; segment < 4; ++segment) {
      const bool flagged = segment == flaggedSegment;
      const std::string pair = flagged ? "##" : name.substr(2 * segment, 2);
      blocks.push_back(RdsBlock(V4L2_RDS_BLOCK_A, pi));
      blocks.push_back(
          RdsBlock(V4L2_RDS_BLOCK_B, static_cast<std::uint16_t>(1 << 10 | type << 5 | segment)));
      blocks.push_back(RdsBlock(V4L2_RDS_BLOCK_C, 0xE0CD));
      blocks.push_back(
          RdsBlock(V4L2_RDS_BLOCK_D,
                   static_cast<std::uint16_t>(static_cast<unsigned char>(pair[0]) << 8 |
                                              static_cast<unsigned char>(pair[1])),
                   flagged ? V4L2_RDS_BLOCK_ERROR : 0));
    }
  }
  return blocks;
}

// The type 2A groups of a radio text, four characters each (the text padded with spaces to a
// whole group), with the programme type and the text A/B flag.
inline std::vector<v4l2_rds_data> RadioTextBlocks(std::uint16_t pi, std::uint8_t type,
                                                  const std::string& text, bool abFlag) {
  std::string padded = text;
  padded.resize((text.size() + 3) / 4 * 4, ' ');
  std::vector<v4l2_rds_data> blocks;
  const auto pair = [&](std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(padded[i]) << 8 |
                                      static_cast<unsigned char>(padded[i + 1]));
  };
  for (std::size_t segment = 0; segment < padded.size() / 4; ++segment) {
    blocks.push_back(RdsBlock(V4L2_RDS_BLOCK_A, pi));
    blocks.push_back(RdsBlock(
        V4L2_RDS_BLOCK_B,
        static_cast<std::uint16_t>(2 << 12 | type << 5 | (abFlag ? 1 << 4 : 0) | segment)));
    blocks.push_back(RdsBlock(V4L2_RDS_BLOCK_C, pair(4 * segment)));
    blocks.push_back(RdsBlock(V4L2_RDS_BLOCK_D, pair(4 * segment + 2)));
  }
  return blocks;
}

// The blocks one after the other.
inline std::vector<v4l2_rds_data> Joined(std::initializer_list<std::vector<v4l2_rds_data>> parts) {
  std::vector<v4l2_rds_data> blocks;
  for (const auto& part : parts) blocks.insert(blocks.end(), part.begin(), part.end());
  return blocks;
}
