#include "engine/nav/detail/NearestPoly.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <DetourCommon.h>

namespace eng::nav_detail {
namespace {

class NearestPolyQuery final : public dtPolyQuery {
public:
    NearestPolyQuery(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}

    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            if (LeastDistance(*tile, *polys[i]) >= distance_) continue;
            float closest[3];
            bool over = false;
            query_.closestPointOnPoly(refs[i], center_, closest, &over);
            float diff[3];
            dtVsub(diff, center_, closest);
            float d;
            if (over) {
                // Over a polygon and within climbing height of it counts as on it.
                d = dtAbs(diff[1]) - tile->header->walkableClimb;
                d = d > 0 ? d * d : 0;
            } else {
                d = dtVlenSqr(diff);
            }
            if (d < distance_) {
                dtVcopy(point_, closest);
                distance_ = d;
                ref_ = refs[i];
            }
        }
    }

    dtPolyRef Ref() const { return ref_; }
    const float* Point() const { return point_; }

private:
    // No more than the distance the query works out for a polygon: the nearest point lies on
    // the polygon, so within its outline's ground square (widened past any rounding of a point
    // worked out on an edge), and a centre off that square is over no part of it. Inside the
    // square it may be anything down to 0.
    float LeastDistance(const dtMeshTile& tile, const dtPoly& poly) const {
        float lo[2] = {FLT_MAX, FLT_MAX};
        float hi[2] = {-FLT_MAX, -FLT_MAX};
        for (int v = 0; v < poly.vertCount; ++v) {
            const float* p = &tile.verts[poly.verts[v] * 3];
            lo[0] = std::min(lo[0], p[0]);
            hi[0] = std::max(hi[0], p[0]);
            lo[1] = std::min(lo[1], p[2]);
            hi[1] = std::max(hi[1], p[2]);
        }
        const float c[2] = {center_[0], center_[2]};
        float d = 0.0f;
        for (int k = 0; k < 2; ++k) {
            const float margin = 1e-3f + 1e-5f * std::max(std::fabs(lo[k]), std::fabs(hi[k]));
            const float out = std::max(std::max(lo[k] - margin - c[k], c[k] - hi[k] - margin), 0.0f);
            d += out * out;
        }
        return d * 0.999f;  // below the distance worked out, whatever the rounding of either
    }

    const dtNavMeshQuery& query_;
    const float* center_;
    float distance_ = FLT_MAX;
    dtPolyRef ref_ = 0;
    float point_[3]{};
};

}  // namespace

dtPolyRef FindNearestPoly(const dtNavMeshQuery& query, const float* center, const float* halfExtents,
                          const dtQueryFilter& filter, float* nearest) {
    NearestPolyQuery nearestQuery(query, center);
    if (dtStatusFailed(query.queryPolygons(center, halfExtents, &filter, &nearestQuery))) return 0;
    if (nearestQuery.Ref()) dtVcopy(nearest, nearestQuery.Point());
    return nearestQuery.Ref();
}

}  // namespace eng::nav_detail
