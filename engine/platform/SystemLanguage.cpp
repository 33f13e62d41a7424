/*
 * Finds the language code by taking an override first, then the first non-empty of four locale
 * variables, cut down to its language part. The override and the variable reader are process-wide
 * statics, so both last until set again.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace eng {
namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> code;
    return code;
}

SystemLanguage::EnvReader& Reader() {
    static SystemLanguage::EnvReader reader;
    return reader;
}

std::optional<std::string> ReadVariable(const char* name) {
    if (Reader()) return Reader()(name);
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace

std::string SystemLanguage::CodeOf(const std::string& value) {
    std::string code;
    for (char c : value) {
        if (c == '_' || c == '.' || c == '@' || c == ':' || c == '-') break;
        // std::tolower accepts only unsigned char values and EOF, so a negative char is cast
        // first.
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

std::string SystemLanguage::Current() {
    // Returned as given, without passing through CodeOf, so the override has to be a lower-case
    // code already.
    if (Override()) return *Override();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = ReadVariable(name);
        if (!value || value->empty()) continue;
        // The first non-empty variable decides even when it names no language: LANGUAGE="C" with
        // LANG="ru_RU.UTF-8" gives "en".
        const std::string code = CodeOf(*value);
        // "C" and "POSIX" name no language: the default one.
        if (code.empty() || code == "c" || code == "posix") return "en";
        return code;
    }
    return "en";
}

void SystemLanguage::SetOverride(std::optional<std::string> code) {
    Override() = std::move(code);
}

void SystemLanguage::SetEnvReader(EnvReader reader) {
    Reader() = std::move(reader);
}

}  // namespace eng
