#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class SnapScrolling;

// The shop's action button, on the carousel's object: it equips the selected skin and goes back
// to the menu. Rebound to ButtonPlay on every change of the selection. The first time it runs it
// marks skin 0 owned, so the default skin is always listed.
class BlockContent : public eng::Component {
public:
    eng::Ref<eng::Button> button;
    // Placed by the scene and shown as it sets them; no operation reads or writes them.
    eng::Ref<eng::Text> textButton;
    eng::Ref<eng::SceneObject> adsImg;
    eng::Ref<eng::SceneObject> revardNeededPanel;
    eng::Ref<eng::Text> revardNeededText;
    eng::Ref<SnapScrolling> snapScrolling;  // the carousel on this object, found on the first run
    int32_t lastNumber = -1;

    void OnStart() override;

    void OnChangePanId();
    // Wears the selected skin (stored as "SkinIndex") and goes back to the menu.
    void ButtonPlay();
    void ButtonBuy();
    void OpenProduct();
};

}  // namespace game
