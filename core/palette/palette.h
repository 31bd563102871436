#pragma once
// The pictures' colours: the named colours, and what each picture draws in them. The plane plot
// and the space picture take their colours from here, so that a vector a is the same navy in
// both. A picture has its own fixed light background, so every colour here is chosen against
// clCream and none follows the desktop's palette.

#include <cstdint>

namespace vectors {

struct RgbColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(RgbColor, RgbColor) = default;
};

inline constexpr RgbColor clCream{255, 251, 240};
inline constexpr RgbColor clGray{128, 128, 128};
inline constexpr RgbColor clNavy{0, 0, 128};
inline constexpr RgbColor clGreen{0, 128, 0};
inline constexpr RgbColor clRed{255, 0, 0};
inline constexpr RgbColor clBlack{0, 0, 0};
inline constexpr RgbColor clWhite{255, 255, 255};
inline constexpr RgbColor clPurple{128, 0, 128};
inline constexpr RgbColor clSkyBlue{166, 202, 240};

// What the pictures draw in which colour. The plane plot draws a in vectorA, b in vectorB,
// the sum in result, the copy of b in helper and the axes in axes, on background.
namespace palette {
inline constexpr RgbColor background = clCream;
inline constexpr RgbColor axes = clGray;
inline constexpr RgbColor vectorA = clNavy;
inline constexpr RgbColor vectorB = clGreen;
inline constexpr RgbColor vectorC = clPurple;
inline constexpr RgbColor result = clRed;
// Copies of vectors, the other sides of a figure, drop lines.
inline constexpr RgbColor helper = clGray;
// Points, their letters and the figures' captions.
inline constexpr RgbColor text = clBlack;
// The inside of a parallelogram, a triangle or a parallelepiped (drawn translucent).
inline constexpr RgbColor figureFill = clSkyBlue;
} // namespace palette

} // namespace vectors
