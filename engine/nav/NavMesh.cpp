/*
 * Builds a tiled Detour mesh and the node graph read from it, then answers point, movement and
 * path queries by handing them to the Detour wrapper. A build works on locals: tiles are made on
 * several threads, added to a new mesh on the calling thread and turned into the graph, and the
 * members are replaced together only once all of that has worked. The queries test the same
 * pointer that a build or clear replaces, so without a mesh they give a fallback answer.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/detail/DetourMesh.h"
#include "engine/nav/detail/NavGraph.h"
#include "engine/nav/detail/NavTileBuilder.h"

namespace eng {

using namespace nav_detail;

namespace {

// `ok` and the counts keep their defaults, false and zero; only the text is filled in.
NavBuildResult Failed(std::string error) {
    NavBuildResult result;
    result.error = "navigation mesh: " + std::move(error);
    return result;
}

// Builds every tile of the grid, spread over worker threads; tile data lands at index z * tilesX + x.
std::vector<BuiltTile> BuildTiles(const NavTileBuilder& builder, int maxThreads) {
    const int count = builder.TilesX() * builder.TilesZ();
    // Sized up front so that each thread writes to slots of its own; the vector never grows while
    // the threads run, and no lock is needed.
    std::vector<BuiltTile> tiles(static_cast<size_t>(count));
    std::atomic<int> next{0};
    auto work = [&] {
        rcContext ctx(false);
        // The shared counter hands out each index once, so a thread with cheap tiles simply takes
        // more of them. In a grid 3 tiles wide, index 7 is tile x = 1, z = 2.
        for (int i = next++; i < count; i = next++)
            tiles[i] = builder.Build(i % builder.TilesX(), i / builder.TilesX(), ctx);
    };
    // hardware_concurrency() may return 0 when the count is unknown.
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::clamp(maxThreads > 0 ? maxThreads : hardware, 1, std::max(1, count));
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: 4 threads means 3 started here.
    for (int t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& w : workers) w.join();
    return tiles;
}

// dtFree ignores null, so tiles already handed to the mesh, whose pointer was nulled, are passed
// over.
void FreeTiles(std::vector<BuiltTile>& tiles) {
    for (BuiltTile& t : tiles) dtFree(t.data);
    tiles.clear();
}

}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

bool NavMesh::IsBuilt() const {
    return detour_ != nullptr;
}

// The settings stay those of the last successful build.
void NavMesh::Clear() {
    detour_.reset();
    tiles_.clear();
    ++generation_;
}

NavBuildResult NavMesh::Build(const NavBuildInput& input, const NavBuildSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    if (std::string bad = CheckNavBuild(input, settings); !bad.empty()) return Failed(bad);

    const NavTileBuilder builder(input, settings);
    const int tileCount = builder.TilesX() * builder.TilesZ();
    // Detour packs tile and polygon indices into a 32-bit reference, 22 bits for the two.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tileCount))));
    if (tileBits > 14) return Failed(std::to_string(tileCount) + " tiles is too many; use a larger tile size");
    // 100 tiles round up to 128, which takes 7 bits and leaves 15, or 32768 polygons per tile. At
    // the limit of 14 tile bits, 256 polygons remain.
    const int maxPolys = 1 << (22 - tileBits);

    std::vector<BuiltTile> built = BuildTiles(builder, settings.maxThreads);
    for (const BuiltTile& t : built) {
        if (!t.error.empty()) {
            // Copied before the tiles are freed, since `t` refers into the vector that FreeTiles
            // clears.
            std::string error = t.error;
            FreeTiles(built);
            return Failed(error);
        }
    }

    dtNavMeshParams params{};
    dtVcopy(params.orig, builder.GridMin());
    params.tileWidth = builder.TileWorldSize();
    params.tileHeight = builder.TileWorldSize();
    params.maxTiles = 1 << tileBits;
    params.maxPolys = maxPolys;
    dtNavMesh* mesh = dtAllocNavMesh();
    auto detour = std::make_unique<DetourMesh>();
    if (!mesh || dtStatusFailed(mesh->init(&params)) || !detour->Adopt(mesh)) {
        // Freed by hand only if the wrapper did not take the mesh; otherwise the wrapper owns it.
        if (!detour->Mesh()) dtFreeNavMesh(mesh);
        FreeTiles(built);
        return Failed("could not set up the Detour mesh");
    }
    int polygons = 0;
    for (size_t i = 0; i < built.size(); ++i) {
        BuiltTile& t = built[i];
        // Build errors have returned above, so a tile without data is just empty and leaves a gap
        // in the mesh.
        if (!t.data) continue;
        const int tilePolys = reinterpret_cast<const dtMeshHeader*>(t.data)->polyCount;
        dtStatus status =
            tilePolys <= maxPolys ? mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr) : DT_FAILURE;
        // A tile with too many polygons for its reference bits fails here as well, without being
        // offered to the mesh.
        if (dtStatusFailed(status)) {
            FreeTiles(built);  // tiles added so far belong to the mesh, the rest are freed here
            return Failed("tile " + std::to_string(i) + ": could not be added (" + std::to_string(tilePolys) +
                          " polygons, at most " + std::to_string(maxPolys) + ")");
        }
        t.data = nullptr;  // the mesh owns it now
        polygons += tilePolys;
    }

    detour->IndexTiles();
    std::vector<NavTile> graph = ExtractGraph(*mesh, builder.TilesX(), builder.TilesZ());
    int nodes = 0;
    for (const NavTile& t : graph) nodes += static_cast<int>(t.nodes.size());
    if (nodes == 0) return Failed("no walkable ground: every tile is empty");

    detour_ = std::move(detour);
    tiles_ = std::move(graph);
    settings_ = settings;
    ++generation_;

    NavBuildResult result;
    result.ok = true;
    result.tileCount = tileCount;
    result.polygonCount = polygons;
    result.nodeCount = nodes;
    result.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return result;
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& p, const glm::vec3& halfExtents) {
    if (!detour_) return std::nullopt;
    glm::vec3 nearest;
    // Reference 0 is Detour's "no polygon".
    if (detour_->NearestPoly(p, halfExtents, nearest) == 0) return std::nullopt;
    return nearest;
}

glm::vec3 NavMesh::MoveAlongSurface(const glm::vec3& from, const glm::vec3& to) {
    return detour_ ? detour_->MoveAlongSurface(from, to) : to;
}

enPathStatus NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& out) {
    // Cleared before the mesh test, so a failed query leaves no corners of an earlier path.
    out.Clear();
    if (!detour_) return enPathStatus::NO_MESH;
    return detour_->FindPath(start, end, out);
}

}  // namespace eng
