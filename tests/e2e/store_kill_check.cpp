// Kills headless games with SIGKILL at random moments, over and over on one data folder, and after
// each kill checks the store: it passes SQLite's integrity check and holds every write the game
// was told had been saved. The game reports its writes through THRONG_STORE_CHANGE_FD: "try" as a
// write starts, "done" once it is committed. The one write that may be cut short by the kill
// is either fully there or not at all.
//
//   store_kill_check THRONG ROUNDS SEED MAX_DELAY_MS
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Contents = std::map<std::string, std::string>;  // key in hex -> value as the game reports it

struct Change {
    std::string op;  // set, del, clear
    std::string key;
    std::string value;
};

void Apply(Contents& contents, const Change& change) {
    if (change.op == "set") contents[change.key] = change.value;
    if (change.op == "del") contents.erase(change.key);
    if (change.op == "clear") contents.clear();
}

std::string Hex(const void* data, size_t size) {
    static const char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<const unsigned char*>(data)[i];
        text += DIGITS[c >> 4];
        text += DIGITS[c & 15];
    }
    return text;
}

// The store as it is on disk, written the way the game reports values; fails on a bad check.
std::optional<Contents> ReadStore(const fs::path& path, std::string& problem) {
    Contents contents;
    if (!fs::exists(path)) return contents;
    sqlite3* db = nullptr;
    // Read-only: the next game, not this check, is the one to recover the WAL and write.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = std::string("cannot open the store: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    std::string check;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            check += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    if (check != "ok") {
        problem = "integrity check: " + (check.empty() ? std::string(sqlite3_errmsg(db)) : check);
        sqlite3_close(db);
        return std::nullopt;
    }
    bool hasTable = false;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", -1, &statement, nullptr);
    hasTable = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    if (hasTable &&
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string key = Hex(sqlite3_column_blob(statement, 0), sqlite3_column_bytes(statement, 0));
            std::string value;
            switch (sqlite3_column_int(statement, 1)) {
                case 0:
                    value = "i" + std::to_string(sqlite3_column_int(statement, 2));
                    break;
                case 1: {
                    float real = static_cast<float>(sqlite3_column_double(statement, 2));
                    uint32_t bits = 0;
                    std::memcpy(&bits, &real, sizeof bits);
                    char text[16];
                    std::snprintf(text, sizeof text, "f%08x", bits);
                    value = text;
                    break;
                }
                default:
                    value = "s" + Hex(sqlite3_column_blob(statement, 2), sqlite3_column_bytes(statement, 2));
            }
            contents[key] = value;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return contents;
}

std::string Show(const Contents& contents) {
    std::string text;
    for (const auto& [key, value] : contents) text += " " + key + "=" + value;
    return text.empty() ? " (empty)" : text;
}

struct Round {
    std::vector<Change> done;
    std::optional<Change> inFlight;
    bool exitedByItself = false;
    int exitStatus = 0;
};

Change ParseChange(std::istringstream& words) {
    Change change;
    words >> change.op >> change.key >> change.value;
    if (change.op == "clear") change.key.clear();
    return change;
}

// When to kill: after delayMs, or, when atTry is set, that many microseconds after the game
// announces its atTry-th write, so kills also land inside commits and not only between them.
struct KillMoment {
    int delayMs = 0;
    int atTry = 0;
    int afterTryUs = 0;
};

int CountTries(const std::string& received) {
    int tries = 0;
    for (size_t at = received.find("try "); at != std::string::npos; at = received.find("try ", at + 1)) {
        if (at == 0 || received[at - 1] == '\n') ++tries;
    }
    return tries;
}

