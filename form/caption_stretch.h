#pragma once

// The rule by which both windows keep the designed widths of their captions where the designed
// face is missing and its stand-in is wider: the window's font is narrowed a percent of its
// width at a time, just until every caption fits its control. A face that fits already keeps
// its own width.

namespace form1 {

// Narrower than this a face is hard to read; the narrowest is used when none fits.
inline constexpr int kNarrowestStretch = 75;

// The widest stretch, in percent of the face's own width, from 100 down to kNarrowestStretch,
// at which everyCaptionFits(stretch) holds; kNarrowestStretch when none does.
template <typename Fits>
int CaptionStretch(Fits&& everyCaptionFits) {
  int stretch = 100;
  while (stretch > kNarrowestStretch && !everyCaptionFits(stretch)) --stretch;
  return stretch;
}

}  // namespace form1
