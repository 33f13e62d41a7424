#pragma once
#include <cstddef>
#include <limits>
#include <typeinfo>

namespace eng {

// dynamic_cast<T*> for the components a lookup walks, remembered per concrete type: the first
// time a concrete type is asked for a T the cast runs and its answer (not a T, or where the T
// sits inside it) is noted; later asks compare one type pointer per noted type. A crowd asks
// its people for their parts many times a second, and a failed dynamic_cast walks the class
// graph and compares type names each time. Scene objects are used from one thread, as the world
// is, so the notes need no lock.
template <class T>
class ComponentCast {
public:
    template <class Base>
    static T* From(Base* c) {
        const std::type_info* type = &typeid(*c);
        for (std::size_t i = 0; i < noted_; ++i)
            if (notes_[i].type == type)
                return notes_[i].offset == NOT_A_T ? nullptr
                                                   : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + notes_[i].offset);
        T* typed = dynamic_cast<T*>(c);
        // Past the table's end the cast just runs every time.
        if (noted_ < CAPACITY)
            notes_[noted_++] = {type, typed ? reinterpret_cast<char*>(typed) - reinterpret_cast<char*>(c) : NOT_A_T};
        return typed;
    }

private:
    struct Note {
        const std::type_info* type;
        std::ptrdiff_t offset;  // of the T inside the object, or NOT_A_T
    };
    static constexpr std::ptrdiff_t NOT_A_T = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::size_t CAPACITY = 24;
    static inline Note notes_[CAPACITY] = {};
    static inline std::size_t noted_ = 0;
};

}  // namespace eng
