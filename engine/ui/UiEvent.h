#pragma once
// What a control calls when something happens to it (a click, a changed text): the engine's
// event, with the values the control passes.

#include "engine/scene/Event.h"

namespace eng {

template <class... Args>
using UiEvent = BasicEvent<Args...>;

}  // namespace eng
