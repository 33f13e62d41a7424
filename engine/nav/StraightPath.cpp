#include "engine/nav/StraightPath.h"

#include <DetourCommon.h>

namespace eng {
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

// The flags of a corner the funnel turns at, on the way into polygon `ref` of type `type`.
unsigned char TurnFlags(dtPolyRef ref, unsigned char type) {
    if (!ref) return DT_STRAIGHTPATH_END;
    return type == DT_POLYTYPE_OFFMESH_CONNECTION ? DT_STRAIGHTPATH_OFFMESH_CONNECTION : 0;
}

}  // namespace

dtStatus FindStraightPath(const PolyLinkTable& links, const PolyLocator& locator, const float* startPos,
                          const float* endPos, const dtPolyRef* path, int pathSize, float* corners,
                          unsigned char* flags, dtPolyRef* refs, int* count, int maxCorners) {
    *count = 0;
    if (!dtVisfinite(startPos) || !dtVisfinite(endPos) || pathSize <= 0 || !path[0] || maxCorners <= 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    float start[3];
    float end[3];
    if (!locator.ClosestPointOnBoundary(path[0], startPos, start) ||
        !locator.ClosestPointOnBoundary(path[pathSize - 1], endPos, end))
        return DT_FAILURE | DT_INVALID_PARAM;
    const Corners out{corners, flags, refs, count, maxCorners};
    dtStatus status = out.Append(start, DT_STRAIGHTPATH_START, path[0]);
    if (status != DT_IN_PROGRESS) return status;

    if (pathSize > 1) {
        float apex[3];
        float portalLeft[3];
        float portalRight[3];
        dtVcopy(apex, start);
        dtVcopy(portalLeft, apex);
        dtVcopy(portalRight, apex);
        int apexIndex = 0;
        int leftIndex = 0;
        int rightIndex = 0;
        unsigned char leftType = 0;
        unsigned char rightType = 0;
        dtPolyRef leftRef = path[0];
        dtPolyRef rightRef = path[0];

        for (int i = 0; i < pathSize; ++i) {
            float left[3];
            float right[3];
            unsigned char toType = DT_POLYTYPE_GROUND;
            if (i + 1 < pathSize) {
                if (!links.FindPortal(path[i], path[i + 1], left, right, toType)) {
                    // The next polygon is gone: the path ends on this one.
                    if (!locator.ClosestPointOnBoundary(path[i], endPos, end)) return DT_FAILURE | DT_INVALID_PARAM;
                    out.Append(end, 0, path[i]);
                    return DT_SUCCESS | DT_PARTIAL_RESULT | (*count >= maxCorners ? DT_BUFFER_TOO_SMALL : 0);
                }
                // A start on the first portal goes on to the next.
                float t;
                if (i == 0 && dtDistancePtSegSqr2D(apex, left, right, t) < dtSqr(0.001f)) continue;
            } else {
                dtVcopy(left, end);
                dtVcopy(right, end);
            }

            // The right side of the funnel.
            if (dtTriArea2D(apex, portalRight, right) <= 0.0f) {
                if (dtVequal(apex, portalRight) || dtTriArea2D(apex, portalLeft, right) > 0.0f) {
                    dtVcopy(portalRight, right);
                    rightRef = i + 1 < pathSize ? path[i + 1] : 0;
                    rightType = toType;
                    rightIndex = i;
                } else {
                    // The right side crosses the left: the left corner is the next apex.
                    dtVcopy(apex, portalLeft);
                    apexIndex = leftIndex;
                    status = out.Append(apex, TurnFlags(leftRef, leftType), leftRef);
                    if (status != DT_IN_PROGRESS) return status;
                    dtVcopy(portalLeft, apex);
                    dtVcopy(portalRight, apex);
                    leftIndex = apexIndex;
                    rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
            // The left side.
            if (dtTriArea2D(apex, portalLeft, left) >= 0.0f) {
                if (dtVequal(apex, portalLeft) || dtTriArea2D(apex, portalRight, left) < 0.0f) {
                    dtVcopy(portalLeft, left);
                    leftRef = i + 1 < pathSize ? path[i + 1] : 0;
                    leftType = toType;
                    leftIndex = i;
                } else {
                    dtVcopy(apex, portalRight);
                    apexIndex = rightIndex;
                    status = out.Append(apex, TurnFlags(rightRef, rightType), rightRef);
                    if (status != DT_IN_PROGRESS) return status;
                    dtVcopy(portalLeft, apex);
                    dtVcopy(portalRight, apex);
                    leftIndex = apexIndex;
                    rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }
    out.Append(end, DT_STRAIGHTPATH_END, 0);
    return DT_SUCCESS | (*count >= maxCorners ? DT_BUFFER_TOO_SMALL : 0);
}

}  // namespace eng
