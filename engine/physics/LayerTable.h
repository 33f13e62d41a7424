#pragma once
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Result.h"

namespace eng {

// Names of the physics layers. Layer 0 is "Default"; scene data defines the others by name and
// refers to them by name, so indices never appear in data.
class LayerTable {
public:
    LayerTable();

    // Index of NAME, defining it at the first free index if new. Fails when NAME is empty or all
    // 32 layers are taken.
    Result<int> Define(std::string_view name);
    // Index of an already defined layer, empty when NAME is unknown.
    std::optional<int> IndexOf(std::string_view name) const;
    // Name of a defined layer; empty for a free or out-of-range index.
    std::string_view NameOf(int layer) const;
    // Mask of the named layers; fails naming the first name that is no layer.
    Result<LayerMask> MaskOf(std::initializer_list<std::string_view> names) const;
    int Count() const { return count_; }

private:
    std::array<std::string, MAX_PHYSICS_LAYERS> names_;
    int count_ = 0;
};

}  // namespace eng
