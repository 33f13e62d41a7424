#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class enLogLevel { INFO, WARNING, ERROR };

struct LogLine {
    enLogLevel level = enLogLevel::INFO;
    std::string module;   // who wrote it: "prefs", "scene", "grid", "game" ...
    std::string message;  // the text as the writer gave it
};

// The program's log. Lines go to standard error as "[module] message" unless a sink is set.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view module, std::string_view message);
    static void Warning(std::string_view module, std::string_view message);
    static void Error(std::string_view module, std::string_view message);
    static void Write(enLogLevel level, std::string_view module, std::string_view message);

    static void SetSink(Sink sink);    // empty sink restores standard error
    static void SetQuiet(bool quiet);  // drop INFO lines on standard error (headless runs)
};

// Captures every log line while alive; tests read what was written.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

}  // namespace eng