// Starts one game, reads its reports until the kill moment, kills it and gathers the rest.
Round PlayAndKill(const std::string& throng, const fs::path& data, int round, const KillMoment& moment) {
    int lines[2];
    if (pipe(lines) != 0) std::exit(2);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(lines[1], 3);
        if (lines[0] != 3) close(lines[0]);
        if (lines[1] != 3) close(lines[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        setenv("THRONG_STORE_CHANGE_FD", "3", 1);
        const std::string seed = std::to_string(round + 1);
        const char* mode = round % 2 == 0 ? "solo" : "classic";
        execl(throng.c_str(), throng.c_str(), "--headless", "--autoplay", "--mode", mode, "--matches", "100000",
              "--seed", seed.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(lines[1]);

    std::string received;
    // A moment tied to a write still ends by the delay, in case the game writes less often.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(moment.delayMs);
    bool open = true;
    char buffer[4096];
    while (open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd watch{lines[0], POLLIN, 0};
        if (poll(&watch, 1, static_cast<int>(left.count())) <= 0) continue;
        ssize_t n = read(lines[0], buffer, sizeof buffer);
        if (n <= 0)
            open = false;
        else
            received.append(buffer, static_cast<size_t>(n));
        if (moment.atTry > 0 && CountTries(received) >= moment.atTry) {
            usleep(static_cast<useconds_t>(moment.afterTryUs));
            break;
        }
    }
    kill(pid, SIGKILL);
    for (ssize_t n; (n = read(lines[0], buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<size_t>(n));
    close(lines[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    Round result;
    result.exitedByItself = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    result.exitStatus = status;
    std::istringstream stream(received);
    for (std::string line; std::getline(stream, line);) {
        std::istringstream words(line);
        std::string stage;
        words >> stage;
        Change change = ParseChange(words);
        if (stage == "try") result.inFlight = change;
        if (stage == "done") {
            result.done.push_back(change);
            result.inFlight.reset();
        }
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s THRONG ROUNDS SEED MAX_DELAY_MS\n", argv[0]);
        return 2;
    }
    const std::string throng = argv[1];
    const int rounds = std::atoi(argv[2]);
    std::mt19937 random(static_cast<uint32_t>(std::atoi(argv[3])));
    const int maxDelayMs = std::atoi(argv[4]);

    std::string pattern = (fs::temp_directory_path() / "throng-kill-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    const fs::path data = fs::path(pattern) / "data";
    const fs::path store = data / "prefs.sqlite";

    Contents expected;
    int acknowledged = 0, cutShort = 0, cutShortKept = 0, failures = 0;
    for (int round = 0; round < rounds && failures == 0; ++round) {
        KillMoment moment;
        moment.delayMs = std::uniform_int_distribution<int>(0, maxDelayMs)(random);
        if (round % 2 == 1) {
            moment.delayMs = maxDelayMs;
            moment.atTry = std::uniform_int_distribution<int>(1, 3)(random);
            moment.afterTryUs = std::uniform_int_distribution<int>(0, 3000)(random);
        }
        const int delay = moment.delayMs;
        Round played = PlayAndKill(throng, data, round, moment);
        if (played.exitedByItself) {
            std::fprintf(stderr, "round %d: the game ended by itself (status %d) instead of being killed\n", round,
                         played.exitStatus);
            ++failures;
            break;
        }
        for (const Change& change : played.done) Apply(expected, change);
        acknowledged += static_cast<int>(played.done.size());

        std::string problem;
        std::optional<Contents> actual = ReadStore(store, problem);
        if (!actual) {
            std::fprintf(stderr, "round %d (killed after %d ms): %s\n", round, delay, problem.c_str());
            ++failures;
            break;
        }
        if (played.inFlight) {
            ++cutShort;
            Contents withIt = expected;
            Apply(withIt, *played.inFlight);
            if (*actual == withIt && *actual != expected) {
                ++cutShortKept;
                expected = withIt;
            }
        }
        if (*actual != expected) {
            std::fprintf(
                stderr,
                "round %d (killed after %d ms): acknowledged writes are missing\n  expected:%s\n  stored:  %s\n", round,
                delay, Show(expected).c_str(), Show(*actual).c_str());
            ++failures;
        }
    }
    std::printf("%d kills, %d acknowledged writes, %d writes cut short by the kill (%d of them committed), %s\n",
                rounds, acknowledged, cutShort, cutShortKept, failures == 0 ? "nothing lost" : "FAILED");
    std::error_code ec;
    fs::remove_all(pattern, ec);
    return failures == 0 ? 0 : 1;
}
