// Any bytes as a scene file: the loader gives a scene or a refusal that names the file, and never
// crashes, hangs or takes memory beyond a bounded multiple of its input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/scene/SceneData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::Result<game::SceneData> scene = game::ParseSceneData(text, "fuzz.json");
    if (!scene && scene.ErrorMessage().rfind("fuzz.json: ", 0) != 0) {
        std::fprintf(stderr, "refusal without the file's name: %s\n", scene.ErrorMessage().c_str());
        std::abort();
    }
    if (scene && scene->PlayerLeader() < 0) {
        std::fprintf(stderr, "a scene was accepted without a player's leader\n");
        std::abort();
    }
    return 0;
}
