/*
 * Maps layer names to indices by a linear search over the used front of a fixed array. Names are
 * only appended, so an index keeps its name and masks built from it keep their meaning.
 */
#include "engine/physics/LayerTable.h"

namespace eng {

LayerTable::LayerTable() {
    names_[count_++] = "Default";  // layer 0, which every object starts on
}

Result<int> LayerTable::Define(std::string_view name) {
    if (name.empty()) return Fail("a physics layer needs a name");
    // Comes before the capacity check, so a known name still succeeds in a full table.
    if (auto existing = IndexOf(name)) return *existing;
    if (count_ == MAX_PHYSICS_LAYERS)
        return Fail("physics layer \"" + std::string(name) + "\": all " + std::to_string(MAX_PHYSICS_LAYERS) +
                    " layers are taken");
    names_[count_] = std::string(name);
    return count_++;
}

std::optional<int> LayerTable::IndexOf(std::string_view name) const {
    for (int i = 0; i < count_; ++i)
        if (names_[i] == name) return i;
    return std::nullopt;
}

std::string_view LayerTable::NameOf(int layer) const {
    if (layer < 0 || layer >= count_) return {};
    return names_[layer];
}

Result<LayerMask> LayerTable::MaskOf(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        const auto index = IndexOf(name);
        if (!index) return Fail("no physics layer is named \"" + std::string(name) + "\"");
        // Indices 0 and 2 give binary 101; a repeated name changes nothing.
        mask |= LayerBit(*index);
    }
    return mask;
}

}  // namespace eng
