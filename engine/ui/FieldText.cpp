/*
 * Filters text for a field one UTF-8 sequence at a time: CleanFieldText copies what decodes and
 * passes FieldKeeps, and skips the rest.
 */
#include "engine/ui/FieldText.h"

#include "engine/ui/Utf8.h"

namespace eng {

bool FieldKeeps(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;       // C0, DEL, C1
    if (c == 0x061C || c == 0x200E || c == 0x200F) return false;  // direction marks
    if (c >= 0x202A && c <= 0x202E) return false;                 // embeddings, overrides
    if (c >= 0x2066 && c <= 0x2069) return false;                 // isolates
    if (c == 0x2028 || c == 0x2029) return false;                 // line and paragraph separators
    return true;
}

std::string CleanFieldText(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(text.size());
    std::size_t characters = 0;
    // Only kept characters count towards the limit, so "a", a tab, "b" with a limit of 2 still
    // gives "ab".
    for (std::size_t at = 0; at < text.size() && (limit == 0 || characters < limit);) {
        const std::size_t length = utf8::SequenceLength(text, at);
        if (length == 0) {
            // Stepping a single byte lets decoding resume at the next well-formed sequence.
            ++at;  // a malformed byte
            continue;
        }
        if (FieldKeeps(utf8::CodePointAt(text, at))) {
            out.append(text.substr(at, length));
            ++characters;
        }
        at += length;
    }
    return out;
}

}  // namespace eng
