/*
 * Runs an A* search over a mesh's polygons through a PolyLinkTable, for whole paths and for runs
 * cut off after some iterations. Both forms share one templated loop, which pops the cheapest open
 * node, prices its links and opens or reopens the neighbours that get cheaper. Nodes live in a
 * fixed pool, found by reference through hash chains and ordered by a binary heap of pointers into
 * that pool. Each search resets all three, so the nodes of one search can be read only until the
 * next begins.
 */
#include "engine/nav/detail/PolySearch.h"

#include <climits>
#include <cstring>

#include <DetourCommon.h>

namespace eng::nav_detail {
namespace {

// Detour's weight of the straight distance left, which keeps its search from overestimating.
constexpr float H_SCALE = 0.999f;
// Ends a bucket's chain. With at most 65,535 nodes the highest index is 65,534, so no node can
// have this value.
constexpr uint16_t NO_NODE = 0xffff;
// Buckets of the node table, cleared by every search: a sliced search of a few dozen iterations
// makes a few hundred nodes at most, and a walker's whole search a few dozen, a long one a few
// hundred.
constexpr int BUCKET_BITS = 9;

uint32_t BucketOf(dtPolyRef ref) {
    // With 32-bit references the product wraps, and its top 9 bits give a bucket from 0 to 511,
    // matching the table's size.
    return (ref * 2654435761u) >> (32 - BUCKET_BITS);
}

}  // namespace

// The pool is sized once and not resized by a search, so the Node pointers kept in the heap stay
// valid.
PolySearch::PolySearch(int maxNodes)
    : nodes_(static_cast<size_t>(maxNodes)), heap_(static_cast<size_t>(maxNodes) + 1), buckets_(1u << BUCKET_BITS) {}

const PolySearch::Node* PolySearch::FindNode(dtPolyRef ref, uint8_t state) const {
    for (uint16_t i = buckets_[BucketOf(ref)]; i != NO_NODE; i = nodes_[i].next) {
        if (nodes_[i].ref == ref && nodes_[i].state == state) return &nodes_[i];
    }
    return nullptr;
}

template <bool BY_SIDE>
[[gnu::always_inline]] inline PolySearch::Node* PolySearch::GetNode(dtPolyRef ref, uint8_t state) {
    const uint32_t bucket = BucketOf(ref);
    for (uint16_t i = buckets_[bucket]; i != NO_NODE; i = nodes_[i].next) {
        if (nodes_[i].ref == ref && (!BY_SIDE || nodes_[i].state == state)) return &nodes_[i];
    }
    // Checked after the look-up, so a full pool still hands back nodes it already holds.
    if (nodeCount_ >= static_cast<int>(nodes_.size())) return nullptr;
    const uint16_t i = static_cast<uint16_t>(nodeCount_++);
    Node& node = nodes_[i];
    node.cost = 0.0f;
    node.total = 0.0f;
    node.parent = 0;
    // No flags means not yet visited, which tells Search to fill in the position and links.
    node.flags = 0;
    node.state = state;
    node.ref = ref;
    node.next = buckets_[bucket];
    buckets_[bucket] = i;
    return &node;
}

void PolySearch::BubbleUp(uint32_t i, Node* node) {
    Node** heap = heap_.data();
    const float total = node->total;
    while (i > 0) {
        const uint32_t parent = (i - 1) / 2;
        // Only a strictly larger parent moves down, so a node that ties with its parent stays
        // below it.
        if (!(heap[parent]->total > total)) break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = node;
}

// Moves the hole at `i` down to a leaf, lifting the smaller child each time (the left one on a
// tie) without looking at `node`, then lets BubbleUp raise `node` from there to its place.
void PolySearch::TrickleDown(uint32_t i, Node* node) {
    Node** heap = heap_.data();
    const uint32_t size = static_cast<uint32_t>(heapSize_);
    uint32_t child = i * 2 + 1;
    while (child < size) {
        if (child + 1 < size && heap[child]->total > heap[child + 1]->total) ++child;
        heap[i] = heap[child];
        i = child;
        child = i * 2 + 1;
    }
    BubbleUp(i, node);
}

[[gnu::always_inline]] inline void PolySearch::Push(Node* node) {
    BubbleUp(static_cast<uint32_t>(heapSize_++), node);
}

[[gnu::always_inline]] inline PolySearch::Node* PolySearch::Pop() {
    Node* top = heap_[0];
    // Shrinks first, so the last node is out of the heap when it is put back in from the top. With
    // one node left it just lands in slot 0 again, past the new end.
    --heapSize_;
    TrickleDown(0, heap_[static_cast<size_t>(heapSize_)]);
    return top;
}

void PolySearch::Modify(Node* node) {
    for (int i = 0; i < heapSize_; ++i) {
        if (heap_[static_cast<size_t>(i)] == node) {
            // Search calls this only after lowering a total, so the node can only need to move up.
            BubbleUp(static_cast<uint32_t>(i), node);
            return;
        }
    }
}

template <bool SLICED>
const PolySearch::Node* PolySearch::Search(const PolyLinkTable& links, const dtQueryFilter& filter, dtPolyRef startRef,
                                           dtPolyRef endRef, const float* startPos, const float* endPos,
                                           int maxIterations) {
    nodeCount_ = 0;
    heapSize_ = 0;
    outOfNodes_ = false;
    // Bytes of 0xff make each 16-bit entry 0xffff, which is NO_NODE: every chain starts empty.
    std::memset(buckets_.data(), 0xff, sizeof(uint16_t) * buckets_.size());
    Node* start = GetNode<false>(startRef, 0);
    dtVcopy(start->pos, startPos);
    start->total = dtVdist(startPos, endPos) * H_SCALE;
    start->flags = NODE_OPEN;
    const PolyLinkTable::Poly startPoly = links.PolyOf(startRef);
    start->firstLink = startPoly.first;
    start->linkCount = startPoly.count;
    start->area = startPoly.area;
    Push(start);
    // findPath's answer when it does not reach the end: the node nearest to it by the estimate.
    const Node* nearest = start;
    float nearestHeuristic = start->total;

    for (int iter = 0; iter < maxIterations && heapSize_ > 0; ++iter) {
        Node* best = Pop();
        best->flags = static_cast<uint8_t>((best->flags & ~NODE_OPEN) | NODE_CLOSED);
        // The end counts as reached when it is popped, not when first seen, since a cheaper way to
        // it may still turn up while it is open.
        if (best->ref == endRef) return best;
        // Only references are compared below, so a polygon is skipped as the parent whichever side
        // its node was entered across.
        const dtPolyRef parentRef = best->parent ? nodes_[best->parent - 1u].ref : 0;
        const float areaCost = filter.getAreaCost(best->area);
        const PolyLinkTable::Link* link = links.Links() + best->firstLink;
        for (const PolyLinkTable::Link* end = link + best->linkCount; link != end; ++link) {
            const dtPolyRef neighbourRef = link->ref;
            // Not back to where the search came from.
            if (!neighbourRef || neighbourRef == parentRef) continue;
            if (!PassFilter(filter, link->flags)) continue;
            Node* neighbour = GetNode<!SLICED>(neighbourRef, SLICED ? 0 : link->side);
            if (!neighbour) {
                // The search goes on with the nodes it has; FindPath reports the shortage in its
                // status.
                outOfNodes_ = true;
                continue;
            }
            // The sliced search does not go again from the same parent.
            if (SLICED && neighbour->parent != 0 && neighbour->parent == best->parent) continue;
            // Set on the first visit only: reached later across another edge, the node keeps its
            // first midpoint, and costs are measured to that.
            if (neighbour->flags == 0) {
                dtVcopy(neighbour->pos, link->mid);
                neighbour->firstLink = link->first;
                neighbour->linkCount = link->count;
                neighbour->area = link->area;
            }

            // The stretch between the two points is charged at the area cost of the polygon being
            // left: 10 units at cost 2 add 20.
            float cost = best->cost + dtVdist(best->pos, neighbour->pos) * areaCost;
            // For the end polygon the last stretch to endPos is a real cost, priced by that
            // polygon's area, so no estimate remains.
            float heuristic = 0.0f;
            if (neighbourRef == endRef)
                cost = cost + dtVdist(neighbour->pos, endPos) * filter.getAreaCost(link->area);
            else
                heuristic = dtVdist(neighbour->pos, endPos) * H_SCALE;
            const float total = cost + heuristic;
            // Already open or already expanded, and no better this way.
            if ((neighbour->flags & (NODE_OPEN | NODE_CLOSED)) && total >= neighbour->total) continue;

            neighbour->parent = static_cast<uint16_t>(Index(best) + 1u);
            // An expanded node that got cheaper loses its closed mark and, not being open, is
            // pushed again below.
            neighbour->flags = static_cast<uint8_t>(neighbour->flags & ~NODE_CLOSED);
            neighbour->cost = cost;
            // Must be set before Modify or Push, as BubbleUp places the node by this total.
            neighbour->total = total;
            if (neighbour->flags & NODE_OPEN) {
                Modify(neighbour);
            } else {
                neighbour->flags |= NODE_OPEN;
                Push(neighbour);
            }
            // Judged by the distance left alone, not the cost so far; of equally near nodes the
            // first stays.
            if (!SLICED && heuristic < nearestHeuristic) {
                nearestHeuristic = heuristic;
                nearest = neighbour;
            }
        }
    }
    return nearest;
}

int PolySearch::WayTo(const Node* node, dtPolyRef* path, int maxPath) const {
    int length = 0;
    for (const Node* n = node; n; n = Parent(*n)) ++length;
    // Fills from the far end backwards, dropping what does not fit, so the start of the way is
    // kept. With 5 polygons and room for 3, places 4 and 3 are skipped, 2 to 0 written, and 5
    // returned.
    int at = length;
    for (const Node* n = node; n; n = Parent(*n)) {
        if (--at < maxPath) path[at] = n->ref;
    }
    return length;
}

dtStatus PolySearch::FindPath(const PolyLinkTable& links, const dtQueryFilter& filter, dtPolyRef startRef,
                              dtPolyRef endRef, const float* startPos, const float* endPos, dtPolyRef* path,
                              int* pathCount, int maxPath) {
    *pathCount = 0;
    const dtNavMesh& mesh = *links.Mesh();
    if (!mesh.isValidPolyRef(startRef) || !mesh.isValidPolyRef(endRef) || !dtVisfinite(startPos) ||
        !dtVisfinite(endPos) || maxPath <= 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (startRef == endRef) {
        path[0] = startRef;
        *pathCount = 1;
        return DT_SUCCESS;
    }
    const Node* last = Search<false>(links, filter, startRef, endRef, startPos, endPos, INT_MAX);
    const int length = WayTo(last, path, maxPath);
    *pathCount = length < maxPath ? length : maxPath;
    dtStatus status = DT_SUCCESS;
    // These flags add up: a way can be both cut short and partial, and nodes can run out even
    // though the end was reached.
    if (length > maxPath) status |= DT_BUFFER_TOO_SMALL;
    if (last->ref != endRef) status |= DT_PARTIAL_RESULT;
    if (outOfNodes_) status |= DT_OUT_OF_NODES;
    return status;
}

void PolySearch::RunSliced(const PolyLinkTable& links, const dtQueryFilter& filter, dtPolyRef startRef,
                           dtPolyRef endRef, const float* startPos, const float* endPos, int maxIterations) {
    // The returned node is not needed: callers read the nodes left in the pool.
    Search<true>(links, filter, startRef, endRef, startPos, endPos, maxIterations);
}

}  // namespace eng::nav_detail
