/*
 * Cuts triangles against a rectangle one edge at a time, each pass feeding its polygon to the
 * next, then splits the result into triangles again. Crosses is the cheap test for whether cutting
 * is called for; its limits are wider than the rectangle, whereas Clip cuts to the rectangle
 * itself.
 */
#include "engine/render/TriangleClipper.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

using Polygon = std::vector<SDL_Vertex>;

Uint8 Mix(Uint8 a, Uint8 b, float t) {
    // Rounds to nearest instead of truncating: 10 to 20 at t = 0.25 is 12.5, stored as 13. With t
    // within 0..1 the result stays in byte range.
    return static_cast<Uint8>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex v;
    v.position = {a.position.x + (b.position.x - a.position.x) * t,
                  a.position.y + (b.position.y - a.position.y) * t};
    v.color = {Mix(a.color.r, b.color.r, t), Mix(a.color.g, b.color.g, t),
               Mix(a.color.b, b.color.b, t), Mix(a.color.a, b.color.a, t)};
    v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                   a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
    return v;
}

// One edge of the clip rectangle: keeps what lies on the side where `Distance` is not negative.
struct Edge {
    bool vertical;  // a limit on x rather than y
    float limit;
    float sign;  // +1 keeps values above the limit, -1 below
    float Distance(const SDL_Vertex& v) const {
        return sign * ((vertical ? v.position.x : v.position.y) - limit);
    }
};

// Walks the closed outline, keeping corners on the inner side and adding a new one wherever a side
// changes from inside to outside or back. `out` is cleared first, so it must not be the same
// polygon as `in`.
void CutBy(const Edge& edge, const Polygon& in, Polygon& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % in.size()];
        float da = edge.Distance(a);
        float db = edge.Distance(b);
        if (da >= 0.0f) {
            out.push_back(a);
        }
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // With da = 3 and db = -1, t is 3 / 4 = 0.75 of the way from a to b. Exactly one
            // distance is negative here, so the divisor cannot be zero.
            out.push_back(Between(a, b, da / (da - db)));
        }
    }
}

}  // namespace

bool TriangleClipper::Crosses(const std::array<SDL_Vertex, 3>& triangle, const SDL_Rect& clip) {
    // A clip 100 pixels wide allows 100 pixels of overhang on each side; one 20 wide gets the 32
    // pixel minimum.
    const float slackX = std::max(kMinSlackPixels, kSlackShare * static_cast<float>(clip.w));
    const float slackY = std::max(kMinSlackPixels, kSlackShare * static_cast<float>(clip.h));
    const float left = static_cast<float>(clip.x) - slackX;
    const float top = static_cast<float>(clip.y) - slackY;
    const float right = static_cast<float>(clip.x + clip.w) + slackX;
    const float bottom = static_cast<float>(clip.y + clip.h) + slackY;
    for (const SDL_Vertex& v : triangle) {
        if (v.position.x < left || v.position.x > right || v.position.y < top ||
            v.position.y > bottom) {
            return true;
        }
    }
    return false;
}

void TriangleClipper::Clip(const std::array<SDL_Vertex, 3>& triangle, const SDL_Rect& clip,
                           std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const std::array<Edge, 4> edges{{
        {true, static_cast<float>(clip.x), 1.0f},
        {true, static_cast<float>(clip.x + clip.w), -1.0f},
        {false, static_cast<float>(clip.y), 1.0f},
        {false, static_cast<float>(clip.y + clip.h), -1.0f},
    }};
    Polygon polygon(triangle.begin(), triangle.end());
    Polygon cut;
    polygon.reserve(kMaxCorners);
    cut.reserve(kMaxCorners);
    for (const Edge& edge : edges) {
        CutBy(edge, polygon, cut);
        polygon.swap(cut);
        // Fewer than three corners enclose no area. Leaving before the appends keeps both output
        // lists untouched.
        if (polygon.size() < 3) {
            return;
        }
    }
    // Taken before the insert, so the new indices point past vertices already in the list.
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    // The polygon stays convex, so a fan from its first corner covers it: five corners give
    // (0,1,2), (0,2,3) and (0,3,4), each offset by `first`.
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        indices.push_back(first);
        indices.push_back(first + i);
        indices.push_back(first + i + 1);
    }
}

}  // namespace eng
