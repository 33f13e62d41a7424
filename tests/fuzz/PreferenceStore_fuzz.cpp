// Any bytes as a script of writes and deletes on the preference store. After each step every key
// touched so far is read back as an int, a float and a string, and must give what was last
// stored under it when read as that kind, the caller's default as any other kind or once
// deleted; HasKey must agree. The store lives on a memory file system where there is one, so the
// sync of every write costs little.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/prefs/PreferenceStore.h"

namespace {

using Value = std::variant<int32_t, float, std::string>;

constexpr int32_t DEFAULT_INT = 0x5eed;
constexpr float DEFAULT_FLOAT = -7.25f;
const std::string DEFAULT_STRING =
    "\x01"
    "default";

// Reads the script's bytes in order; past the end every read gives zeros.
class Script {
public:
    Script(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Done() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint32_t Word() {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = w << 8 | Byte();
        return w;
    }
    std::string Text(std::size_t maxLength) {
        const std::size_t length = Byte() % (maxLength + 1);
        std::string s;
        for (std::size_t i = 0; i < length && !Done(); ++i) s += static_cast<char>(Byte());
        return s;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A few fixed keys, so steps often meet the same one, or any bytes at all.
std::string Key(Script& script) {
    static const std::string fixed[] = {"ThrongItem3", "ThrongBestScore", std::string("nick\0name", 9), ""};
    const uint8_t pick = script.Byte();
    return pick & 0x80 ? script.Text(24) : fixed[pick % 4];
}

std::filesystem::path& StoreFolder() {
    static std::filesystem::path folder;
    return folder;
}

eng::PreferenceStore& Store() {
    static eng::PreferenceStore store = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
        StoreFolder() = base / ("throng-fuzz-prefs-" + std::to_string(getpid()));
        std::filesystem::remove_all(StoreFolder());
        std::filesystem::create_directories(StoreFolder());
        // Registered before the store's own destructor, so it runs after the store has closed.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(StoreFolder(), ignored);
        });
        eng::PreferenceStore opened;
        if (!opened.Open(StoreFolder() / "prefs.sqlite")) {
            std::fprintf(stderr, "cannot open the store in %s\n", StoreFolder().c_str());
            std::abort();
        }
        return opened;
    }();
    return store;
}

[[noreturn]] void Mismatch(const std::string& key, const char* what) {
    std::fprintf(stderr, "key of %zu bytes '%s': %s\n", key.size(), key.c_str(), what);
    std::abort();
}

bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);  // the payload is not kept
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void CheckKey(const eng::PreferenceStore& store, const std::string& key, const Value* stored) {
    if (store.HasKey(key) != (stored != nullptr)) Mismatch(key, "HasKey disagrees");
    const int32_t* asInt = stored ? std::get_if<int32_t>(stored) : nullptr;
    const float* asFloat = stored ? std::get_if<float>(stored) : nullptr;
    const std::string* asString = stored ? std::get_if<std::string>(stored) : nullptr;
    if (store.GetInt(key, DEFAULT_INT) != (asInt ? *asInt : DEFAULT_INT)) Mismatch(key, "GetInt");
    if (!SameFloat(store.GetFloat(key, DEFAULT_FLOAT), asFloat ? *asFloat : DEFAULT_FLOAT)) Mismatch(key, "GetFloat");
    if (store.GetString(key, DEFAULT_STRING) != (asString ? *asString : DEFAULT_STRING)) Mismatch(key, "GetString");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    eng::PreferenceStore& store = Store();
    static std::map<std::string, Value> model;  // what the store holds, as the last input left it
    for (const auto& entry : model)
        if (!store.DeleteKey(entry.first)) Mismatch(entry.first, "DeleteKey failed");
    model.clear();
    std::map<std::string, bool> touched;

    Script script(data, size);
    for (int step = 0; step < 64 && !script.Done(); ++step) {
        const uint8_t op = script.Byte() % 4;
        const std::string key = Key(script);
        touched[key] = true;
        eng::Status done;
        if (op == 0) {
            const auto value = static_cast<int32_t>(script.Word());
            done = store.SetInt(key, value);
            model[key] = value;
        } else if (op == 1) {
            const uint32_t bits = script.Word();
            float value;
            std::memcpy(&value, &bits, sizeof value);
            done = store.SetFloat(key, value);
            model[key] = value;
        } else if (op == 2) {
            std::string value = script.Text(64);
            done = store.SetString(key, value);
            model[key] = std::move(value);
        } else {
            done = store.DeleteKey(key);
            model.erase(key);
        }
        if (!done) Mismatch(key, done.ErrorMessage().c_str());
        for (const auto& entry : touched) {
            const auto it = model.find(entry.first);
            CheckKey(store, entry.first, it == model.end() ? nullptr : &it->second);
        }
    }
    return 0;
}
