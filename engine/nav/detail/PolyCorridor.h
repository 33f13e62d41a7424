#pragma once
// Private to engine/nav: the polygon corridor behind NavCorridor.
// Mirrors: dtPathCorridor of the Detour named in engine/nav/CMakeLists.txt, bit for bit.
// Gain: its move inside the first polygon saves 13.6% of World::Step's instructions (classic), 2.4% (10,000 people).
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/detail/DetourMesh.h"
#include "engine/platform/Prefetch.h"

namespace eng::nav_detail {

// A walker's corridor over the Detour mesh: where it stands, where it goes and the polygons in
// between, kept up to date by the same Detour queries (and in the same order) as Detour's own path
// corridor, so it holds bit for bit the same state. What it adds: it keeps the outline of the
// polygon it stands in, so a move that stays inside that polygon (most requests of a walker,
// whose polygons span many steps) takes no query at all, and on flat ground no height lookup.
class PolyCorridor {
public:
    explicit PolyCorridor(int maxPath);
    ~PolyCorridor();
    PolyCorridor(const PolyCorridor&) = delete;
    PolyCorridor& operator=(const PolyCorridor&) = delete;

    // A corridor of the one polygon `ref` with both ends at `pos`.
    void Reset(dtPolyRef ref, const float* pos);
    // Replaces the polygons and the target; the position stays.
    void SetCorridor(const float* target, const dtPolyRef* path, int count);

    // Moves the position to `npos` along the mesh, shortening or growing the corridor's start.
    bool MovePosition(const float* npos, const dtNavMeshQuery& query, const dtQueryFilter& filter);
    bool MoveTargetPosition(const float* npos, const dtNavMeshQuery& query, const dtQueryFilter& filter);
    // A short local search from the start that takes a shorter way when one shows (see
    // DetourMesh::ShortcutStart). Returns whether the corridor's polygons changed.
    bool OptimizePathTopology(DetourMesh& detour);
    // Starts loading what a topology pass reads first: the corridor's last polygon, where the
    // search's answer is looked for from, its first 32, which the answer may replace, and where
    // the links of the polygon it starts in lie.
    void PrefetchTopology(const DetourMesh& detour) const {
        PrefetchEntry(path_, count_ - 1);  // an empty corridor's is a hint before its array
        PrefetchLine(path_);
        PrefetchEntry(path_, DetourMesh::TOPOLOGY_HEAD - 1);
        detour.PrefetchTopology(head_);
    }
    // The straight path's next corners, the start itself and corners nearer than 0.01 left out.
    int FindCorners(float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners,
                    const DetourMesh& detour) const;

    const float* Pos() const { return pos_; }
    const float* Target() const { return target_; }
    const dtPolyRef* Path() const { return path_; }
    int PathCount() const { return count_; }

private:
    // The first polygon's outline (and its height, when it is flat), read when the first
    // polygon changes.
    struct FirstPoly {
        dtPolyRef ref = 0;
        int vertCount = 0;
        bool flat = false;
        float height = 0.0f;
        float verts[DT_VERTS_PER_POLYGON * 3]{};
    };
    // Whether the outline of polygon `ref` is in first_, reading it if it can.
    bool ReadFirst(dtPolyRef ref, const dtNavMesh& mesh);

    float pos_[3]{};
    float target_[3]{};
    int count_ = 0;
    int maxPath_ = 0;
    dtPolyRef* path_ = nullptr;
    bool startOnce_ = true;  // the first polygon appears nowhere else in the corridor
    // The first polygon, path_[0], kept beside the position: a move inside it, most requests,
    // then reads nothing of the polygon list, which lies elsewhere on the heap.
    dtPolyRef head_ = 0;
    FirstPoly first_;
};

}  // namespace eng::nav_detail
