#include "engine/ui/UiShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace eng {

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// Whether P (pixels, rows down) lies inside the shape drawn in a SIZE-pixel square.
bool Inside(enUiShape shape, const glm::vec2& p, float size) {
    const glm::vec2 c(size * 0.5f);
    const float r = size * 0.5f - 1.0f;
    const float d = glm::length(p - c);
    switch (shape) {
        case enUiShape::DISC:
            return d <= r;
        case enUiShape::RING:
            return d <= r && d >= r * 0.8f;
        case enUiShape::ARROW: {
            // A wide head over a shaft, so the way it points reads at a glance whichever way it turns.
            const float neck = size * 0.5f;
            const glm::vec2 tip(c.x, 1.0f), right(size - 1.0f, neck), left(1.0f, neck);
            const bool shaft = p.y >= neck && p.y <= size - 1.0f && std::abs(p.x - c.x) <= size * 0.19f;
            return shaft || InTriangle(p, tip, right, left);
        }
        case enUiShape::ROUNDED: {
            const float radius = size * 0.25f, lo = radius, hi = size - radius;
            const glm::vec2 corner(std::clamp(p.x, lo, hi), std::clamp(p.y, lo, hi));
            return glm::length(p - corner) <= radius;
        }
        case enUiShape::STAR: {
            // A fan of ten triangles about the middle, out to a point and back in to a notch.
            constexpr float PI = 3.14159265f;
            constexpr float NOTCH = 0.48f;  // inner radius of the outer one: a full, friendly star
            // The lower points reach less far than the top one; lowered by half the difference,
            // the star sits in the middle of its square.
            const glm::vec2 middle = c + glm::vec2(0.0f, r * (1.0f - std::cos(PI * 0.2f)) * 0.5f);
            auto corner = [&](int k) {
                const float angle = PI * 0.2f * static_cast<float>(k);
                const float radius = k % 2 == 0 ? r : r * NOTCH;
                return middle + radius * glm::vec2(std::sin(angle), -std::cos(angle));
            };
            for (int k = 0; k < 10; ++k)
                if (InTriangle(p, middle, corner(k), corner(k + 1))) return true;
            return false;
        }
        case enUiShape::COUNT:
            break;
    }
    return false;
}

}  // namespace

std::vector<uint8_t> DrawUiShape(enUiShape shape, int size) {
    size = std::max(size, 4);
    constexpr int SAMPLES = 4;  // per side: 16 samples a pixel give the edges their softness
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx)
                    covered +=
                        Inside(shape, {x + (sx + 0.5f) / SAMPLES, y + (sy + 0.5f) / SAMPLES}, static_cast<float>(size));
            rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                static_cast<uint8_t>(covered * 255 / (SAMPLES * SAMPLES));
        }
    }
    return rgba;
}

}  // namespace eng
