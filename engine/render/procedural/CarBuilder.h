#pragma once
// A small low-poly car: body, cabin with windows, wheels and lights. Wheels on the ground (y = 0),
// facing +z, about 4 units long and 1.8 wide.

#include "engine/render/RenderTypes.h"

namespace eng {

MeshData BuildCar(const glm::vec4& bodyColour);

}  // namespace eng
