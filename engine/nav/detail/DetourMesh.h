#pragma once
// Private to engine/nav: the Detour objects behind NavMesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/vec3.hpp>

#include "engine/nav/NavTypes.h"
#include "engine/nav/detail/LocalPathSearch.h"
#include "engine/nav/detail/PolyLinkTable.h"
#include "engine/nav/detail/PolySearch.h"

namespace eng::nav_detail {

// Polygon flag set on every walkable polygon; the default query filter passes it.
inline constexpr unsigned short NAV_FLAG_WALK = 1;

// Owns a Detour mesh and the one query object that searches it.
class DetourMesh {
public:
    static constexpr int MAX_SEARCH_NODES = 4096;  // A* node pool of the query and of the searches
    static constexpr int MAX_PATH_POLYS = 512;     // longest polygon path of a fresh search
    // How far a path's ends may be off the mesh (inside a building, on a roof) and still be
    // taken to the nearest ground point.
    static constexpr glm::vec3 WIDE_EXTENTS{15.0f, 10.0f, 15.0f};
    // A topology pass: the iterations of its search and the polygons its answer holds at most.
    static constexpr int TOPOLOGY_ITERATIONS = 32;
    static constexpr int TOPOLOGY_HEAD = 32;

    DetourMesh() = default;
    DetourMesh(const DetourMesh&) = delete;
    DetourMesh& operator=(const DetourMesh&) = delete;
    ~DetourMesh();

    // Whether the fresh searches, the straight paths, the topology passes and the corridors' moves
    // inside their first polygon run on this folder's copies of Detour's code (the library is the
    // version they mirror, engine/nav/CMakeLists.txt says which) or on the library's own functions.
    static bool UsesCopies();

    // Takes ownership of a filled mesh; false if the query could not be set up.
    bool Adopt(dtNavMesh* filled);
    // Lays out the links of the mesh, which now has all its tiles, for the copies of the searches.
    void IndexTiles();

    dtNavMesh* Mesh() const { return mesh_; }
    dtNavMeshQuery* Query() const { return query_; }
    const dtQueryFilter* Filter() const { return &filter_; }
    // The copies' data: the short searches of corridors' topology passes, with as many nodes as
    // the query, and the link table (built only when the copies are used).
    LocalPathSearch& LocalSearch() { return localSearch_; }
    const PolyLinkTable& Links() const { return links_; }

    // Detour's findStraightPath with no options.
    dtStatus StraightPath(const float* startPos, const float* endPos, const dtPolyRef* path, int pathSize,
                          float* corners, unsigned char* flags, dtPolyRef* refs, int* count, int maxCorners) const;
    // A corridor's topology pass, as Detour's path corridor runs it: a sliced search of a few
    // iterations from `pos` in the corridor's first polygon toward `target` in its last, its
    // partial answer merged into the corridor's start. Returns the corridor's new length, or -1
    // when the search found nothing and the corridor is as it was.
    int ShortcutStart(dtPolyRef* path, int count, int maxPath, const float* pos, const float* target);
    // Starts loading what a topology pass from polygon `ref` reads first.
    void PrefetchTopology(dtPolyRef ref) const;

    // The polygon nearest to p whose nearest point lies within p ± halfExtents (0 if none), and that point.
    dtPolyRef NearestPoly(const glm::vec3& p, const glm::vec3& halfExtents, glm::vec3& nearest) const;

    // A polygon search between the points snapped to the mesh. On success the polygons are in
    // PathPolys(), the snapped start in `from` / `fromRef`, and `to` is the end, pulled onto the
    // last polygon when the end is unreachable (PARTIAL).
    struct PolyPath {
        dtPolyRef fromRef = 0;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        int count = 0;
    };
    enPathStatus SearchPolys(const glm::vec3& start, const glm::vec3& end, PolyPath& out);
    const dtPolyRef* PathPolys() const { return pathPolys_; }

    glm::vec3 MoveAlongSurface(const glm::vec3& from, const glm::vec3& to);

    // SearchPolys and the straight path along it.
    enPathStatus FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& out);

private:
    dtPolyRef pathPolys_[MAX_PATH_POLYS]{};
    float straight_[(NavPath::MAX_CORNERS + 1) * 3]{};

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    PolyLinkTable links_;
    PolySearch search_{MAX_SEARCH_NODES};
    LocalPathSearch localSearch_{search_};
};

}  // namespace eng::nav_detail
