/*
 * Holds one process-wide network pointer; while it is null, Network() lends a FakeAdNetwork built
 * on first use.
 */
#include "engine/ads/AdNetwork.h"

#include "engine/ads/FakeAdNetwork.h"

namespace eng::ads {
namespace {

IAdNetwork* current = nullptr;

}  // namespace

IAdNetwork& Network() {
    static FakeAdNetwork fallback;
    return current ? *current : fallback;
}

void SetNetwork(IAdNetwork* network) {
    current = network;
}

}  // namespace eng::ads
