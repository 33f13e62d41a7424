#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// Receives one line per problem the store meets (unreadable file set aside, failed write, ...).
using PrefsErrorReporter = std::function<void(const std::string& line)>;

// Typed values (32-bit integers, 32-bit floats, strings) under string keys, kept in one SQLite
// file. Every write is committed and synced before the call returns, so an acknowledged value
// survives the process being killed. A value read as a kind other than the one stored gives the
// caller's default. Single-threaded: all calls come from the main thread.
class PreferenceStore {
public:
    struct OpenResult {
        bool ok = false;
        std::string error;                   // on failure: what went wrong, naming the file
        std::filesystem::path setAsidePath;  // non-empty when an unreadable file was moved here

        explicit operator bool() const { return ok; }
    };

    // The store's file name inside the data folder.
    static std::filesystem::path PathIn(const std::filesystem::path& dataFolder);

    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (creating when absent) the store at path; the folder must exist. A file that is
    // corrupt or not a store is reported in one line through reporter, moved aside next to
    // itself (never deleted) and replaced by a fresh store. A file locked by another process
    // is left alone and the open fails. reporter defaults to standard error.
    OpenResult Open(const std::filesystem::path& path, PrefsErrorReporter reporter = {});
    void Close();
    bool IsOpen() const;
    const std::filesystem::path& Path() const;

    // Writes return false (after reporting) when nothing was stored.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace eng
