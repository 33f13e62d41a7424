// The rate and privacy prompts: components on their panels, with the addresses of the screens'
// data. The rate prompt's dim star is the colour its stars are drawn in.
#include <cassert>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/meta/PrivacyPolicyOnStart.h"
#include "game/meta/Rate.h"
#include "game/scene/ScreenData.h"
#include "game/scene/detail/SceneParts.h"

namespace game::scene_detail {
namespace {

eng::SceneObject& Role(const RoleLookup& find, std::string_view role) {
    eng::SceneObject* found = find(role);
    assert(found && "the screens' loader checks that every role is there");
    return *found;
}

}  // namespace

void BuildPrompts(const RoleLookup& roles, const ScreensData& data) {
    eng::SceneObject& ratePanel = Role(roles, "ratePanel");
    auto* rate = ratePanel.AddComponent<Rate>();
    rate->GameURL = data.storePage;
    rate->laterButton = Role(roles, "rateLater").GetComponent<eng::Button>();
    const eng::Transform* firstStar = ratePanel.transform.GetChild(0)->GetChild(1)->GetChild(0);
    if (const auto* star = firstStar->Object().GetComponent<eng::Image>()) rate->offColor = star->Color();

    auto* privacy = Role(roles, "privacyPanel").AddComponent<PrivacyPolicyOnStart>();
    privacy->linkPrivacyPolicy = data.privacyPolicy;
    privacy->buttonPrivacyPolicy = Role(roles, "privacyRead").GetComponent<eng::Button>();
    privacy->buttonAccept = Role(roles, "privacyAccept").GetComponent<eng::Button>();
}

}  // namespace game::scene_detail
