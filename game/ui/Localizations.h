#pragma once
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace game {

// Puts the Russian or the English variant on the text or image of its own object when the scene
// starts (once), and reports an element whose text is empty in either language.
class Localizations : public eng::Component {
public:
    enum class enTypeContent : int32_t { TEXT = 0, SPRITE = 1 };

    enTypeContent typeContent = enTypeContent::TEXT;
    std::string rusText;
    std::string engText;
    eng::TextureHandle rusSprite;
    eng::TextureHandle engSprite;

    void OnStart() override;

    // The element's object path from the root down, joined by "/" ("Canvas/Menu/StartButton/Label").
    std::string ObjectPath() const;

private:
    void CheckEmpty() const;

    std::string sl_;  // the system language when the scene started
};

}  // namespace game
