#include "engine/physics/LayerTable.h"

namespace eng {

LayerTable::LayerTable() {
    Define("Default");
}

std::optional<int> LayerTable::Define(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (auto existing = IndexOf(name)) return existing;
    if (count_ == MAX_PHYSICS_LAYERS) return std::nullopt;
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

std::optional<LayerMask> LayerTable::MaskOf(std::initializer_list<std::string_view> names, std::string* unknown) const {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        const auto index = IndexOf(name);
        if (!index) {
            if (unknown) *unknown = std::string(name);
            return std::nullopt;
        }
        mask |= LayerBit(*index);
    }
    return mask;
}

}  // namespace eng
