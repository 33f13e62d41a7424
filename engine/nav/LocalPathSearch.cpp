/*
 * Searches for a cheaper way along a path corridor with a short A* over linked polygons, then
 * splices the result into the corridor. Run takes nodes from a fixed pool, finds them by polygon
 * through a hash table and expands them in order of estimated total cost from a binary heap. It
 * stops at the end polygon, at the iteration limit or when nothing is left to expand, and records
 * in reached_ how far along the corridor it came. MergeStartShortcut reads reached_, so it must
 * follow the Run made for the same corridor.
 */
#include "engine/nav/LocalPathSearch.h"

#include <algorithm>
#include <cstring>

#include <DetourCommon.h>

namespace eng {
namespace {

// Detour's weight of the straight distance left, which keeps its search from overestimating.
constexpr float H_SCALE = 0.999f;
// All bits set, so filling the buckets with 0xff bytes marks them all empty. Pool indices must
// stay below it.
constexpr uint16_t NO_NODE = 0xffff;
// Buckets of the node table, cleared by every search: a search of a few dozen iterations makes a
// few hundred nodes at most.
constexpr int BUCKET_BITS = 9;

// Multiplying scatters neighbouring refs; for a 32-bit ref the shift by 23 keeps the top nine
// bits, 0..511, one for each bucket.
uint32_t BucketOf(dtPolyRef ref) { return (ref * 2654435761u) >> (32 - BUCKET_BITS); }

// Needs at least one included flag and no excluded one, so a polygon without flags never passes.
bool PassFilter(const dtQueryFilter& filter, uint16_t flags) {
    return (flags & filter.getIncludeFlags()) != 0 && (flags & filter.getExcludeFlags()) == 0;
}

}  // namespace

// The search never grows these buffers, so the node pointers in the heap stay valid.
LocalPathSearch::LocalPathSearch(int maxNodes)
    : nodes_(static_cast<size_t>(maxNodes)), heap_(static_cast<size_t>(maxNodes) + 1), buckets_(1u << BUCKET_BITS) {}

const LocalPathSearch::Node* LocalPathSearch::FindNode(dtPolyRef ref) const {
    for (uint16_t i = buckets_[BucketOf(ref)]; i != NO_NODE; i = nodes_[i].next) {
        if (nodes_[i].ref == ref) return &nodes_[i];
    }
    return nullptr;
}

// Finds the polygon's node or takes a new one from the pool; null means the pool is full. A new
// node has flags 0, which tells Run that its position and links are still to be filled in.
LocalPathSearch::Node* LocalPathSearch::GetNode(dtPolyRef ref) {
    const uint32_t bucket = BucketOf(ref);
    for (uint16_t i = buckets_[bucket]; i != NO_NODE; i = nodes_[i].next) {
        if (nodes_[i].ref == ref) return &nodes_[i];
    }
    if (nodeCount_ >= static_cast<int>(nodes_.size())) return nullptr;
    const uint16_t i = static_cast<uint16_t>(nodeCount_++);
    Node& node = nodes_[i];
    node.cost = 0.0f;
    node.total = 0.0f;
    node.parent = 0;
    node.flags = 0;
    node.ref = ref;
    node.next = buckets_[bucket];
    buckets_[bucket] = i;
    return &node;
}

void LocalPathSearch::BubbleUp(int i, Node* node) {
    int parent = (i - 1) / 2;
    while (i > 0 && heap_[static_cast<size_t>(parent)]->total > node->total) {
        heap_[static_cast<size_t>(i)] = heap_[static_cast<size_t>(parent)];
        i = parent;
        parent = (i - 1) / 2;
    }
    heap_[static_cast<size_t>(i)] = node;
}

// Sinks the gap to the bottom along the cheaper children without comparing them to the node, then
// lets BubbleUp raise the node to its place.
void LocalPathSearch::TrickleDown(int i, Node* node) {
    int child = i * 2 + 1;
    while (child < heapSize_) {
        if (child + 1 < heapSize_ && heap_[static_cast<size_t>(child)]->total > heap_[static_cast<size_t>(child + 1)]->total)
            ++child;
        heap_[static_cast<size_t>(i)] = heap_[static_cast<size_t>(child)];
        i = child;
        child = i * 2 + 1;
    }
    BubbleUp(i, node);
}

void LocalPathSearch::Push(Node* node) {
    ++heapSize_;
    BubbleUp(heapSize_ - 1, node);
}

// The heap must not be empty. The last entry fills the gap at the top.
LocalPathSearch::Node* LocalPathSearch::Pop() {
    Node* top = heap_[0];
    --heapSize_;
    TrickleDown(0, heap_[static_cast<size_t>(heapSize_)]);
    return top;
}

// Moving up is enough, because Run calls this only after lowering the node's total.
void LocalPathSearch::Modify(Node* node) {
    for (int i = 0; i < heapSize_; ++i) {
        if (heap_[static_cast<size_t>(i)] == node) {
            BubbleUp(i, node);
            return;
        }
    }
}

// Returns how many polygons it wrote to `found`, or 0 when an end of the corridor or a position is
// invalid. The corridor needs at least one polygon.
int LocalPathSearch::Run(const PolyLinkTable& links, const dtQueryFilter& filter, const dtPolyRef* corridor,
                         int count, const float* startPos, const float* endPos, int maxIterations, dtPolyRef* found,
                         int maxFound) {
    const dtNavMesh& mesh = *links.Mesh();
    const dtPolyRef startRef = corridor[0];
    const dtPolyRef endRef = corridor[count - 1];
    if (!mesh.isValidPolyRef(startRef) || !mesh.isValidPolyRef(endRef) || !dtVisfinite(startPos) ||
        !dtVisfinite(endPos))
        return 0;
    if (startRef == endRef) {
        found[0] = startRef;
        reached_ = count - 1;
        return 1;
    }

    nodeCount_ = 0;
    heapSize_ = 0;
    std::memset(buckets_.data(), 0xff, sizeof(uint16_t) * buckets_.size());
    Node* start = GetNode(startRef);
    dtVcopy(start->pos, startPos);
    start->total = dtVdist(startPos, endPos) * H_SCALE;
    start->flags = NODE_OPEN;
    const PolyLinkTable::Poly startPoly = links.PolyOf(startRef);
    start->firstLink = startPoly.first;
    start->linkCount = startPoly.count;
    start->area = startPoly.area;
    Push(start);

    for (int iter = 0; iter < maxIterations && heapSize_ > 0; ++iter) {
        Node* best = Pop();
        best->flags = static_cast<uint8_t>((best->flags & ~NODE_OPEN) | NODE_CLOSED);
        if (best->ref == endRef) break;
        // `parent` is a pool index plus one, so that 0 can mean no parent.
        const dtPolyRef parentRef = best->parent ? nodes_[best->parent - 1].ref : 0;
        const float areaCost = filter.getAreaCost(best->area);
        const PolyLinkTable::Link* link = links.Links() + best->firstLink;
        for (const PolyLinkTable::Link* end = link + best->linkCount; link != end; ++link) {
            const dtPolyRef neighbourRef = link->ref;
            // Not back to where the search came from.
            if (!neighbourRef || neighbourRef == parentRef) continue;
            if (!PassFilter(filter, link->flags)) continue;
            Node* neighbour = GetNode(neighbourRef);
            if (!neighbour) continue;  // the pool is full, as Detour's would be
            // Not again from the same parent.
            if (neighbour->parent != 0 && neighbour->parent == best->parent) continue;
            // The position is set once, at the midpoint stored in the link that first reached the
            // polygon; a better way found later keeps it.
            if (neighbour->flags == 0) {
                dtVcopy(neighbour->pos, link->mid);
                neighbour->firstLink = link->first;
                neighbour->linkCount = link->count;
                neighbour->area = link->area;
            }

            // Distance is weighted by the area being crossed: 3 units through an area of cost 2
            // add 6.
            float cost = best->cost + dtVdist(best->pos, neighbour->pos) * areaCost;
            float heuristic = 0.0f;
            // At the end polygon the remaining stretch is known, so it is added to the cost and no
            // estimate is needed.
            if (neighbourRef == endRef)
                cost = cost + dtVdist(neighbour->pos, endPos) * filter.getAreaCost(link->area);
            else
                heuristic = dtVdist(neighbour->pos, endPos) * H_SCALE;
            const float total = cost + heuristic;
            // Already open or already expanded, and no better this way.
            if ((neighbour->flags & (NODE_OPEN | NODE_CLOSED)) && total >= neighbour->total) continue;

            neighbour->parent = Index(best);
            // A cheaper way reopens a polygon that was already expanded, so its neighbours are
            // looked at again.
            neighbour->flags = static_cast<uint8_t>(neighbour->flags & ~NODE_CLOSED);
            neighbour->cost = cost;
            neighbour->total = total;
            // An open node is already in the heap; pushing it again would enter it twice.
            if (neighbour->flags & NODE_OPEN) {
                Modify(neighbour);
            } else {
                neighbour->flags |= NODE_OPEN;
                Push(neighbour);
            }
        }
    }

    // The corridor's furthest polygon the search reached. It reached the first, where it began,
    // so Detour's answer for none (the way to the node nearest the end) is never taken.
    reached_ = count - 1;
    // A polygon counts as reached once it has a node, even if it was never expanded.
    const Node* node = FindNode(corridor[reached_]);
    while (!node) node = FindNode(corridor[--reached_]);
    // The way back to the start, written from the start on as far as `found` holds.
    int depth = 0;
    for (const Node* n = node; n; n = n->parent ? &nodes_[n->parent - 1] : nullptr) ++depth;
    // With depth 5 and room for 3, the walk back skips places 4 and 3 and fills 2, 1 and 0, so the
    // part nearest the start is kept.
    const int written = depth < maxFound ? depth : maxFound;
    int at = depth;
    for (const Node* n = node; n; n = n->parent ? &nodes_[n->parent - 1] : nullptr) {
        --at;
        if (at < written) found[at] = n->ref;
    }
    return written;
}

// Returns the corridor's new length. Corridor 1 2 3 4 5 with answer 1 9 4 meets at polygon 4: req
// is 2, the tail 4 5 moves to place 2 and 1 9 goes before it, giving 1 9 4 5.
int LocalPathSearch::MergeStartShortcut(dtPolyRef* path, int count, int maxPath, const dtPolyRef* found,
                                        int foundCount) const {
    // The furthest corridor polygon in the answer, and its first place there.
    int furthestPath = -1;
    int furthestFound = -1;
    // Starts at the furthest polygon reached and goes back, since an answer cut short by maxFound
    // may not contain it.
    for (int i = reached_; i >= 0 && furthestPath < 0; --i) {
        for (int j = foundCount - 1; j >= 0; --j) {
            if (path[i] == found[j]) {
                furthestPath = i;
                furthestFound = j;
            }
        }
    }
    // The answer's polygons before it replace the corridor's.
    const int req = furthestFound;
    // No common polygon, or one at the very start of the answer, leaves nothing to replace.
    if (furthestPath < 0 || req <= 0) return count;
    int size = std::max(0, count - furthestPath);
    // When the result would not fit, the corridor's far end is cut off.
    if (req + size > maxPath) size = maxPath - req;
    // The tail moves first, because a longer detour copied in before it could overwrite it. The
    // ranges may overlap, hence memmove.
    if (size) std::memmove(path + req, path + furthestPath, sizeof(dtPolyRef) * static_cast<size_t>(size));
    std::memcpy(path, found, sizeof(dtPolyRef) * static_cast<size_t>(req));
    return req + size;
}

}  // namespace eng
