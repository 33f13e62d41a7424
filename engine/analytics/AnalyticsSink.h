#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/Result.h"

namespace eng::analytics {

// One named value of an event.
struct Field {
    std::string_view name;
    std::variant<std::string_view, int64_t> value;
};

// Events as lines of JSON appended to a file in the data folder, one object a line:
// {"time":"2027-01-01T19:50:00Z","event":"match_end","mode":"classic",...}, padded with spaces to
// whole records of 256 bytes. Each line goes to the file in one write that stays inside one page
// (lines that would not fit follow a {"event":"pad"} filler), so a killed program leaves it whole
// or absent; a line torn some other way (a power cut) is cut off when the file is next opened, and
// a write the disk had no room for is undone. Past MAXBYTES the file moves
// aside to the rotated name, replacing the one there, so the two together stay under twice the
// limit. Nothing leaves the machine.
class AnalyticsSink {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* ROTATED_NAME = "analytics.1.jsonl";
    static constexpr std::size_t DEFAULT_MAX_BYTES = 512 * 1024;

    AnalyticsSink() = default;
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;
    ~AnalyticsSink() { Close(); }

    // Opens (or creates) the event file in FOLDER; fails with the path and the reason, and refuses
    // a file that is a symbolic link or not a regular file.
    Status Open(const std::filesystem::path& folder, std::size_t maxBytes = DEFAULT_MAX_BYTES);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    std::filesystem::path FilePath() const { return folder_ / FILE_NAME; }

    // Appends the event NAME with FIELDS as one line. On a failed write the file is put back as it
    // was, so no part of the line stays.
    Status Record(std::string_view event, std::initializer_list<Field> fields = {});

private:
    Status OpenFile();
    Status CutTornTail();
    Status Rotate();
    Status Append(const std::string& bytes);

    int fd_ = -1;
    std::filesystem::path folder_;
    std::size_t maxBytes_ = DEFAULT_MAX_BYTES;
    std::size_t size_ = 0;
};

// The analytics service of this run. The program opens it in the data folder at start; until then
// and without a data folder every event is dropped.
AnalyticsSink& Service();
// The game's one call, made at every scene start: notes the start (with how many came before in
// this run). Any number of calls is fine.
void Initialize();
// Records EVENT in the run's service when it is open; a failure is logged, never fatal.
void Report(std::string_view event, std::initializer_list<Field> fields = {});

}  // namespace eng::analytics
