#pragma once
// Strict UTF-8 for text the player edits: what is kept must stay valid, so malformed bytes,
// overlong forms, surrogates and code points beyond U+10FFFF are refused rather than repaired.
// Offsets are bytes and always fall on character boundaries.

#include <cstddef>
#include <string_view>

namespace eng::utf8 {

// The byte offset of the first fault, or npos when TEXT is valid throughout.
std::size_t FirstInvalid(std::string_view text);
inline bool Valid(std::string_view text) {
    return FirstInvalid(text) == std::string_view::npos;
}
// The length of the valid sequence at AT (AT < size), or 0 when it is malformed.
std::size_t SequenceLength(std::string_view text, std::size_t at);
// The code point of the valid sequence at AT.
char32_t CodePointAt(std::string_view text, std::size_t at);
// Characters (code points) in valid TEXT.
std::size_t Count(std::string_view text);
// The boundary after / before the character at AT in valid TEXT (AT itself at the ends).
std::size_t Next(std::string_view text, std::size_t at);
std::size_t Previous(std::string_view text, std::size_t at);
// The bytes of the first COUNT characters of valid TEXT (all of it when shorter).
std::size_t PrefixBytes(std::string_view text, std::size_t count);

}  // namespace eng::utf8
