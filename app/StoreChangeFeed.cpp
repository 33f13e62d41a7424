/*
 * Turns the store's change notifications into text lines on a descriptor named by the environment.
 * The variable is read once, when the observer is installed; after that each notification is
 * formatted whole and written inside the observer's own call, so lines keep the order of the
 * notifications.
 */
#include "app/StoreChangeFeed.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace app {
namespace {

std::string Hex(std::string_view bytes) {
    static const char DIGITS[] = "0123456789abcdef";
    std::string text;
    // Unsigned, because a signed byte from 0x80 up would be negative and index before DIGITS.
    for (unsigned char c : bytes) {
        text += DIGITS[c >> 4];
        text += DIGITS[c & 15];
    }
    return text;
}

std::string ValueText(const std::variant<std::monostate, int32_t, float, std::string_view>& value) {
    if (const int32_t* integer = std::get_if<int32_t>(&value)) return "i" + std::to_string(*integer);
    if (const float* real = std::get_if<float>(&value)) {
        uint32_t bits = 0;
        // The raw bits keep the value exact where decimal text could round it: 1.0f becomes
        // f3f800000.
        std::memcpy(&bits, real, sizeof bits);
        char text[16];
        std::snprintf(text, sizeof text, "f%08x", bits);
        return text;
    }
    // std::get throws on an empty value, so Line must handle deletions before it calls this.
    return "s" + Hex(std::get<std::string_view>(value));
}

std::string Line(eng::enChangeStage stage, const eng::StoreChange& change) {
    std::string line = stage == eng::enChangeStage::STARTING ? "try " : "done ";
    if (change.allKeys) {
        line += "clear";
    } else if (std::holds_alternative<std::monostate>(change.value)) {
        line += "del " + Hex(change.key);
    } else {
        line += "set " + Hex(change.key) + " " + ValueText(change.value);
    }
    return line + "\n";
}

// Unbuffered: the line has left the process before the game goes on.
void WriteAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // A write may take only part of the text, so the next one resumes after the bytes already
        // sent.
        ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the reader is gone; the game plays on
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

void FeedStoreChangesFromEnvironment(eng::PreferenceStore& store) {
    const char* value = std::getenv("THRONG_STORE_CHANGE_FD");
    if (value == nullptr) return;
    char* end = nullptr;
    long fd = std::strtol(value, &end, 10);
    // Rejects an empty value, trailing characters as in "3x", and numbers that might not survive
    // the narrowing to int below.
    if (end == value || *end != '\0' || fd < 0 || fd > 1 << 20) return;
    store.SetChangeObserver([fd = static_cast<int>(fd)](eng::enChangeStage stage, const eng::StoreChange& change) {
        WriteAll(fd, Line(stage, change));
    });
}

}  // namespace app
