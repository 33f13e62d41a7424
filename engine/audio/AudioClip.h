#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A sound in memory: mono samples in -1..1 at a sample rate. Shared, never changed once made.
struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    std::vector<float> samples;

    float Duration() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
