#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// A parameter name turned into a small number once, so code that reads or writes a parameter
// every frame finds it without comparing strings. Every controller numbers its parameters the same
// way, so one key serves animators of any controller, whatever order it declares them in:
//   static const eng::AnimParamKey RUNNING("Running");
//   animator->SetBool(RUNNING, true);
// Making a key takes a lock and a search; make it once (a static) and keep it.
class AnimParamKey {
public:
    explicit AnimParamKey(std::string_view name);

    uint32_t Id() const { return id_; }
    const std::string& Name() const;

    // The number a name gets; the same name always gets the same number in this process.
    static uint32_t IdOf(std::string_view name);

private:
    uint32_t id_;
};

}  // namespace eng
