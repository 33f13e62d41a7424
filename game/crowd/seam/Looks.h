#pragma once
// What the crowd asks of the drawing and sound side: a skinned renderer whose mesh and material
// can be swapped (a skin), a 3-D text label and a sound source. Interim
// stand-ins until the renderer's components land; the crowd code only names the aliases below.
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Component.h"

namespace game::seam {

using SkinMesh = uint32_t;      // a character mesh variant
using SkinMaterial = uint32_t;  // a character material
using SkinPicture = uint32_t;   // the picture of a skin in the menus

class SkinnedMeshRenderer : public eng::Component {
public:
    SkinMesh sharedMesh = 0;
    SkinMaterial material = 0;
};

// Text drawn in the world (the count above a leader).
class TextLabel3D : public eng::Component {
public:
    std::string text;
    glm::vec4 color{1.0f};
};

class AudioSource : public eng::Component {
public:
    bool IsPlaying() const { return playing_; }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }

private:
    bool playing_ = false;
};

}  // namespace game::seam

namespace game {
using seam::AudioSource;
using seam::SkinMaterial;
using seam::SkinMesh;
using seam::SkinnedMeshRenderer;
using seam::SkinPicture;
using seam::TextLabel3D;
}  // namespace game
