#pragma once
// What a one-line text field keeps of the text it is given. Malformed UTF-8 aside, some valid
// characters would still break whatever shows or carries the text: control characters (C0, DEL,
// C1) start new lines or move the cursor of a log or terminal, the bidirectional embeddings,
// overrides, isolates and marks turn the text around it (a name that reverses the ranking row it
// stands in), and the line and paragraph separators break a line. A field drops them all.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// False for the characters a field drops.
bool FieldKeeps(char32_t codePoint);

// TEXT without malformed bytes and without the characters a field drops, cut to LIMIT
// characters (0: no cut).
std::string CleanFieldText(std::string_view text, std::size_t limit = 0);

}  // namespace eng
