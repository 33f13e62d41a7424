#include "engine/nav/LocalPathSearch.h"

#include <cstring>

#include <DetourCommon.h>

namespace eng {
namespace {

// Detour's weight of the straight distance left, which keeps its search from overestimating.
constexpr float H_SCALE = 0.999f;
constexpr uint16_t NO_NODE = 0xffff;
// Buckets of the node table, cleared by every search: a search of a few dozen iterations makes a
// few hundred nodes at most.
constexpr int BUCKET_BITS = 9;

uint32_t BucketOf(dtPolyRef ref) { return (ref * 2654435761u) >> (32 - BUCKET_BITS); }

bool PassFilter(const dtQueryFilter& filter, const dtPoly* poly) {
    return (poly->flags & filter.getIncludeFlags()) != 0 && (poly->flags & filter.getExcludeFlags()) == 0;
}

// The way from one polygon into a linked one, as Detour's getEdgeMidPoint finds it: the middle
// of the shared edge (of the part of it the link covers, at a tile's border), or the end point
// of an off-mesh connection. `link` is from's first link to `to`.
void EdgeMidPoint(dtPolyRef from, const dtPoly* fromPoly, const dtMeshTile* fromTile, const dtLink& link,
                  const dtPoly* toPoly, const dtMeshTile* toTile, float* mid) {
    float left[3];
    float right[3];
    if (fromPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        dtVcopy(left, &fromTile->verts[fromPoly->verts[link.edge] * 3]);
        dtVcopy(right, left);
    } else if (toPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        // A connection links back to every polygon that links to it.
        unsigned int i = toPoly->firstLink;
        while (toTile->links[i].ref != from) i = toTile->links[i].next;
        dtVcopy(left, &toTile->verts[toPoly->verts[toTile->links[i].edge] * 3]);
        dtVcopy(right, left);
    } else {
        const float* v0 = &fromTile->verts[fromPoly->verts[link.edge] * 3];
        const float* v1 = &fromTile->verts[fromPoly->verts[(link.edge + 1) % static_cast<int>(fromPoly->vertCount)] * 3];
        dtVcopy(left, v0);
        dtVcopy(right, v1);
        if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255)) {
            const float s = 1.0f / 255.0f;
            dtVlerp(left, v0, v1, link.bmin * s);
            dtVlerp(right, v0, v1, link.bmax * s);
        }
    }
    mid[0] = (left[0] + right[0]) * 0.5f;
    mid[1] = (left[1] + right[1]) * 0.5f;
    mid[2] = (left[2] + right[2]) * 0.5f;
}

}  // namespace

LocalPathSearch::LocalPathSearch(int maxNodes)
    : nodes_(static_cast<size_t>(maxNodes)), heap_(static_cast<size_t>(maxNodes) + 1), buckets_(1u << BUCKET_BITS) {}

const LocalPathSearch::Node* LocalPathSearch::FindNode(dtPolyRef ref) const {
    for (uint16_t i = buckets_[BucketOf(ref)]; i != NO_NODE; i = nodes_[i].next) {
        if (nodes_[i].ref == ref) return &nodes_[i];
    }
    return nullptr;
}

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

LocalPathSearch::Node* LocalPathSearch::Pop() {
    Node* top = heap_[0];
    --heapSize_;
    TrickleDown(0, heap_[static_cast<size_t>(heapSize_)]);
    return top;
}

void LocalPathSearch::Modify(Node* node) {
    for (int i = 0; i < heapSize_; ++i) {
        if (heap_[static_cast<size_t>(i)] == node) {
            BubbleUp(i, node);
            return;
        }
    }
}

