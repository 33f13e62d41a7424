#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

// The named methods that components of an animated object offer to its clips' events. A handler
// registered with an owner is skipped once that owner is destroyed, so it never runs on a dead
// component.
class AnimationEventTable {
public:
    using Handler = std::function<void(int intArgument)>;

    // Registering a name again replaces its handler.
    void Register(std::string method, Handler handler, Component* owner = nullptr);
    void Unregister(std::string_view method);
    int Find(std::string_view method) const;  // -1 when nobody registered it
    // Runs handler `index`; false when its owner is gone.
    bool Call(int index, int intArgument) const;
    // Changes whenever the set of names changes, so users can refresh cached indices.
    unsigned Version() const { return version_; }

private:
    struct Entry {
        std::string method;
        std::shared_ptr<const Handler> handler;  // shared: a call survives the table changing under it
        Ref<Component> owner;
        bool hasOwner = false;
    };
    std::vector<Entry> entries_;
    unsigned version_ = 0;
};

}  // namespace eng
