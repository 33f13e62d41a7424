#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "game/core/Singleton.h"

namespace game {

// The one door to the stored keys. Every key is kept under the project prefix `nameProject`
// (plain concatenation); while `isBanSave` is set, SetKey writes nothing. The first instance of
// the run keeps the role across scene reloads; copies that later loads bring destroy themselves.
class SaveManager : public Singleton<SaveManager> {
public:
    enum class TypeOfKey : int32_t { INTEGER = 0, FLOAT = 1, STRING = 2 };

    TypeOfKey enKeyType = TypeOfKey::INTEGER;  // developer input
    bool isBanSave = false;
    std::string nameProject;
    std::string key;    // developer input
    std::string value;  // developer input

    // True once an instance holds the role; lives for the process.
    static inline bool isDeleteObject = false;

    void OnCreate() override;

    static std::string GetKeyProject();
    static bool HasKey(const std::string& _key);
    static int32_t GetKey(const std::string& _key, int32_t _defaultValue);
    static float GetKey(const std::string& _key, float _defaultValue);
    static std::string GetKey(const std::string& _key, const std::string& _defaultValue);
    static std::string GetKey(const std::string& _key, const char* _defaultValue);
    // Stores 32-bit integers, floats and strings; any other type is dropped.
    template <class T>
    static void SetKey(const std::string& _key, const T& _value);
    static void DeleteKey(const std::string& _key);
    // The setter of a persistent property: keeps the value and writes it under the key at once.
    template <class T>
    static void WriteThrough(T& field, const std::string& _key, const T& _value) {
        field = _value;
        SetKey(_key, _value);
    }

    // Developer operations: this instance's prefix, no barring, results in the log.
    template <class T>
    void EditorAddKey(const std::string& _key, const T& _value);
    template <class T>
    void EditorGetKey(const std::string& _key);
    void EditorDeleteKey(const std::string& _key);

private:
    enum class enStored { NOTHING, STORED };
    template <class T>
    static enStored Store(const std::string& fullKey, const T& _value);
    static void StoreInt(const std::string& fullKey, int32_t v);
    static void StoreFloat(const std::string& fullKey, float v);
    static void StoreString(const std::string& fullKey, const std::string& v);
    static bool HasFullKey(const std::string& fullKey);
    static void LogDeveloper(const std::string& line);
    void EditorLogInt(const std::string& fullKey);
    void EditorLogFloat(const std::string& fullKey);
    void EditorLogString(const std::string& fullKey);
};

template <class T>
SaveManager::enStored SaveManager::Store(const std::string& fullKey, const T& _value) {
    if constexpr (std::is_same_v<T, int32_t>) {
        StoreInt(fullKey, _value);
    } else if constexpr (std::is_same_v<T, float>) {
        StoreFloat(fullKey, _value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        StoreString(fullKey, _value);
    } else if constexpr (std::is_convertible_v<T, const char*>) {
        StoreString(fullKey, std::string(_value));
    } else {
        return enStored::NOTHING;
    }
    return enStored::STORED;
}

template <class T>
void SaveManager::SetKey(const std::string& _key, const T& _value) {
    SaveManager* store = Instance();
    if (store->isBanSave) return;
    Store(store->nameProject + _key, _value);
}

template <class T>
void SaveManager::EditorAddKey(const std::string& _key, const T& _value) {
    if (Store(nameProject + _key, _value) == enStored::STORED) LogDeveloper("Ключ создан");
}

template <class T>
void SaveManager::EditorGetKey(const std::string& _key) {
    const std::string fullKey = nameProject + _key;
    if (!HasFullKey(fullKey)) {
        LogDeveloper("Такого ключа не существует");
        return;
    }
    if constexpr (std::is_same_v<T, int32_t>)
        EditorLogInt(fullKey);
    else if constexpr (std::is_same_v<T, float>)
        EditorLogFloat(fullKey);
    else if constexpr (std::is_same_v<T, std::string>)
        EditorLogString(fullKey);
}

}  // namespace game
