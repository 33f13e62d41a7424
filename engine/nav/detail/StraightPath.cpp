#include "engine/nav/detail/StraightPath.h"

#include <DetourCommon.h>

namespace eng::nav_detail {
namespace {

// The corners written so far, and where they go.
struct Corners {
    float* verts;
    unsigned char* flags;
    dtPolyRef* refs;
    int* count;
    int max;

    // Detour's appendVertex: a corner on the last one only takes its flags and polygon. Returns
    // DT_IN_PROGRESS while there is room and the end is not reached.
    dtStatus Append(const float* pos, unsigned char flag, dtPolyRef ref) const {
        int& n = *count;
        if (n > 0 && dtVequal(&verts[(n - 1) * 3], pos)) {
            if (flags) flags[n - 1] = flag;
            if (refs) refs[n - 1] = ref;
            return DT_IN_PROGRESS;
        }
        dtVcopy(&verts[n * 3], pos);
        if (flags) flags[n] = flag;
        if (refs) refs[n] = ref;
        ++n;
        if (n >= max) return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
        if (flag == DT_STRAIGHTPATH_END) return DT_SUCCESS;
        return DT_IN_PROGRESS;
    }
};

const float* Vert(const dtMeshTile& tile, const dtPoly& poly, int i) {
    return &tile.verts[poly.verts[i] * 3];
}

// Detour's dtPointInPolygon on the polygon's outline, read in place.
bool InPolygon(const float* pt, const dtMeshTile& tile, const dtPoly& poly) {
    bool c = false;
    const int n = poly.vertCount;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float* vi = Vert(tile, poly, i);
        const float* vj = Vert(tile, poly, j);
        if (((vi[2] > pt[2]) != (vj[2] > pt[2])) &&
            (pt[0] < (vj[0] - vi[0]) * (pt[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            c = !c;
    }
    return c;
}

// Detour's dtDistancePtSegSqr2D: the squared ground distance from pt to the segment p-q, and in
// `t` where along it the nearest point lies.
float DistanceToSegment2D(const float* pt, const float* p, const float* q, float& t) {
    const float pqx = q[0] - p[0];
    const float pqz = q[2] - p[2];
    float dx = pt[0] - p[0];
    float dz = pt[2] - p[2];
    const float d = pqx * pqx + pqz * pqz;
    t = pqx * dx + pqz * dz;
    if (d > 0) t /= d;
    if (t < 0)
        t = 0;
    else if (t > 1)
        t = 1;
    dx = p[0] + t * pqx - pt[0];
    dz = p[2] + t * pqz - pt[2];
    return dx * dx + dz * dz;
}

// Detour's closestPointOnPolyBoundary: `pos` itself when it lies over polygon `ref`, else the
// nearest point of its outline, on the first of equally near edges; false where Detour's fails.
// Detour copies the outline and weighs every edge (a division each) before it looks whether the
// point is over the polygon, where a corridor's position and target nearly always are: here the
// polygon is found in the link table, its outline read in place and the edges weighed only for a
// point outside.
bool ClosestPointOnBoundary(const PolyLinkTable& links, dtPolyRef ref, const float* pos, float* closest) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = links.Find(ref, &tile);
    if (!poly || !dtVisfinite(pos)) return false;
    if (InPolygon(pos, *tile, *poly)) {
        dtVcopy(closest, pos);
        return true;
    }
    const int n = poly->vertCount;
    float dmin = 0.0f;
    float tmin = 0.0f;
    int imin = 0;
    for (int i = 0; i < n; ++i) {
        float t = 0.0f;
        const float d = DistanceToSegment2D(pos, Vert(*tile, *poly, i), Vert(*tile, *poly, (i + 1) % n), t);
        if (i == 0 || d < dmin) {
            dmin = d;
            tmin = t;
            imin = i;
        }
    }
    dtVlerp(closest, Vert(*tile, *poly, imin), Vert(*tile, *poly, (imin + 1) % n), tmin);
    return true;
}

// The flags of a corner the funnel turns at, on the way into polygon `ref` of type `type`.
unsigned char TurnFlags(dtPolyRef ref, unsigned char type) {
    if (!ref) return DT_STRAIGHTPATH_END;
    return type == DT_POLYTYPE_OFFMESH_CONNECTION ? DT_STRAIGHTPATH_OFFMESH_CONNECTION : 0;
}

}  // namespace

dtStatus FindStraightPath(const PolyLinkTable& links, const float* startPos, const float* endPos, const dtPolyRef* path,
                          int pathSize, float* corners, unsigned char* flags, dtPolyRef* refs, int* count,
                          int maxCorners) {
    *count = 0;
    if (!dtVisfinite(startPos) || !dtVisfinite(endPos) || pathSize <= 0 || !path[0] || maxCorners <= 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    float start[3];
    float end[3];
    if (!ClosestPointOnBoundary(links, path[0], startPos, start) ||
        !ClosestPointOnBoundary(links, path[pathSize - 1], endPos, end))
        return DT_FAILURE | DT_INVALID_PARAM;
    const Corners out{corners, flags, refs, count, maxCorners};
    dtStatus status = out.Append(start, DT_STRAIGHTPATH_START, path[0]);
    if (status != DT_IN_PROGRESS) return status;

    if (pathSize > 1) {
        // One side of the funnel: its corner, and the polygon past it, that polygon's type and
        // the path index where the side was last narrowed.
        struct Side {
            float portal[3];
            dtPolyRef ref;
            unsigned char type;
            int index;
        };
        float apex[3];
        dtVcopy(apex, start);
        Side right{{}, path[0], 0, 0}, left{{}, path[0], 0, 0};
        dtVcopy(right.portal, apex);
        dtVcopy(left.portal, apex);
        enum class enStep { GO_ON, RESTART, STOP };
        // Narrows `own` side to `point` of portal i (the right side where the area turns
        // clockwise, the left anticlockwise). Where it would cross the other side, the other's
        // corner becomes the apex and the walk starts again from there.
        auto narrow = [&](Side& own, Side& other, bool isRight, const float* point, int& i, unsigned char toType) {
            const float turn = dtTriArea2D(apex, own.portal, point);
            if (!(isRight ? turn <= 0.0f : turn >= 0.0f)) return enStep::GO_ON;
            const float across = dtTriArea2D(apex, other.portal, point);
            if (dtVequal(apex, own.portal) || (isRight ? across > 0.0f : across < 0.0f)) {
                dtVcopy(own.portal, point);
                own.ref = i + 1 < pathSize ? path[i + 1] : 0;
                own.type = toType;
                own.index = i;
                return enStep::GO_ON;
            }
            dtVcopy(apex, other.portal);
            const int apexIndex = other.index;
            status = out.Append(apex, TurnFlags(other.ref, other.type), other.ref);
            if (status != DT_IN_PROGRESS) return enStep::STOP;
            dtVcopy(left.portal, apex);
            dtVcopy(right.portal, apex);
            left.index = right.index = i = apexIndex;
            return enStep::RESTART;
        };

        for (int i = 0; i < pathSize; ++i) {
            float leftPoint[3];
            float rightPoint[3];
            unsigned char toType = DT_POLYTYPE_GROUND;
            if (i + 1 < pathSize) {
                if (!links.FindPortal(path[i], path[i + 1], leftPoint, rightPoint, toType)) {
                    // The next polygon is gone: the path ends on this one.
                    if (!ClosestPointOnBoundary(links, path[i], endPos, end)) return DT_FAILURE | DT_INVALID_PARAM;
                    out.Append(end, 0, path[i]);
                    return DT_SUCCESS | DT_PARTIAL_RESULT | (*count >= maxCorners ? DT_BUFFER_TOO_SMALL : 0);
                }
                // A start on the first portal goes on to the next.
                float t;
                if (i == 0 && dtDistancePtSegSqr2D(apex, leftPoint, rightPoint, t) < dtSqr(0.001f)) continue;
            } else {
                dtVcopy(leftPoint, end);
                dtVcopy(rightPoint, end);
            }
            // The right side first, then the left.
            enStep step = narrow(right, left, true, rightPoint, i, toType);
            if (step == enStep::GO_ON) step = narrow(left, right, false, leftPoint, i, toType);
            if (step == enStep::STOP) return status;
        }
    }
    out.Append(end, DT_STRAIGHTPATH_END, 0);
    return DT_SUCCESS | (*count >= maxCorners ? DT_BUFFER_TOO_SMALL : 0);
}

}  // namespace eng::nav_detail
