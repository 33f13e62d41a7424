#pragma once
// Files the program writes once at the end of a run (a screenshot): checked before the run, so a
// long run does not end in a file that cannot be written, and written with every error reported.
#include <cstddef>
#include <string>

#include "engine/platform/Result.h"

namespace eng {

// Whether PATH can be written: the file there takes writes, or its folder takes a new file. Leaves
// the disk as it found it (a file made to try is removed). A full device is only found out by
// writing to it.
Status CheckWritableFile(const std::string& path);

// Writes BYTES to PATH, replacing what was there; any failure, down to the last flush, comes back
// with the reason. A plain file left half-written is removed: no broken file stands as a good one.
Status WriteWholeFile(const std::string& path, const void* bytes, std::size_t size);

}  // namespace eng
