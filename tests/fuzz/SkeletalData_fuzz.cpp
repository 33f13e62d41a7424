// Any bytes as a skeletal data file: the loader gives armatures or a refusal that names the file,
// and never crashes, hangs or takes memory beyond a bounded multiple of its input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/skeletal/SkeletalData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::Result<eng::SkeletalData> loaded = eng::ParseSkeletalData(text, "fuzz.json");
    if (!loaded && loaded.ErrorMessage().rfind("fuzz.json: ", 0) != 0) {
        std::fprintf(stderr, "refusal without the file's name: %s\n", loaded.ErrorMessage().c_str());
        std::abort();
    }
    return 0;
}
