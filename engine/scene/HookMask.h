#pragma once
#include <cstdint>

namespace eng {

// The per-frame hooks a component type overrides; the frame loop calls only those.
enum HookMask : uint8_t { HOOK_FIXED_STEP = 1, HOOK_FRAME = 2, HOOK_LATE_FRAME = 4 };

}  // namespace eng
