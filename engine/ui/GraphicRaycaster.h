#pragma once
// Finds the graphics under a screen point across the canvases, top-most first: higher sorting
// order first, and within a canvas later in the drawing order first. Graphics that are not
// raycast targets, switched off, on inactive objects, cut away by a mask at that point, or
// below a canvas group that lets the pointer through are skipped.

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace eng {

class Canvas;
class Graphic;

struct RaycastHit {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
};

// CANVASES in drawing order (rising sorting order). OUT is cleared first.
void RaycastGraphics(std::span<Canvas* const> canvases, const glm::vec2& screen, std::vector<RaycastHit>& out);

}  // namespace eng
