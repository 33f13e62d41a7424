#pragma once

namespace game {

// What the screens ask of the ad flow. The scene sets the flow that has an ad network behind it;
// until one is set, the flow below stands in and shows nothing.
class IAdFlow {
public:
    virtual ~IAdFlow() = default;
    // A full-screen ad between matches.
    virtual void ShowPageBanner() = 0;
};

// The flow of a build without an ad network: each request is logged and skipped.
IAdFlow& NoAdNetwork();

}  // namespace game
