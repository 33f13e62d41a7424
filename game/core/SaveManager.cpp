/*
 * Puts the project prefix before each key and passes reads, writes and deletions to the platform
 * preferences. The static calls take the prefix from the instance that holds the role, while the
 * Editor operations use the prefix of the object they are called on. OnCreate decides which
 * instance holds that role and keeps it across scene loads.
 */
#include "game/core/SaveManager.h"

#include "engine/platform/Log.h"
#include "engine/prefs/PlatformPreferences.h"

namespace game {

void SaveManager::OnCreate() {
    // A copy steps aside only while the role holder still exists: a holder that is gone (its
    // world torn down) would otherwise leave every later lookup with a destroyed store.
    const bool roleHeld = isDeleteObject && instance && instance.Get() != this;
    // Instance() may already have found this very object before OnCreate runs, which is why the
    // test compares with this: the holder must not destroy itself. The flag alone would not do, as
    // it stays true after the holder is gone.
    if (roleHeld) {
        GetWorld().Destroy(&Object());
        return;
    }
    isDeleteObject = true;
    instance = this;
    Object().KeepAcrossLoads();
}

std::string SaveManager::GetKeyProject() {
    return Instance()->nameProject;
}

bool SaveManager::HasKey(const std::string& _key) {
    return eng::PlatformPreferences().HasKey(GetKeyProject() + _key);
}

// The type of the default picks the overload, and with it the type read from the store. A double
// such as 0.0 does not compile, being ambiguous between int32_t and float.
int32_t SaveManager::GetKey(const std::string& _key, int32_t _defaultValue) {
    return eng::PlatformPreferences().GetInt(GetKeyProject() + _key, _defaultValue);
}

float SaveManager::GetKey(const std::string& _key, float _defaultValue) {
    return eng::PlatformPreferences().GetFloat(GetKeyProject() + _key, _defaultValue);
}

std::string SaveManager::GetKey(const std::string& _key, const std::string& _defaultValue) {
    return eng::PlatformPreferences().GetString(GetKeyProject() + _key, _defaultValue);
}

std::string SaveManager::GetKey(const std::string& _key, const char* _defaultValue) {
    // The explicit std::string selects the overload above; passing the pointer on would call this
    // function again without end. The default must not be null.
    return GetKey(_key, std::string(_defaultValue));
}

// Does not look at isBanSave, which bars only SetKey.
void SaveManager::DeleteKey(const std::string& _key) {
    static_cast<void>(eng::PlatformPreferences().DeleteKey(GetKeyProject() + _key));
}

// A write that fails is reported by the store itself, and the game plays on either way.
void SaveManager::StoreInt(const std::string& fullKey, int32_t v) {
    static_cast<void>(eng::PlatformPreferences().SetInt(fullKey, v));
}
void SaveManager::StoreFloat(const std::string& fullKey, float v) {
    static_cast<void>(eng::PlatformPreferences().SetFloat(fullKey, v));
}
void SaveManager::StoreString(const std::string& fullKey, const std::string& v) {
    static_cast<void>(eng::PlatformPreferences().SetString(fullKey, v));
}

// Takes a key that already carries its prefix. Like the Store and Log helpers, it lets the
// templates in the header work without including the preferences or the log there.
bool SaveManager::HasFullKey(const std::string& fullKey) {
    return eng::PlatformPreferences().HasKey(fullKey);
}

void SaveManager::LogDeveloper(const std::string& line) {
    eng::Log::Info("prefs", line);
}

void SaveManager::EditorDeleteKey(const std::string& _key) {
    const std::string fullKey = nameProject + _key;
    if (!HasFullKey(fullKey)) {
        LogDeveloper("Такого ключа не существует");
        return;
    }
    static_cast<void>(eng::PlatformPreferences().DeleteKey(fullKey));
    LogDeveloper("Ключ удалён");
}

void SaveManager::EditorLogInt(const std::string& fullKey) {
    // EditorGetKey checks that the key exists first, so this 0 does not stand for a missing key.
    LogDeveloper(std::to_string(eng::PlatformPreferences().GetInt(fullKey, 0)));
}
void SaveManager::EditorLogFloat(const std::string& fullKey) {
    LogDeveloper(std::to_string(eng::PlatformPreferences().GetFloat(fullKey, 0.0f)));
}
void SaveManager::EditorLogString(const std::string& fullKey) {
    LogDeveloper(eng::PlatformPreferences().GetString(fullKey, ""));
}

}  // namespace game
