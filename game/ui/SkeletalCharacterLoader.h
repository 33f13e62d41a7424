#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class ArmatureComponent;
}

namespace game {

// Puts a 2-D skeletal character in the world when the scene starts: loads its data through the
// world's skeletal factory (bones at a hundredth of a unit per art pixel), builds the armature
// "DragonBoy" on a new object under this one, standing at (0, -2, 1), and plays its "stand". A file
// that cannot be loaded leaves the character out, with one line in the log.
class SkeletalCharacterLoader : public eng::Component {
public:
    static constexpr float ARMATURE_SCALE = 0.01f;
    static constexpr float TEXTURE_SCALE = 1.0f;

    std::string skeletonData;  // the character's skeletal data file
    // Told of the character once built (the tutorial talks through it); set by the scene.
    std::function<void(eng::ArmatureComponent&)> onLoaded;

    void OnStart() override;
};

}  // namespace game
