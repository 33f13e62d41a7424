#include "engine/analytics/AnalyticsSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace eng::analytics {
namespace {

// A kill can stop a write between two pages of the file, never inside one. So every line is
// padded with spaces to a whole number of records, and a line that would not fit in what is left
// of the page is put at the start of the next one, after a filler line: no write ever spans two
// pages, and each line is whole or absent.
constexpr std::size_t RECORD_BYTES = 256;
constexpr std::size_t PAGE_BYTES = 4096;
constexpr std::string_view FILLER = R"({"event":"pad"})";

// TEXT (without its line break) padded to BYTES with spaces and the line break.
std::string Padded(std::string text, std::size_t bytes) {
    assert(text.size() < bytes);
    text.append(bytes - text.size() - 1, ' ');
    text += '\n';
    return text;
}

std::string Why(const std::filesystem::path& path, const char* what) {
    return path.string() + ": " + what + ": " + std::strerror(errno);
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string Line(std::string_view event, std::initializer_list<Field> fields) {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["event"] = event;
    for (const Field& f : fields) {
        if (const auto* text = std::get_if<std::string_view>(&f.value))
            line[std::string(f.name)] = *text;
        else
            line[std::string(f.name)] = std::get<int64_t>(f.value);
    }
    // A text that is not valid UTF-8 is mended rather than refused: an event is never lost to it.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    assert(text.size() < PAGE_BYTES && "an event is a few short fields");
    const std::size_t records = text.size() / RECORD_BYTES + 1;
    return Padded(std::move(text), records * RECORD_BYTES);
}

}  // namespace

Status AnalyticsSink::Open(const std::filesystem::path& folder, std::size_t maxBytes) {
    Close();
    folder_ = folder;
    maxBytes_ = maxBytes;
    if (Status opened = OpenFile(); !opened) return opened;
    if (Status cut = CutTornTail(); !cut) {
        Close();
        return cut;
    }
    // A file from elsewhere may end off the records' grid; one filler line puts it back on.
    if (const std::size_t off = size_ % RECORD_BYTES; off != 0) {
        const std::size_t need = RECORD_BYTES - off;
        if (Status aligned = Append(Padded(std::string(FILLER), need > FILLER.size() + 1 ? need : need + RECORD_BYTES));
            !aligned) {
            Close();
            return aligned;
        }
    }
    return {};
}

Status AnalyticsSink::OpenFile() {
    const std::filesystem::path path = FilePath();
    // Never through a link: the sink writes only inside the data folder.
    fd_ = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0)
        return Fail(errno == ELOOP ? path.string() + ": a symbolic link, not followed" : Why(path, "cannot open"));
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        Close();
        return Fail(path.string() + ": not a regular file");
    }
    size_ = static_cast<std::size_t>(info.st_size);
    return {};
}

Status AnalyticsSink::CutTornTail() {
    // Walks back from the end to the last line break and cuts what follows it.
    char buffer[4096];
    std::size_t end = size_;
    while (end > 0) {
        const std::size_t chunk = std::min(end, sizeof buffer);
        const off_t at = static_cast<off_t>(end - chunk);
        if (::pread(fd_, buffer, chunk, at) != static_cast<ssize_t>(chunk)) return Fail(Why(FilePath(), "cannot read"));
        for (std::size_t i = chunk; i > 0; --i) {
            if (buffer[i - 1] != '\n') continue;
            const std::size_t whole = static_cast<std::size_t>(at) + i;
            if (whole == size_) return {};
            if (::ftruncate(fd_, static_cast<off_t>(whole)) != 0)
                return Fail(Why(FilePath(), "cannot cut a torn line"));
            Log::Warning("analytics", FilePath().string() + ": a torn last line was cut off");
            size_ = whole;
            return {};
        }
        end -= chunk;
    }
    if (size_ > 0 && ::ftruncate(fd_, 0) != 0) return Fail(Why(FilePath(), "cannot cut a torn line"));
    size_ = 0;
    return {};
}

Status AnalyticsSink::Rotate() {
    Close();
    std::error_code error;
    std::filesystem::rename(folder_ / FILE_NAME, folder_ / ROTATED_NAME, error);
    if (error) {
        const Status reopened = OpenFile();  // keep writing to the one file rather than lose events
        return Fail((folder_ / FILE_NAME).string() + ": cannot rotate: " + error.message() +
                    (reopened ? "" : "; " + reopened.ErrorMessage()));
    }
    return OpenFile();
}

void AnalyticsSink::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

Status AnalyticsSink::Record(std::string_view event, std::initializer_list<Field> fields) {
    if (fd_ < 0) return Fail("analytics: the event file is not open");
    const std::string line = Line(event, fields);
    auto room = [this] { return PAGE_BYTES - size_ % PAGE_BYTES; };
    const std::size_t filler = line.size() > room() ? room() : 0;
    if (size_ > 0 && size_ + filler + line.size() > maxBytes_) {
        if (Status rotated = Rotate(); !rotated) {
            if (fd_ < 0) return rotated;
            Log::Warning("analytics", rotated.ErrorMessage());  // the line still goes to the one file
        }
    }
    if (line.size() > room()) {
        if (Status filled = Append(Padded(std::string(FILLER), room())); !filled) return filled;
    }
    return Append(line);
}

Status AnalyticsSink::Append(const std::string& bytes) {
    // One write within one page: a kill cannot stop it half-way. A short write (a full disk) is
    // undone so no half line stays.
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written == static_cast<ssize_t>(bytes.size())) {
        size_ += bytes.size();
        return {};
    }
    const std::string why = written < 0 ? Why(FilePath(), "cannot write") : FilePath().string() + ": disk full";
    if (written > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0)
        return Fail(why + "; the partial line could not be removed");
    return Fail(why);
}

AnalyticsSink& Service() {
    static AnalyticsSink sink;
    return sink;
}

void Report(std::string_view event, std::initializer_list<Field> fields) {
    AnalyticsSink& sink = Service();
    if (!sink.IsOpen()) return;
    if (Status recorded = sink.Record(event, fields); !recorded) Log::Warning("analytics", recorded.ErrorMessage());
}

void Initialize() {
    static int64_t starts = 0;
    Report("scene_start", {{"starts", ++starts}});
}

}  // namespace eng::analytics
