#pragma once
// The mode word of every blit and shape: the low byte picks the combining rule, the flags above
// it change how the source is sampled and weighted.

inline constexpr int KIT_BLIT_MODE_COPY = 0;  // destination moves toward the source
inline constexpr int KIT_BLIT_MODE_ADD = 1;   // source added, saturating at 255
inline constexpr int KIT_BLIT_MODE_DODGE = 2; // colour dodge
inline constexpr int KIT_BLIT_MODE_MASK = 0xff;
inline constexpr int KIT_BLIT_FILTER_BILINEAR = 256; // scaled and rotated blits sample bilinearly
inline constexpr int KIT_BLIT_USE_ALPHA = 65536;     // the source pixel's alpha weights it too
