#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

struct ConvexPieces {
    // Counter-clockwise convex outlines, each with at most the requested number of corners.
    std::vector<std::vector<Vec2>> pieces;
    // Why the outline could not be used; empty on success.
    std::string problem;
};

// Splits a simple polygon given in either winding into convex pieces: ear clipping into
// triangles, then merging neighbours across shared diagonals while the result stays convex and
// small enough (Hertel-Mehlhorn). Repeated and collinear points are dropped; outlines that cross
// themselves or enclose no area are refused.
ConvexPieces DecomposeIntoConvex(std::span<const Vec2> outline, std::size_t maxCorners);

}  // namespace eng
