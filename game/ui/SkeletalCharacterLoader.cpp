/*
 * Loads the skeleton data, builds the armature from it and hands the finished character on, all in
 * one pass at the start. The steps depend on each other, so a failed one ends the pass and
 * onLoaded is not called.
 */
#include "game/ui/SkeletalCharacterLoader.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/SkeletalFactory.h"

namespace game {

void SkeletalCharacterLoader::OnStart() {
    eng::SkeletalFactory& factory = eng::SkeletalFactory::Of(GetWorld());
    factory.autoSearch = true;  // the armature is asked for by its name alone
    eng::Result<std::string> loaded = factory.LoadData(skeletonData, ARMATURE_SCALE, TEXTURE_SCALE);
    if (!loaded) {
        eng::Log::Warning("ui", "the skeletal character is left out: " + loaded.ErrorMessage());
        return;
    }
    eng::Result<eng::ArmatureComponent*> built = factory.BuildArmature("DragonBoy", {}, {}, false, &GetTransform());
    if (!built) {
        eng::Log::Warning("ui", "the skeletal character is left out: " + built.ErrorMessage());
        return;
    }
    // The first star opens the result, which was checked above; the second follows the pointer in
    // it.
    eng::ArmatureComponent& character = **built;
    character.Play("stand");
    character.GetTransform().SetLocalPosition({0.0f, -2.0f, 1.0f});
    // Called last, so the receiver gets a character that is already placed and playing.
    if (onLoaded) onLoaded(character);
}

}  // namespace game
