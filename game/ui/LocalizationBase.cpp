/*
 * Scans the current table for a key and picks the language anew at each call.
 */
#include "game/ui/LocalizationBase.h"

#include "engine/platform/SystemLanguage.h"

namespace game {

std::optional<std::string> LocalizationBase::GetTranslate(const std::string& _key) {
    // Without a live table every key counts as missing.
    if (!singleton) return std::nullopt;
    for (const LocElement& element : singleton->elements) {
        if (element.key != _key) continue;
        return eng::SystemLanguage::IsRussian() ? element.rusText : element.engText;
    }
    return std::nullopt;
}

}  // namespace game
