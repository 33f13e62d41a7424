#pragma once
#include "engine/platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// Receives one line per event the store meets (a broken file set aside, saving stopped, saving
// started again).
using PrefsErrorReporter = std::function<void(const std::string& line)>;

// One change to the store as an observer sees it.
struct StoreChange {
    std::string_view key;                                                  // empty when allKeys
    std::variant<std::monostate, int32_t, float, std::string_view> value;  // monostate: key removed
    bool allKeys = false;                                                  // every key removed
};
enum class enChangeStage {
    STARTING,   // about to be written
    COMMITTED,  // on disk: it survives the process being killed from here on
};
using ChangeObserver = std::function<void(enChangeStage stage, const StoreChange& change)>;

// Typed values (32-bit integers, 32-bit floats, strings) under string keys, kept in one SQLite
// file. Every write is committed and synced before the call returns, so an acknowledged value
// survives the process being killed. A value read as a kind other than the one stored gives the
// caller's default. Single-threaded: all calls come from the main thread.
//
// When the file cannot be written (a full disk, an I/O error, a read-only file or folder, a lock
// held elsewhere), play goes on without saving: reads give what the file holds when it can still
// be read, writes fail, and each later write tries again, so saving resumes by itself once the
// cause is gone. The file is never set aside for such a cause.
class PreferenceStore {
public:
    // The store's file name inside the data folder.
    static std::filesystem::path PathIn(const std::filesystem::path& dataFolder);

    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (creating when absent) the store at path; the folder must exist. Ok when the store
    // saves. A file SQLite finds corrupt or not a database, or one holding a table of another
    // layout, is reported in one line through reporter, moved aside next to itself (never
    // deleted) and replaced by a fresh store. Otherwise the failure says, in one line naming the
    // file, why saving is off and until when: until a write succeeds, or, when a file that
    // exists could not be read at all (so the game shows defaults, which must not overwrite it),
    // for the rest of the run. A symbolic link in place of the store or its side files is never
    // followed: the store only writes inside its folder. reporter defaults to standard error.
    Status Open(const std::filesystem::path& path, PrefsErrorReporter reporter = {});
    void Close();
    bool IsOpen() const;   // reads come from the file
    bool CanSave() const;  // the last open or write saved, or would have
    const std::filesystem::path& Path() const;
    // Where the last Open moved a broken file; empty when it moved none.
    const std::filesystem::path& SetAsidePath() const;

    // Told of every write before it starts and once it is committed; empty to stop.
    void SetChangeObserver(ChangeObserver observer);

    // A failure says why nothing was stored; the first of a run of failures is also reported.
    Status SetInt(std::string_view key, int32_t value);
    Status SetFloat(std::string_view key, float value);
    Status SetString(std::string_view key, std::string_view value);

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    bool HasKey(std::string_view key) const;
    Status DeleteKey(std::string_view key);
    Status DeleteAll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
