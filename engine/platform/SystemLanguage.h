#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng {

// The language the player's system speaks, as a lower-case code ("ru", "en", "uk"): the first
// non-empty of LANGUAGE, LC_ALL, LC_MESSAGES and LANG (gettext's order), its part before "_", "."
// or "@"; "en" when none is set. A chosen language (the program's --lang) overrides the system's.
class SystemLanguage {
public:
    using EnvReader = std::function<std::optional<std::string>(const char* name)>;

    static std::string Current();
    static bool IsRussian() { return Current() == "ru"; }

    // Empty: follow the system again.
    static void SetOverride(std::optional<std::string> code);
    // Reads the variables through READER instead of the process environment (tests); empty: the environment.
    static void SetEnvReader(EnvReader reader);

    // The language code of one variable's value ("ru_RU.UTF-8" -> "ru"; LANGUAGE's list "uk:ru" -> "uk").
    static std::string CodeOf(const std::string& value);
};

}  // namespace eng
