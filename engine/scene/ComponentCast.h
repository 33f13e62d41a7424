#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>

namespace eng {

// Every concrete component type gets a small number the first time one is added (Component's
// Kind(); 0 for none), so a lookup can index a table by it instead of comparing types.
uint16_t NextComponentKind();
template <class T>
uint16_t ComponentKindOf() {
    static const uint16_t kind = NextComponentKind();
    return kind;
}

// dynamic_cast<T*> for the components a lookup walks, remembered per concrete type: the first
// time a kind of component is asked for a T the cast runs and its answer (not a T, or where the
// T sits inside it) is noted in T's table at that kind; later asks read one entry. A crowd asks
// its people for their parts many times a second, and a failed dynamic_cast walks the class graph
// and compares type names each time. Scene objects are used from one thread, as the world is, so
// the notes need no lock.
template <class T>
class ComponentCast {
public:
    template <class Base>
    static T* From(Base* c) {
        const uint16_t kind = c->Kind();
        // Past the table's end (or with no kind) the cast just runs every time.
        if (kind == 0 || kind >= KINDS) return dynamic_cast<T*>(c);
        int32_t note = notes_[kind];
        if (note == UNKNOWN) note = Learn(c, kind);
        if (note == NOT_A_T) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (note - 1));
    }

private:
    // A note is the T's offset inside the object plus one (offsets are multiples of an
    // alignment, so a note is never 0, which is "not asked yet"), or NOT_A_T.
    static constexpr int32_t UNKNOWN = 0;
    static constexpr int32_t NOT_A_T = std::numeric_limits<int32_t>::min();
    static constexpr std::size_t KINDS = 256;

    template <class Base>
    static int32_t Learn(Base* c, uint16_t kind) {
        T* typed = dynamic_cast<T*>(c);
        const int32_t note =
            typed ? static_cast<int32_t>(reinterpret_cast<char*>(typed) - reinterpret_cast<char*>(c)) + 1 : NOT_A_T;
        notes_[kind] = note;
        return note;
    }

    static inline int32_t notes_[KINDS] = {};
};

}  // namespace eng