int LocalPathSearch::Run(const dtNavMesh& mesh, const dtQueryFilter& filter, const dtPolyRef* corridor, int count,
                         const float* startPos, const float* endPos, int maxIterations, dtPolyRef* found,
                         int maxFound) {
    const dtPolyRef startRef = corridor[0];
    const dtPolyRef endRef = corridor[count - 1];
    const dtMeshTile* startTile = nullptr;
    const dtPoly* startPoly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(startRef, &startTile, &startPoly)) || !mesh.isValidPolyRef(endRef) ||
        !dtVisfinite(startPos) || !dtVisfinite(endPos))
        return 0;
    if (startRef == endRef) {
        found[0] = startRef;
        return 1;
    }
    // Every tile of the mesh lies in one array: a polygon's tile is found from its reference
    // as Detour finds it, without a call.
    const dtMeshTile* tiles = mesh.getTile(0);

    nodeCount_ = 0;
    heapSize_ = 0;
    std::memset(buckets_.data(), 0xff, sizeof(uint16_t) * buckets_.size());
    Node* start = GetNode(startRef);
    dtVcopy(start->pos, startPos);
    start->total = dtVdist(startPos, endPos) * H_SCALE;
    start->flags = NODE_OPEN;
    start->tile = startTile;
    start->poly = startPoly;
    Push(start);
    Node* lastBest = start;
    float lastBestCost = start->total;

    for (int iter = 0; iter < maxIterations && heapSize_ > 0; ++iter) {
        Node* best = Pop();
        best->flags = static_cast<uint8_t>((best->flags & ~NODE_OPEN) | NODE_CLOSED);
        if (best->ref == endRef) {
            lastBest = best;
            break;
        }
        const dtPolyRef bestRef = best->ref;
        const dtMeshTile* bestTile = best->tile;
        const dtPoly* bestPoly = best->poly;
        const dtPolyRef parentRef = best->parent ? nodes_[best->parent - 1].ref : 0;
        const float areaCost = filter.getAreaCost(bestPoly->getArea());

        for (unsigned int i = bestPoly->firstLink; i != DT_NULL_LINK; i = bestTile->links[i].next) {
            const dtLink& link = bestTile->links[i];
            const dtPolyRef neighbourRef = link.ref;
            // Not back to where the search came from.
            if (!neighbourRef || neighbourRef == parentRef) continue;
            unsigned int salt = 0;
            unsigned int tileIndex = 0;
            unsigned int polyIndex = 0;
            mesh.decodePolyId(neighbourRef, salt, tileIndex, polyIndex);
            const dtMeshTile* neighbourTile = tiles + tileIndex;
            const dtPoly* neighbourPoly = &neighbourTile->polys[polyIndex];
            if (!PassFilter(filter, neighbourPoly)) continue;

            Node* neighbour = GetNode(neighbourRef);
            if (!neighbour) continue;  // the pool is full, as Detour's would be
            // Not again from the same parent.
            if (neighbour->parent != 0 && neighbour->parent == best->parent) continue;
            if (neighbour->flags == 0) {
                // The first link from the best polygon to the neighbour is the one Detour's
                // midpoint takes, as the link list may name a neighbour twice.
                const dtLink* first = &link;
                for (unsigned int j = bestPoly->firstLink; j != i; j = bestTile->links[j].next) {
                    if (bestTile->links[j].ref == neighbourRef) {
                        first = &bestTile->links[j];
                        break;
                    }
                }
                EdgeMidPoint(bestRef, bestPoly, bestTile, *first, neighbourPoly, neighbourTile, neighbour->pos);
                neighbour->tile = neighbourTile;
                neighbour->poly = neighbourPoly;
            }

            float cost = best->cost + dtVdist(best->pos, neighbour->pos) * areaCost;
            float heuristic = 0.0f;
            if (neighbourRef == endRef)
                cost = cost + dtVdist(neighbour->pos, endPos) * filter.getAreaCost(neighbourPoly->getArea());
            else
                heuristic = dtVdist(neighbour->pos, endPos) * H_SCALE;
            const float total = cost + heuristic;
            // Already open or already expanded, and no better this way.
            if ((neighbour->flags & (NODE_OPEN | NODE_CLOSED)) && total >= neighbour->total) continue;

            neighbour->parent = Index(best);
            neighbour->flags = static_cast<uint8_t>(neighbour->flags & ~NODE_CLOSED);
            neighbour->cost = cost;
            neighbour->total = total;
            if (neighbour->flags & NODE_OPEN) {
                Modify(neighbour);
            } else {
                neighbour->flags |= NODE_OPEN;
                Push(neighbour);
            }
            if (heuristic < lastBestCost) {
                lastBestCost = heuristic;
                lastBest = neighbour;
            }
        }
    }

    // The corridor's furthest polygon the search reached, else the node nearest the end.
    const Node* node = nullptr;
    for (int i = count - 1; i >= 0 && !node; --i) node = FindNode(corridor[i]);
    if (!node) node = lastBest;
    // The way back from it passes only expanded nodes, each once: at most one more than the
    // iterations. Written from the start on, as far as `found` holds.
    int depth = 0;
    for (const Node* n = node; n; n = n->parent ? &nodes_[n->parent - 1] : nullptr) ++depth;
    const int written = depth < maxFound ? depth : maxFound;
    int at = depth;
    for (const Node* n = node; n; n = n->parent ? &nodes_[n->parent - 1] : nullptr) {
        --at;
        if (at < written) found[at] = n->ref;
    }
    return written;
}

}  // namespace eng
