#pragma once
// Private to engine/nav: the short search of a corridor's topology pass.
#include <cstdint>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/PolyLinkTable.h"

namespace eng {

// Detour's sliced polygon search as a corridor's topology pass runs it (initSlicedFindPath,
// updateSlicedFindPath for a few iterations, finalizeSlicedFindPathPartial against the corridor),
// done here over the mesh's tiles: the same portal midpoints, costs and heuristic in the same
// float sums, the same binary heap (so the same ties), the same rules for reopening nodes and the
// same partial answer, so the same polygons bit for bit. What it leaves out is the library's
// overhead around them: a call out of the library for every tile look-up, node and heap step,
// and a look-up of every corridor polygon in the node table through a call each; and it reads the
// mesh through a PolyLinkTable, where a step finds all it needs of a polygon's neighbours in one
// place.
class LocalPathSearch {
public:
    // At most `maxNodes` nodes (1 to 65,535, as node indices are 16 bits, as Detour's are), as a
    // query made with as many holds; its buffers are made here, so a search allocates nothing.
    explicit LocalPathSearch(int maxNodes);

    // The search from `startPos` in the corridor's first polygon toward `endPos` in its last,
    // `maxIterations` nodes expanded at most. Writes to `found` the polygons from the start to the
    // corridor's furthest polygon the search reached, at most `maxFound`, and returns how many; 0
    // where Detour's search fails.
    int Run(const PolyLinkTable& links, const dtQueryFilter& filter, const dtPolyRef* corridor, int count,
            const float* startPos, const float* endPos, int maxIterations, dtPolyRef* found, int maxFound);
    // Puts the last answer (`found`, `foundCount`) at the head of the corridor it was run on, as
    // Detour's dtMergeCorridorStartShortcut does, and returns the corridor's new length. Detour's
    // looks for the furthest corridor polygon among the answer's by comparing each with every
    // one of them from the corridor's end on; none past the furthest the search reached can be
    // among them, so this one starts there.
    int MergeStartShortcut(dtPolyRef* path, int count, int maxPath, const dtPolyRef* found, int foundCount) const;

    // A polygon's node as the last search left it.
    struct Node {
        float pos[3];
        float cost;
        float total;
        uint32_t parent;  // index + 1 of the node it was reached from; 0 for the start
        uint8_t flags;
        uint16_t next;  // the next node in the same bucket
        dtPolyRef ref;
        uint32_t firstLink;  // the polygon's links in the table
        uint16_t linkCount;
        uint8_t area;  // the polygon's
    };
    static constexpr uint8_t NODE_OPEN = 1;
    static constexpr uint8_t NODE_CLOSED = 2;
    // The nodes the last search made, and the one of `ref` (null if it made none).
    int NodeCount() const { return nodeCount_; }
    const Node* FindNode(dtPolyRef ref) const;

private:
    // The node of `ref`, made unvisited if there is none yet; null when the pool is full.
    Node* GetNode(dtPolyRef ref);
    uint32_t Index(const Node* node) const { return static_cast<uint32_t>(node - nodes_.data()) + 1; }

    // The open list: Detour's heap, kept the way its own is, so equal totals come out in its order.
    void BubbleUp(int i, Node* node);
    void TrickleDown(int i, Node* node);
    void Push(Node* node);
    Node* Pop();
    void Modify(Node* node);

    std::vector<Node> nodes_;
    std::vector<Node*> heap_;
    std::vector<uint16_t> buckets_;
    int nodeCount_ = 0;
    int heapSize_ = 0;
    int reached_ = 0;  // the index of the last answer's furthest corridor polygon
};

}  // namespace eng
