#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace eng::physics_detail {

// Values in contiguous slots addressed by generational ids. Removing a value bumps its slot's
// generation, so ids handed out earlier stop matching; freed slots are reused.
template <class T, class Id>
class SlotPool {
public:
    Id Add(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& slot = slots_[index];
        slot.value = std::move(value);
        slot.alive = true;
        return Id{index, slot.generation};
    }

    // Returns false for an empty or stale id.
    bool Remove(Id id) {
        if (!Get(id)) return false;
        Slot& slot = slots_[id.index];
        slot.alive = false;
        slot.value = T{};
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        free_.push_back(id.index);
        return true;
    }

    T* Get(Id id) {
        if (id.index >= slots_.size()) return nullptr;
        Slot& slot = slots_[id.index];
        return slot.alive && slot.generation == id.generation ? &slot.value : nullptr;
    }
    const T* Get(Id id) const { return const_cast<SlotPool*>(this)->Get(id); }

    // Slot-order walk over live values: fn(Id, T&).
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].alive) fn(Id{i, slots_[i].generation}, slots_[i].value);
    }

    // Direct slot access for walks that already know the slot is live.
    T& At(uint32_t index) { return slots_[index].value; }
    uint32_t GenerationAt(uint32_t index) const { return slots_[index].generation; }

    uint32_t SlotCount() const { return static_cast<uint32_t>(slots_.size()); }
    uint32_t LiveCount() const { return SlotCount() - static_cast<uint32_t>(free_.size()); }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool alive = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace eng::physics_detail
