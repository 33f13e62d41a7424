#pragma once
// Where skeletal data lives once loaded, and how armatures are built from it: load a file under the
// name it gives itself, with its bones and art scaled; build an armature by name on a new object,
// in the world or as an element of a canvas. With automatic search on, an armature may be asked
// for without naming its data set: the loaded sets are searched in the order they were loaded.
// One factory per world; it outlives scene reloads, so a scene that loads its data again at every
// start replaces the set it loaded before.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Result.h"
#include "engine/scene/WorldService.h"
#include "engine/skeletal/SkeletalData.h"

namespace eng {

class ArmatureComponent;
class Transform;
class World;

class SkeletalFactory : public WorldService {
public:
    static SkeletalFactory& Of(World& world);
    explicit SkeletalFactory(World& world) : world_(world) {}

    bool autoSearch = false;

    // Loads a skeletal file; the bones' offsets are multiplied by ARMATURESCALE and the art by
    // ARMATURESCALE × TEXTURESCALE. Returns the data set's name. A refused file changes nothing.
    Result<std::string> LoadData(const std::string& path, float armatureScale = 1.0f, float textureScale = 1.0f);
    Result<std::string> ParseData(std::string_view text, std::string_view file, float armatureScale = 1.0f,
                                  float textureScale = 1.0f);
    std::shared_ptr<const SkeletalData> FindData(std::string_view name) const;
    void RemoveData(std::string_view name);

    // Builds the armature ARMATURENAME from the data set DATANAME (empty: searched for, when
    // automatic search is on) in the skin SKINNAME (empty: the default skin) on a new object named
    // after it, under PARENT. As a canvas element the object gets a rectangle whose pivot is the
    // armature's origin; PARENT must then lie on a canvas. Fails, building nothing, when the data
    // set, the armature or the skin is not there.
    Result<ArmatureComponent*> BuildArmature(std::string_view armatureName, std::string_view dataName = {},
                                             std::string_view skinName = {}, bool uiElement = false,
                                             Transform* parent = nullptr);

private:
    Result<std::string> Add(Result<SkeletalData> data, float armatureScale, float textureScale);

    World& world_;
    std::vector<std::pair<std::string, std::shared_ptr<const SkeletalData>>> sets_;  // in load order
};

}  // namespace eng
