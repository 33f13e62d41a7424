#pragma once
// Small pictures the interface is drawn with when no image file is needed: made in code, white on
// transparent (a graphic's colour tints them), with soft edges that stay smooth when scaled.

#include <cstdint>
#include <vector>

namespace eng {

enum class enUiShape : uint8_t {
    DISC,   // a filled circle
    RING,   // a circle's outline, a tenth of the radius thick
    ARROW,  // an arrow pointing up: a head over a shaft
    // A square with corners rounded by a quarter of its side: drawn sliced (Image::SLICED,
    // sliceBorder 0.25), it rounds a box of any size by the image's borderSize.
    ROUNDED,
    STAR,  // a five-pointed star, a point up
    COUNT
};

// RGBA rows from the top, SIZE × SIZE pixels.
std::vector<uint8_t> DrawUiShape(enUiShape shape, int size);

}  // namespace eng
