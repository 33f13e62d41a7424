#pragma once

namespace eng {
class SceneObject;
}

namespace app {

// Swipes across the middle of OBJECT's rectangle as a finger would: a press there, moves of DX
// canvas units in all along the rectangle's x axis, and a release, all in the next frame's input
// (the last move, half of DX, is what a drop over the object hears). False, and nothing pushed,
// when the object is not shown or has no rectangle.
bool SwipeMiddle(const eng::SceneObject& object, float dx);

}  // namespace app
