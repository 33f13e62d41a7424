/*
 * Checks and steps through UTF-8 by byte offset. The validating functions share one strict
 * decoder; counting and stepping only look for continuation bytes, which is enough once a text is
 * known to be valid. Callers should therefore validate first, then move about.
 */
#include "engine/ui/Utf8.h"

namespace eng::utf8 {

namespace {

bool Continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The length of the valid sequence at AT, or 0; its code point in CP.
std::size_t SequenceAt(std::string_view text, std::size_t at, char32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(at);
    std::size_t length;
    // The smallest code point that needs this length; anything lower is an overlong form.
    char32_t least;
    cp = b0;
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0)
        length = 2, cp = b0 & 0x1F, least = 0x80;
    else if ((b0 & 0xF0) == 0xE0)
        length = 3, cp = b0 & 0x0F, least = 0x800;
    else if ((b0 & 0xF8) == 0xF0)
        length = 4, cp = b0 & 0x07, least = 0x10000;
    else
        return 0;
    // A sequence cut off by the end of the text is malformed, and this check keeps the loop within
    // bounds.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!Continuation(byte(at + i))) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
        // 0xE9.
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    // C0 80 decodes to 0, below the least 0x80 for two bytes, and is refused here.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::size_t SequenceLength(std::string_view text, std::size_t at) {
    char32_t cp = 0;
    return SequenceAt(text, at, cp);
}

char32_t CodePointAt(std::string_view text, std::size_t at) {
    char32_t cp = 0;
    // The length is ignored, so the result has meaning only for a valid sequence.
    SequenceAt(text, at, cp);
    return cp;
}

std::size_t FirstInvalid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at);
        if (length == 0) return at;
        at += length;
    }
    return std::string_view::npos;
}

std::size_t Count(std::string_view text) {
    std::size_t count = 0;
    // Each character has exactly one byte that is not a continuation.
    for (const char c : text) count += !Continuation(static_cast<unsigned char>(c));
    return count;
}

std::size_t Next(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && Continuation(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

std::size_t Previous(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && Continuation(static_cast<unsigned char>(text[at]))) --at;
    return at;
}

std::size_t PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (; count > 0 && at < text.size(); --count) at = Next(text, at);
    return at;
}

}  // namespace eng::utf8
