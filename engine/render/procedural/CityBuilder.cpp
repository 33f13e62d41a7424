/*
 * Generates a whole town as one mesh with vertex colours: ground, paved squares, streets,
 * buildings and trees. Plans are 2D, and a plan point (x, y) becomes (x, height, y) in the world.
 * StreetCrossings first finds where other streets cut a street, and AddStreet then leaves
 * pavements and markings out of those gaps. Variation between buildings comes from hashing their
 * seed, so the same description gives the same mesh.
 */
#include "engine/render/procedural/CityBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/procedural/MeshBuilder.h"

namespace eng {

namespace {

// Layers lie a little above each other so the ground, roads and markings never fight for depth.
constexpr float ROAD_Y = 0.02f;
constexpr float MARK_Y = 0.04f;
constexpr float KERB_H = 0.15f;

// Lays a flat strip facing up, widened by halfWidth to both sides of the segment. The two ends
// must differ, since normalising a zero vector gives no usable direction.
void FlatQuad(MeshBuilder& b, const glm::vec2& from, const glm::vec2& to, float halfWidth, float y,
              const glm::vec4& c) {
    const glm::vec2 dir = glm::normalize(to - from);
    const glm::vec2 side = glm::vec2(dir.y, -dir.x) * halfWidth;
    const auto p = [&](glm::vec2 q) { return glm::vec3(q.x, y, q.y); };
    b.AddQuad(p(from - side), p(from + side), p(to + side), p(to - side), {0, 1, 0}, c);
}

// A box along a ground segment, e.g. a kerb.
void StripBox(MeshBuilder& b, const glm::vec2& from, const glm::vec2& to, float halfWidth, float height,
              const glm::vec4& c) {
    // Same precondition as FlatQuad: a segment of zero length has no direction.
    const glm::vec2 dir = glm::normalize(to - from);
    const glm::vec2 side = glm::vec2(dir.y, -dir.x) * halfWidth;
    const auto at = [&](glm::vec2 q, float y) { return glm::vec3(q.x, y, q.y); };
    const glm::vec3 s3{side.x, 0, side.y}, d3{dir.x, 0, dir.y};
    b.AddQuad(at(from - side, height), at(from + side, height), at(to + side, height), at(to - side, height), {0, 1, 0},
              c);
    // The upright faces are a little darker than the top so that the edge reads without any
    // lighting. There is no bottom face, as the box stands on y = 0.
    b.AddQuad(at(from + side, 0), at(to + side, 0), at(to + side, height), at(from + side, height), s3, c * 0.92f);
    b.AddQuad(at(from - side, 0), at(to - side, 0), at(to - side, height), at(from - side, height), -s3, c * 0.92f);
    b.AddQuad(at(from - side, 0), at(from + side, 0), at(from + side, height), at(from - side, height), -d3, c * 0.92f);
    b.AddQuad(at(to - side, 0), at(to + side, 0), at(to + side, height), at(to - side, height), d3, c * 0.92f);
}

// Scrambles a number so that neighbouring seeds give unrelated results; unsigned overflow wraps by
// definition. An input of 0 stays 0.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

void AddGround(MeshData& mesh, const glm::vec2& size, const glm::vec4& colour) {
    MeshBuilder b(mesh);
    // A few large tiles with a slight colour change read as lawns instead of one flat sheet.
    constexpr int TILES = 8;
    const glm::vec2 tile = size / static_cast<float>(TILES);
    for (int i = 0; i < TILES; ++i) {
        for (int j = 0; j < TILES; ++j) {
            // The ground is centred on the origin: with a size of 80, tiles are 10 wide and the
            // first starts at -40.
            const glm::vec2 min = -size * 0.5f + tile * glm::vec2(i, j), max = min + tile;
            // Alternates between 0.96 and 1.0 like a chessboard. Alpha is left out of the shading.
            const float shade = 0.96f + 0.04f * static_cast<float>((i + j) % 2);
            const glm::vec4 c{colour.r * shade, colour.g * shade, colour.b * shade, colour.a};
            b.AddQuad({min.x, 0, min.y}, {max.x, 0, min.y}, {max.x, 0, max.y}, {min.x, 0, max.y}, {0, 1, 0}, c);
        }
    }
}

// Returns the stretches of s taken up by other streets, as (start, end) distances from s.from,
// sorted by start. They may overlap one another and may reach below 0 or past the end of the
// street; AddStreet copes with both.
std::vector<glm::vec2> StreetCrossings(const StreetDesc& s, std::span<const StreetDesc> others) {
    std::vector<glm::vec2> gaps;
    const glm::vec2 d = s.to - s.from;
    const float length = glm::length(d);
    if (length < 0.01f) return gaps;
    for (const StreetDesc& o : others) {
        // Compares addresses, which works because BuildCity passes an element of the same list. An
        // equal copy would drop out below as parallel.
        if (&o == &s) continue;
        const glm::vec2 e = o.to - o.from;
        const float cross = d.x * e.y - d.y * e.x;
        // Divided by both lengths, the cross product is the sine of the angle between the streets,
        // so this limit does not depend on how long they are.
        if (std::fabs(cross) < 1e-6f * length * glm::length(e)) continue;  // parallel
        const glm::vec2 w = o.from - s.from;
        // Solves s.from + t * d = o.from + u * e by crossing both sides with e, which removes u,
        // and then with d, which removes t.
        const float t = (w.x * e.y - w.y * e.x) / cross;  // along s, 0..1
        const float u = (w.x * d.y - w.y * d.x) / cross;  // along o, 0..1
        // A slanting street covers more of this one, hence the division by the sine. With a width
        // of 6 and a pavement of 2, half the band is 5: it takes 5 to each side at a right angle
        // and 10 at 30 degrees.
        const float halfAcross = (o.width * 0.5f + o.pavement) / std::fabs(cross / (length * glm::length(e)));
        // Lets a street that stops at the near edge of this one count as a junction. If s reaches
        // 5 from its middle line and o is 50 long, u may run from -0.1 to 1.1.
        const float reachO = (s.width * 0.5f + s.pavement) / glm::length(e);
        if (u < -reachO || u > 1 + reachO) continue;
        const float at = t * length;
        if (at + halfAcross < 0 || at - halfAcross > length) continue;
        gaps.push_back({at - halfAcross, at + halfAcross});
    }
    // AddStreet walks the gaps once from start to end and relies on this order.
    std::sort(gaps.begin(), gaps.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    return gaps;
}

// Draws the asphalt over the full length and everything else only between the gaps. The gaps must
// be sorted by start, in the form StreetCrossings returns.
void AddStreet(MeshData& mesh, const StreetDesc& s, std::span<const glm::vec2> gaps) {
    const float length = glm::length(s.to - s.from);
    if (length < 0.01f || s.width <= 0) return;
    MeshBuilder b(mesh);
    const glm::vec4 asphalt{0.30f, 0.31f, 0.34f, 1}, pavement{0.80f, 0.79f, 0.76f, 1}, paint{0.97f, 0.97f, 0.95f, 1};
    const glm::vec2 dir = (s.to - s.from) / length;
    const glm::vec2 side{dir.y, -dir.x};
    const auto at = [&](float t) { return s.from + dir * t; };
    FlatQuad(b, s.from, s.to, s.width * 0.5f, ROAD_Y, asphalt);
    // The open stretches between crossings carry pavements and markings.
    std::vector<glm::vec2> open;
    // Start is the end of the last gap so far, and taking the maximum merges overlaps. On a street
    // of 100, the gaps (20, 30) and (25, 40) leave (0, 20) and (40, 100). A gap that starts below
    // 0 opens no stretch and just moves start forward.
    float start = 0;
    for (const glm::vec2& g : gaps) {
        if (g.x > start) open.push_back({start, std::min(g.x, length)});
        start = std::max(start, g.y);
    }
    if (start < length) open.push_back({start, length});
    // Offset is the middle line of a pavement. For a width of 8 and a pavement of 2 it is 5, so
    // the strip runs from 4 to 6 and meets the asphalt edge.
    const float offset = (s.width + s.pavement) * 0.5f, edge = s.width * 0.5f - 0.35f;
    constexpr float DASH = 2.0f, GAP = 2.0f, ZEBRA = 3.0f;
    for (const glm::vec2& o : open) {
        // Slivers between close crossings are dropped; this also keeps very short segments away
        // from the normalising helpers.
        if (o.y - o.x < 0.5f) continue;
        if (s.pavement > 0) {
            StripBox(b, at(o.x) + side * offset, at(o.y) + side * offset, s.pavement * 0.5f, KERB_H, pavement);
            StripBox(b, at(o.x) - side * offset, at(o.y) - side * offset, s.pavement * 0.5f, KERB_H, pavement);
        }
        // Zebra crossings where the stretch meets a crossing street, then dashes and edge lines between.
        const bool zebraStart = o.x > 0, zebraEnd = o.y < length;
        // Each zebra end reserves 3.5 units. The bars fill 0.3 to 3.3 of that, so the lines begin
        // 0.2 behind them.
        const float from = o.x + (zebraStart ? ZEBRA + 0.5f : 0), to = o.y - (zebraEnd ? ZEBRA + 0.5f : 0);
        // Only whole dashes are drawn. A stretch of 0 to 100 without zebras gets dashes at 1 to 3,
        // 5 to 7 and so on up to 97 to 99.
        for (float t = from + GAP * 0.5f; t + DASH < to; t += DASH + GAP)
            FlatQuad(b, at(t), at(t + DASH), 0.09f, MARK_Y, paint);
        // On a short stretch the two reserved ends can pass each other: 6 units with two zebras
        // gives from = 3.5 and to = 2.5, and no edge lines.
        if (to > from) {
            FlatQuad(b, at(from) + side * edge, at(to) + side * edge, 0.07f, MARK_Y, paint);
            FlatQuad(b, at(from) - side * edge, at(to) - side * edge, 0.07f, MARK_Y, paint);
        }
        for (auto [use, t0] : {std::pair{zebraStart, o.x + 0.3f}, std::pair{zebraEnd, o.y - 0.3f - ZEBRA}}) {
            // Both zebras need 7 units together. At exactly 7 they cover 0.3 to 3.3 and 3.7 to
            // 6.7; anything shorter gets none.
            if (!use || o.y - o.x < 2 * ZEBRA + 1) continue;
            // Bars are 0.5 wide and 1 apart. The first centre lies 0.6 inside the road edge, so
            // its outer side lines up with the edge line at 0.35.
            for (float w = -s.width * 0.5f + 0.6f; w < s.width * 0.5f - 0.4f; w += 1.0f) {
                const glm::vec2 c = at(t0) + side * w;
                FlatQuad(b, c, c + dir * ZEBRA, 0.25f, MARK_Y, paint);
            }
        }
    }
}

// Adds walls, windows with sills, a roof with parapet, one rooftop unit and a door in the middle
// of the +z face. One random sequence runs through the windows and then the rooftop unit, so a
// change to the number or order of the windows also changes what stands on the roof.
void AddBuilding(MeshData& mesh, const BuildingDesc& d) {
    MeshBuilder b(mesh);
    const glm::vec3 c{d.centre.x, 0, d.centre.y};
    const float h = std::max(d.height, 1.0f);
    const glm::vec2 half = d.size * 0.5f;
    // Walls darken towards the ground: cheap ambient occlusion where they meet the street.
    const glm::vec4 base = d.wallColour * glm::vec4(0.72f, 0.72f, 0.72f, 1), top = d.wallColour;
    // Writes vertices directly because the colour differs between bottom and top. The index of the
    // first vertex must be read before any are pushed.
    const auto wall = [&](glm::vec3 a, glm::vec3 e, glm::vec3 n) {
        // a → e along the base; four vertices with bottom and top colours.
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        const glm::vec3 up{0, h, 0};
        for (auto [p, col] : {std::pair{a, base}, std::pair{e, base}, std::pair{e + up, top}, std::pair{a + up, top}}) {
            Vertex v;
            v.position = p, v.normal = n, v.colour = col;
            mesh.vertices.push_back(v);
        }
        // Picks the index order that runs counter-clockwise seen from the side n points to,
        // whichever way a and e are given. From p0 to p1 the cross product points to +z while the
        // wall faces -z, so the second order is used.
        const bool outward = glm::dot(glm::cross(e - a, up), n) > 0;
        if (outward)
            mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        else
            mesh.indices.insert(mesh.indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    };
    const glm::vec3 p0 = c + glm::vec3(-half.x, 0, -half.y), p1 = c + glm::vec3(half.x, 0, -half.y),
                    p2 = c + glm::vec3(half.x, 0, half.y), p3 = c + glm::vec3(-half.x, 0, half.y);
    wall(p0, p1, {0, 0, -1});
    wall(p1, p2, {1, 0, 0});
    wall(p2, p3, {0, 0, 1});
    wall(p3, p0, {-1, 0, 0});

    // Window rows: one per storey of 3 units, spaced along each face.
    const glm::vec4 glass{0.30f, 0.45f, 0.62f, 1}, lit{0.95f, 0.88f, 0.55f, 1}, frame = d.wallColour * 0.8f;
    // A height of 10 gives 3 storeys, with windows at 1.6 to 3.2, 4.6 to 6.2 and 7.6 to 9.2. At
    // least one storey is always tried.
    const int floors = std::max(1, static_cast<int>((h - 1.0f) / 3.0f));
    uint32_t rng = Hash(d.seed * 7919u + 17u);
    const auto windows = [&](glm::vec3 origin, glm::vec3 along, float length, glm::vec3 n) {
        // A face 15 long gets 5 windows spaced 3 apart, with centres at 1.5, 4.5 and so on.
        // Dividing the length by the count spreads them evenly with half a space at both corners.
        const int count = std::max(1, static_cast<int>((length - 1.0f) / 2.6f));
        const float spacing = length / static_cast<float>(count);
        for (int f = 0; f < floors; ++f) {
            const float y0 = 1.0f + 3.0f * static_cast<float>(f) + 0.6f, y1 = y0 + 1.6f;
            // Leaves out the forced single storey on buildings lower than 3.6, where the glass
            // would come too close to the roof.
            if (y1 > h - 0.4f) break;
            for (int i = 0; i < count; ++i) {
                // The small step along n keeps the glass in front of the wall so the two do not
                // fight for depth.
                const glm::vec3 mid = origin + along * (spacing * (static_cast<float>(i) + 0.5f)) + n * 0.03f;
                const glm::vec3 w = along * 0.6f;
                // Advances once per window, so about one in seven is lit and the pattern repeats
                // for the same seed and size.
                rng = Hash(rng);
                const glm::vec4 col = (rng % 7 == 0) ? lit : glass;
                b.AddQuad(mid - w + glm::vec3(0, y0, 0), mid + w + glm::vec3(0, y0, 0), mid + w + glm::vec3(0, y1, 0),
                          mid - w + glm::vec3(0, y1, 0), n, col);
                // A sill under each window gives the rows some depth.
                b.AddBox(mid + n * 0.06f + glm::vec3(0, y0 - 0.06f, 0),
                         glm::abs(along) * 1.4f + glm::abs(n) * 0.12f + glm::vec3(0, 0.1f, 0), frame);
            }
        }
    };
    // Walks round the building corner by corner, each face starting where the previous one ended.
    // Two of the directions are negative, which is why the sill size uses absolute values.
    windows(p0, {1, 0, 0}, d.size.x, {0, 0, -1});
    windows(p1, {0, 0, 1}, d.size.y, {1, 0, 0});
    windows(p2, {-1, 0, 0}, d.size.x, {0, 0, 1});
    windows(p3, {0, 0, -1}, d.size.y, {-1, 0, 0});

    // Flat roof with a parapet and a rooftop unit.
    b.AddQuad(p0 + glm::vec3(0, h, 0), p1 + glm::vec3(0, h, 0), p2 + glm::vec3(0, h, 0), p3 + glm::vec3(0, h, 0),
              {0, 1, 0}, d.roofColour);
    const float t = 0.35f, ph = 0.6f;
    const glm::vec4 parapet = d.wallColour * 0.9f;
    b.AddBox(c + glm::vec3(0, h + ph * 0.5f, -half.y + t * 0.5f), {d.size.x, ph, t}, parapet);
    b.AddBox(c + glm::vec3(0, h + ph * 0.5f, half.y - t * 0.5f), {d.size.x, ph, t}, parapet);
    // The side pieces are shortened by both thicknesses so they fit between the front and back
    // pieces without overlapping at the corners.
    b.AddBox(c + glm::vec3(-half.x + t * 0.5f, h + ph * 0.5f, 0), {t, ph, d.size.y - 2 * t}, parapet);
    b.AddBox(c + glm::vec3(half.x - t * 0.5f, h + ph * 0.5f, 0), {t, ph, d.size.y - 2 * t}, parapet);
    rng = Hash(rng);
    // Takes two separate pairs of decimal digits from one number and keeps the unit within a fifth
    // of the building's size from the centre. For rng = 1234567 the pairs are 67 and 45, which on
    // a 20 by 20 roof gives x = 1.36 and z = -0.4.
    const glm::vec3 unit{(static_cast<float>(rng % 100) / 100.0f - 0.5f) * d.size.x * 0.4f, 0,
                         (static_cast<float>((rng / 100) % 100) / 100.0f - 0.5f) * d.size.y * 0.4f};
    if (rng % 3 == 0)
        b.AddCylinder(c + unit + glm::vec3(0, h, 0), 1.0f, 1.0f, 1.8f, 8, {0.6f, 0.45f, 0.35f, 1});
    else
        b.AddBox(c + unit + glm::vec3(0, h + 0.6f, 0), {2.2f, 1.2f, 1.6f}, {0.78f, 0.78f, 0.8f, 1});
    // Door at the front.
    b.AddQuad(p2 + glm::vec3(-half.x - 0.8f, 0, 0.03f), p2 + glm::vec3(-half.x + 0.8f, 0, 0.03f),
              p2 + glm::vec3(-half.x + 0.8f, 2.2f, 0.03f), p2 + glm::vec3(-half.x - 0.8f, 2.2f, 0.03f), {0, 0, 1},
              {0.35f, 0.22f, 0.15f, 1});
}

void AddSquare(MeshData& mesh, const SquareDesc& s) {
    MeshBuilder b(mesh);
    constexpr float TILE = 2.0f;
    // Tiles are stretched to fill the square exactly: a side of 15 gets 7 tiles of about 2.14. A
    // side shorter than one tile still gets one.
    const int nx = std::max(1, static_cast<int>(s.size.x / TILE)), nz = std::max(1, static_cast<int>(s.size.y / TILE));
    const glm::vec2 step{s.size.x / static_cast<float>(nx), s.size.y / static_cast<float>(nz)};
    const glm::vec2 min = s.centre - s.size * 0.5f;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < nz; ++j) {
            const glm::vec2 a = min + step * glm::vec2(i, j), e = a + step;
            b.AddQuad({a.x, ROAD_Y, a.y}, {e.x, ROAD_Y, a.y}, {e.x, ROAD_Y, e.y}, {a.x, ROAD_Y, e.y}, {0, 1, 0},
                      (i + j) % 2 ? s.tileA : s.tileB);
        }
    }
    if (s.fountain) {
        const glm::vec3 c{s.centre.x, 0, s.centre.y};
        // Scales with the shorter side so the basin fits a narrow square: 20 by 30 gives a radius
        // of 3.
        const float r = std::min(s.size.x, s.size.y) * 0.15f;
        b.AddCylinder(c, r, r, 0.6f, 16, {0.82f, 0.80f, 0.78f, 1});
        // Lies 0.02 above the basin's top so that the water is not hidden by it, and is narrower
        // so that a stone rim remains.
        b.AddDisc(c + glm::vec3(0, 0.62f, 0), r * 0.88f, 16, {0.45f, 0.75f, 0.95f, 1}, {0.30f, 0.60f, 0.88f, 1});
        b.AddCylinder(c + glm::vec3(0, 0.6f, 0), r * 0.15f, r * 0.1f, 1.4f, 8, {0.82f, 0.80f, 0.78f, 1});
    }
}

// The parts overlap in height so that no gap shows: at scale 1 the trunk reaches 1.6, the lower
// cone spans 1.3 to 3.7 and the upper one 2.5 to 4.4.
void AddTree(MeshData& mesh, const glm::vec2& at, float scale) {
    MeshBuilder b(mesh);
    const glm::vec3 base{at.x, 0, at.y};
    b.AddCylinder(base, 0.25f * scale, 0.2f * scale, 1.6f * scale, 6, {0.45f, 0.3f, 0.18f, 1});
    b.AddCylinder(base + glm::vec3(0, 1.3f * scale, 0), 1.5f * scale, 0.0f, 2.4f * scale, 7, {0.25f, 0.6f, 0.25f, 1});
    b.AddCylinder(base + glm::vec3(0, 2.5f * scale, 0), 1.1f * scale, 0.0f, 1.9f * scale, 7, {0.3f, 0.68f, 0.3f, 1});
}

MeshData BuildCity(const CityDesc& city) {
    MeshData mesh;
    AddGround(mesh, city.groundSize, city.groundColour);
    for (const SquareDesc& s : city.squares) AddSquare(mesh, s);
    // Each street is tested against the whole list, so the cost grows with the square of the
    // number of streets. The temporary gap list lives until the call ends, long enough for the
    // span that views it.
    for (const StreetDesc& s : city.streets) AddStreet(mesh, s, StreetCrossings(s, city.streets));
    for (const BuildingDesc& d : city.buildings) AddBuilding(mesh, d);
    for (const glm::vec2& t : city.trees) AddTree(mesh, t);
    return mesh;
}

}  // namespace eng
