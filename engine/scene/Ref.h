#pragma once
#include <cassert>
#include <type_traits>

#include "engine/platform/Prefetch.h"
#include "engine/scene/Handle.h"

namespace eng {

// A weak reference to a scene object or component. It tests false once its target has been
// destroyed (at the end of the frame in which Destroy was called), so game code never holds a
// pointer that can dangle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), handle_(target ? target->GetHandle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return HandleTable::IsAlive(handle_) ? ptr_ : nullptr; }
    explicit operator bool() const { return HandleTable::IsAlive(handle_); }
    T* operator->() const {
        assert(*this && "dereferenced an empty Ref");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }
    // Asks the processor to start loading the target while other work goes on. Only a hint: the
    // target is not read, so it is safe on a destroyed target too. Loops over thousands of
    // scattered objects call it a few items ahead.
    void Prefetch(int cacheLines = 1) const {
        if (!ptr_) return;  // an unmapped page would be walked for nothing
        PrefetchLines(ptr_, cacheLines);
    }
    // Starts loading what telling whether the target is alive reads (its slot in the handle
    // table, scattered over a large table once there are many objects); only a hint.
    void PrefetchAlive() const { HandleTable::Prefetch(handle_); }

    // Two refs are equal when they name the same live target, or are both empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    // Against a pointer the address is compared first, so a search over many refs reads the
    // handle table only at the match.
    friend bool operator==(const Ref& a, const T* b) { return b ? a.ptr_ == b && bool(a) : !a; }

private:
    T* ptr_ = nullptr;
    Handle handle_{};
};

}  // namespace eng
