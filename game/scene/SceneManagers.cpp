/*
 * Creates the world's managers, each on an object of its own, and copies the scene data's settings
 * into them. A manager is made first and filled through its fields afterwards, and one that refers
 * to another is set up once the other exists: the match gets its screens after the UI manager is
 * made. The skins become presets, then one picture per preset, both in the data's order. Four of
 * the managers go back to the caller for further wiring.
 */
#include <algorithm>

#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "game/ads/AdsTimer.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/core/SaveManager.h"
#include "game/crowd/TeamOptions.h"
#include "game/scene/CaptureBurst.h"
#include "game/scene/detail/SceneParts.h"
#include "game/ui/Instruments.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/Menu.h"
#include "game/ui/UIManager.h"

namespace game::scene_detail {

namespace {

template <class T>
T* AddManager(eng::World& world) {
    return world.CreateObject(ShortTypeName<T>())->template AddComponent<T>();
}

}  // namespace

// A preset's number is the skin's place among the known names, not its place in the data. With
// known names a, b, c and the data listing c, a, the presets are numbered 2 and 0. A name that is
// not known gets known.size(), one past the last. The tint is plain white.
std::vector<DataContainer::CharacterPreset> SkinPresets(const SceneData& data) {
    const std::vector<std::string> known = KnownSkinNames();
    std::vector<DataContainer::CharacterPreset> presets;
    for (const std::string& skin : data.skins) {
        const int drawn = static_cast<int>(std::find(known.begin(), known.end(), skin) - known.begin());
        presets.push_back({drawn, glm::vec4(1.0f)});
    }
    return presets;
}

SceneManagers BuildManagers(BuildContext& ctx) {
    const SceneData& data = ctx.data;
    SaveManager* save = AddManager<SaveManager>(ctx.world);
    save->nameProject = data.nameProject;
    save->isBanSave = data.isBanSave;

    // The texts' table answers from the first creation hook on.
    auto* texts = AddManager<LocalizationBase>(ctx.world);
    if (data.screens) texts->elements = data.screens->texts;
    UIManager* ui = AddManager<UIManager>(ctx.world);
    AddManager<GameStatManager>(ctx.world);
    AddManager<GameEventManager>(ctx.world);

    GameManager* match = AddManager<GameManager>(ctx.world);
    match->timerMinuts = data.match.timerMinuts;
    match->timerSeconds = data.match.timerSeconds;
    match->invulnerabilityTime = data.match.invulnerabilityTime;
    match->teamColors = data.teamColors;
    match->bloodEffect = CaptureBurstTemplate();
    match->screens.Set(ui);

    DataContainer* profile = AddManager<DataContainer>(ctx.world);
    profile->presets = SkinPresets(data);
    // Each skin's picture is its model drawn once at start-up; a world that draws nothing keeps
    // empty pictures, one per skin, so the catalogue's numbering holds.
    profile->icons.clear();
    const std::vector<eng::TextureHandle>* drawn = ctx.render ? &ctx.render->SkinIcons() : nullptr;
    for (const DataContainer::CharacterPreset& preset : profile->presets) {
        // Pictures are looked up by the skin's number but stored by preset position: presets
        // numbered 2 and 0 give icons[0] = drawn[2] and icons[1] = drawn[0]. A number past the end
        // gives an empty picture.
        const auto style = static_cast<std::size_t>(preset.mesh);
        profile->icons.push_back(drawn && style < drawn->size() ? (*drawn)[style] : eng::TextureHandle{});
    }
    // An empty list keeps the names the container already has.
    if (!data.botNames.empty()) profile->names = data.botNames;

    TeamOptions* options = AddManager<TeamOptions>(ctx.world);
    options->addDistance = data.teamOptions.addDistance;
    options->maxCountInCircle = data.teamOptions.maxCountInCircle;
    options->Distance = data.teamOptions.Distance;
    options->Angle = data.teamOptions.Angle;
    options->distanceToCapture = data.teamOptions.distanceToCapture;

    match->delayedCalls.Set(AddManager<Instruments>(ctx.world));
    Menu* menu = AddManager<Menu>(ctx.world);
    // The run's one ad timer: the copy each reload brings removes itself.
    AddManager<AdsTimer>(ctx.world);
    return {match, profile, ui, menu};
}

}  // namespace game::scene_detail
