/*
 * Keeps named sets of skeletal data for a world and builds scene objects from them. Loading or
 * parsing leads to Add, which scales the data once and stores it as a shared constant set;
 * BuildArmature finds an armature in a set and attaches the components that draw and hold it. Sets
 * are shared by pointer, so replacing or removing one here does not free it while something else
 * holds it.
 */
#include "engine/skeletal/SkeletalFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/ArmatureGraphic.h"
#include "engine/skeletal/ArmatureRenderer.h"
#include "engine/ui/RectTransform.h"

namespace eng {

SkeletalFactory& SkeletalFactory::Of(World& world) {
    if (auto* factory = world.GetService<SkeletalFactory>()) return *factory;
    return world.AddService<SkeletalFactory>(world);
}

Result<std::string> SkeletalFactory::LoadData(const std::string& path, float armatureScale, float textureScale) {
    return Add(LoadSkeletalData(path), armatureScale, textureScale);
}

Result<std::string> SkeletalFactory::ParseData(std::string_view text, std::string_view file, float armatureScale,
                                               float textureScale) {
    return Add(ParseSkeletalData(text, file), armatureScale, textureScale);
}

// The tests are written as !(scale > 0) so that NaN is refused as well. A failure returns before
// sets_ is touched, so an earlier set of the same name stays.
Result<std::string> SkeletalFactory::Add(Result<SkeletalData> data, float armatureScale, float textureScale) {
    if (!data) return Fail(data.ErrorMessage());
    // A scale of zero would fold the armature to a point; a negative one is a mirror, which a
    // bone's own scale already gives.
    if (!(armatureScale > 0) || !(textureScale > 0) || !std::isfinite(armatureScale) || !std::isfinite(textureScale))
        return Fail("skeletal data \"" + data->name + "\": the armature and texture scales must be above 0");
    data->Scale(armatureScale, textureScale);
    // Copied before the data is moved from on the next line.
    std::string name = data->name;
    auto set = std::make_shared<const SkeletalData>(std::move(*data));
    // A set with a known name is replaced where it stands, which keeps its place in the automatic
    // search.
    auto same = std::find_if(sets_.begin(), sets_.end(), [&](const auto& s) { return s.first == name; });
    if (same != sets_.end())
        same->second = std::move(set);  // armatures built before keep the set they were built from
    else
        sets_.emplace_back(name, std::move(set));
    return name;
}

std::shared_ptr<const SkeletalData> SkeletalFactory::FindData(std::string_view name) const {
    for (const auto& [setName, set] : sets_)
        if (setName == name) return set;
    return nullptr;
}

void SkeletalFactory::RemoveData(std::string_view name) {
    std::erase_if(sets_, [&](const auto& s) { return s.first == name; });
}

// All lookups come before CreateObject, so a wrong name leaves no half-built object in the world.
Result<ArmatureComponent*> SkeletalFactory::BuildArmature(std::string_view armatureName, std::string_view dataName,
                                                          std::string_view skinName, bool uiElement,
                                                          Transform* parent) {
    const std::string what = "armature \"" + std::string(armatureName) + "\"";
    std::shared_ptr<const SkeletalData> set;
    const ArmatureData* armature = nullptr;
    if (!dataName.empty()) {
        set = FindData(dataName);
        if (!set) return Fail(what + ": no skeletal data named \"" + std::string(dataName) + "\" is loaded");
        armature = set->FindArmature(armatureName);
        if (!armature) return Fail(what + ": not in the skeletal data \"" + std::string(dataName) + "\"");
    } else {
        if (!autoSearch) return Fail(what + ": no data set named, and automatic search is off");
        // Sets are searched in the order they were first added, and the first armature with the
        // name wins. To reach one of the same name in a later set, pass dataName.
        for (const auto& entry : sets_)
            if ((armature = entry.second->FindArmature(armatureName))) {
                set = entry.second;
                break;
            }
        if (!armature) return Fail(what + ": in none of the " + std::to_string(sets_.size()) + " loaded data sets");
    }
    const SkinData* skin = nullptr;
    if (!skinName.empty()) {
        skin = armature->FindSkin(skinName);
        if (!skin) return Fail(what + ": has no skin \"" + std::string(skinName) + "\"");
    }
    SceneObject* object = world_.CreateObject(armature->name, parent);
    if (uiElement) {
        // The drawing component can be added before the ArmatureComponent because it looks that up
        // when it first draws.
        object->AddComponent<RectTransform>();
        object->AddComponent<ArmatureGraphic>();
    } else {
        object->AddComponent<ArmatureRenderer>();
    }
    auto* component = object->AddComponent<ArmatureComponent>();
    // The armature and skin point into the set, so the set is handed over with them. The skin is
    // null when no name was given.
    component->SetArmature(std::move(set), *armature, skin);
    return component;
}

}  // namespace eng
