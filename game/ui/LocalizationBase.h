#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

// One keyed text of the table, in both languages.
struct LocElement {
    std::string key;
    std::string rusText;
    std::string engText;
};

// The table of texts that code asks for by key. The most recently created table answers.
class LocalizationBase : public eng::Component {
public:
    std::vector<LocElement> elements;

    static inline LocalizationBase* singleton = nullptr;

    // The text of _key in the current language (read on every call), or none when the table has
    // no such key; the first entry with the key wins.
    static std::optional<std::string> GetTranslate(const std::string& _key);
    // The text, or the empty string when the key is missing: what a caller appending it shows.
    static std::string TranslateOrEmpty(const std::string& _key) { return GetTranslate(_key).value_or(""); }

    void OnCreate() override { singleton = this; }
    void OnDestroy() override {
        if (singleton == this) singleton = nullptr;
    }
};

}  // namespace game
