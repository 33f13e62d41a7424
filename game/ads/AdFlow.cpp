/*
 * Supplies the fallback ad flow, one shared stateless object that logs each full-screen ad request
 * and returns.
 */
#include "game/ads/AdFlow.h"

#include "engine/platform/Log.h"

namespace game {
namespace {

class NoNetworkFlow final : public IAdFlow {
public:
    void ShowPageBanner() override { eng::Log::Info("ads", "no ad network present: full-screen ad skipped"); }
};

}  // namespace

IAdFlow& NoAdNetwork() {
    static NoNetworkFlow flow;
    return flow;
}

}  // namespace game
