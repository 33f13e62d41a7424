#include "engine/scene/Handle.h"

#include "engine/platform/Prefetch.h"

namespace eng {

Handle HandleTable::Acquire() {
    auto& gens = generations();
    auto& free = freeSlots();
    if (!free.empty()) {
        uint32_t index = free.back();
        free.pop_back();
        // Slots come back in sweeps and are cold when reused: start loading the next one's.
        if (!free.empty()) PrefetchLine(gens.data() + free.back());
        return {index, gens[index]};
    }
    gens.push_back(1);
    return {static_cast<uint32_t>(gens.size() - 1), 1};
}

void HandleTable::Release(Handle handle) {
    if (!IsAlive(handle)) return;
    auto& gens = generations();
    uint32_t next = gens[handle.index] + 1;
    gens[handle.index] = next == 0 ? 1 : next;
    freeSlots().push_back(handle.index);
}

}  // namespace eng
