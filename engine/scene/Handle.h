#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/Prefetch.h"

namespace eng {

// A generational id for scene objects and components. The slot's generation moves on when its
// owner is destroyed, so a stale handle is detected instead of dereferenced.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live owner
};

// Process-wide table of live handles. Objects can outlive a scene (kept across reloads), so the
// table belongs to the process, not to a world.
class HandleTable {
public:
    static Handle Acquire();
    // Starts loading the entry IsAlive reads: a hint for loops over many scattered refs.
    static void Prefetch(Handle handle) {
        if (handle.index < generations_.size()) PrefetchLine(generations_.data() + handle.index);
    }
    static bool IsAlive(Handle handle) {
        return handle.generation != 0 && handle.index < generations().size() &&
               generations()[handle.index] == handle.generation;
    }

private:
    friend class HandleOwner;  // the only one that releases: an owner's handle goes with it
    static void Release(Handle handle);
    static std::vector<uint32_t>& generations() { return generations_; }
    static std::vector<uint32_t>& freeSlots() { return freeSlots_; }

    // Plain class-wide tables: checked on every Ref use, so no guard of a function-local static.
    static inline std::vector<uint32_t> generations_{0};  // slot 0 is never handed out
    static inline std::vector<uint32_t> freeSlots_;
};

// Base of everything a Ref can point at. Owners are deleted as their own types (components
// through their own virtual destructor), so a scene object carries no table of virtual functions
// and its pose starts in its first cache line.
class HandleOwner {
public:
    HandleOwner() : handle_(HandleTable::Acquire()) {}
    HandleOwner(const HandleOwner&) = delete;
    HandleOwner& operator=(const HandleOwner&) = delete;

    Handle GetHandle() const { return handle_; }
    // Only the owner releases its handle, and it forgets it as it does: its own copy tells, with
    // no look-up in the table.
    bool IsAlive() const { return handle_.generation != 0; }

protected:
    ~HandleOwner() { Invalidate(); }

    // Makes every Ref to this owner test empty from now on.
    void Invalidate() {
        if (handle_.generation != 0) HandleTable::Release(handle_);
        handle_.generation = 0;
    }

private:
    Handle handle_;
};

}  // namespace eng
