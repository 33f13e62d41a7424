#pragma once
// Cuts everything drawn below its object to the object's rectangle (on the screen, the smallest
// upright box around it) and lets the pointer reach only what shows: a scroll view's window
// onto content larger than itself.

#include "engine/scene/Component.h"

namespace eng {

class RectMask : public Component {};

}  // namespace eng
