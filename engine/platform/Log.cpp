/*
 * Formats log lines for standard error or hands them to one process-wide sink. The level helpers
 * all go through Write, which tries the sink first, so quiet mode never hides INFO lines from a
 * sink. LogCapture installs such a sink and stores what it receives.
 */
#include "engine/platform/Log.h"

#include <cstdio>

namespace eng {
namespace {
Log::Sink& sink() {
    static Log::Sink value;
    return value;
}
bool quiet = false;
const char* LevelPrefix(enLogLevel level) {
    switch (level) {
        case enLogLevel::WARNING:
            return "warning: ";
        case enLogLevel::ERROR:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

void Log::Write(enLogLevel level, std::string_view module, std::string_view message) {
    if (sink()) {
        sink()({level, std::string(module), std::string(message)});
        return;
    }
    if (quiet && level == enLogLevel::INFO) return;
    // A string_view need not end in a null byte, so the lengths are passed as precisions.
    std::fprintf(stderr, "[%.*s] %s%.*s\n", static_cast<int>(module.size()), module.data(), LevelPrefix(level),
                 static_cast<int>(message.size()), message.data());
}

void Log::Info(std::string_view module, std::string_view message) {
    Write(enLogLevel::INFO, module, message);
}
void Log::Warning(std::string_view module, std::string_view message) {
    Write(enLogLevel::WARNING, module, message);
}
void Log::Error(std::string_view module, std::string_view message) {
    Write(enLogLevel::ERROR, module, message);
}
void Log::SetSink(Sink value) {
    sink() = std::move(value);
}
void Log::SetQuiet(bool value) {
    quiet = value;
}

// The sink holds this object's address, so the destructor must clear it; that leaves no sink,
// rather than the one set before.
LogCapture::LogCapture() {
    Log::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() {
    Log::SetSink({});
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

std::size_t LogCapture::Count(std::string_view text) const {
    std::size_t count = 0;
    for (const auto& line : lines_)
        if (line.message.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace eng
