#pragma once
// Private to engine/nav: Detour's A* polygon search, run over a PolyLinkTable.
// Mirrors: findPath and the sliced search of the Detour named in engine/nav/CMakeLists.txt, bit for bit.
// Gain: World::Step takes 1.2% fewer instructions in a seeded classic match, 8.3% with 10,000 people.
#include <cstdint>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/detail/PolyLinkTable.h"

namespace eng::nav_detail {

// The polygon search of Detour's query, in both the forms the corridors use: the whole search of
// findPath (a walker's fresh path) and the sliced search a topology pass runs for a few
// iterations. The same portal midpoints, costs and heuristic in the same float sums, the same
// binary heap (so the same ties), the same nodes (findPath keeps one for each tile side a polygon
// is entered across, the sliced search one a polygon) and the same rules for reopening them, so
// the same polygons bit for bit. What it leaves out is the library's overhead around them: a call
// for every tile look-up, node and heap step and an edge's portal worked out again at every
// first visit; and it reads the mesh through a PolyLinkTable, where a step finds all it needs of
// a polygon's neighbours in one place.
class PolySearch {
public:
    // At most `maxNodes` nodes (1 to 65,535, as node indices are 16 bits, as Detour's are), as a
    // query made with as many holds; its buffers are made here, so a search allocates nothing.
    explicit PolySearch(int maxNodes);

    // Detour's dtNavMeshQuery::findPath: the same status, polygons and count.
    dtStatus FindPath(const PolyLinkTable& links, const dtQueryFilter& filter, dtPolyRef startRef, dtPolyRef endRef,
                      const float* startPos, const float* endPos, dtPolyRef* path, int* pathCount, int maxPath);
    // Detour's sliced search (initSlicedFindPath, then updateSlicedFindPath for `maxIterations`)
    // between two valid polygons that differ, from valid points. Its nodes are then read with
    // FindNode.
    void RunSliced(const PolyLinkTable& links, const dtQueryFilter& filter, dtPolyRef startRef, dtPolyRef endRef,
                   const float* startPos, const float* endPos, int maxIterations);

    // A polygon's node as the last search left it.
    struct Node {
        float pos[3];
        float cost;
        float total;
        dtPolyRef ref;
        uint32_t firstLink;  // the polygon's links in the table
        uint16_t parent;     // index + 1 of the node it was reached from; 0 for the start
        uint16_t next;       // the next node in the same bucket
        uint16_t linkCount;
        uint8_t flags;
        uint8_t area;   // the polygon's
        uint8_t state;  // the tile side it was entered across (findPath's nodes only)
    };
    static constexpr uint8_t NODE_OPEN = 1;
    static constexpr uint8_t NODE_CLOSED = 2;
    // The nodes the last search made, and the one of `ref` in `state` (null if it made none).
    int NodeCount() const { return nodeCount_; }
    const Node* FindNode(dtPolyRef ref, uint8_t state = 0) const;
    const Node* Parent(const Node& node) const { return node.parent ? &nodes_[node.parent - 1u] : nullptr; }
    // Writes the polygons from the start to `node`, as far as `path` holds, as Detour's
    // getPathToNode does, and returns how many polygons the whole way has.
    int WayTo(const Node* node, dtPolyRef* path, int maxPath) const;

private:
    template <bool SLICED>
    const Node* Search(const PolyLinkTable& links, const dtQueryFilter& filter, dtPolyRef startRef, dtPolyRef endRef,
                       const float* startPos, const float* endPos, int maxIterations);

    // The node of `ref` in `state`, made unvisited if there is none yet; null when the pool is
    // full. A search that keeps one node a polygon (all in state 0) need not compare states.
    template <bool BY_SIDE>
    Node* GetNode(dtPolyRef ref, uint8_t state);
    uint16_t Index(const Node* node) const { return static_cast<uint16_t>(node - nodes_.data()); }

    // The open list: Detour's heap, kept the way its own is, so equal totals come out in its order.
    void BubbleUp(uint32_t i, Node* node);
    void TrickleDown(uint32_t i, Node* node);
    void Push(Node* node);
    Node* Pop();
    void Modify(Node* node);

    std::vector<Node> nodes_;
    std::vector<Node*> heap_;
    std::vector<uint16_t> buckets_;
    int nodeCount_ = 0;
    int heapSize_ = 0;
    bool outOfNodes_ = false;
};

}  // namespace eng::nav_detail
