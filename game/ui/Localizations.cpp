/*
 * Chooses between two language variants once, at the start, and writes the choice to the image or
 * text component beside it. A later change of the system language therefore does not show.
 */
#include "game/ui/Localizations.h"

#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void Localizations::OnStart() {
    sl_ = eng::SystemLanguage::Current();
    // Every language other than "ru" gets the English variant.
    const bool russian = sl_ == "ru";
    switch (typeContent) {
        case enTypeContent::SPRITE:
            if (auto* image = Object().GetComponent<eng::Image>()) image->sprite = russian ? rusSprite : engSprite;
            break;
        case enTypeContent::TEXT:
            // Runs before the text is looked up, so an empty field is reported even on an object
            // without a text component.
            CheckEmpty();
            if (auto* text = Object().GetComponent<eng::Text>()) text->text = russian ? rusText : engText;
            break;
    }
}

std::string Localizations::ObjectPath() const {
    std::vector<const eng::Transform*> chain;  // the element first, the root last
    for (const eng::Transform* t = &GetTransform(); t; t = t->Parent()) chain.push_back(t);
    std::string path;
    // The chain was gathered from the element upwards, so it is read backwards to put the root
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Object().Name();
    }
    return path;
}

void Localizations::CheckEmpty() const {
    if (!rusText.empty() && !engText.empty()) return;
    // A root element's path is its own name.
    eng::Log::Error("ui", ObjectPath() + " - Пустое поле локализации");
}

}  // namespace game
