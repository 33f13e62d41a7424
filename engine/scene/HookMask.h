#pragma once
#include <cstdint>

namespace eng {

// The per-frame hooks a component type overrides; the frame loop calls only those. The last is
// no frame hook: it marks a type that wants to hear when the loop would start or stop running it.
enum HookMask : uint8_t { HOOK_FIXED_STEP = 1, HOOK_FRAME = 2, HOOK_LATE_FRAME = 4, HOOK_RUNNABLE_CHANGED = 8 };

}  // namespace eng
