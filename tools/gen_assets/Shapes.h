#ifndef MARTEN_GEN_SHAPES_H
#define MARTEN_GEN_SHAPES_H

#include <vector>

#include "Canvas.h"
#include "MathUtil.h"

// Signed distance functions (negative inside) for the shapes the painters
// use; Canvas::fillShape turns them into anti-aliased coverage.
namespace shapes {

float roundRect(float px, float py, Box box, float radius);
float circle(float px, float py, float cx, float cy, float r);
float ellipse(float px, float py, float cx, float cy, float rx, float ry);
// Distance to a line segment (unsigned); subtract a radius for a capsule.
float segment(float px, float py, float ax, float ay, float bx, float by);
// Exact signed distance to a simple polygon.
float polygon(float px, float py, const std::vector<Vec2>& points);
// Cog wheel: teeth between rootRadius and tipRadius, a hub hole of holeRadius.
float gear(float px, float py, float cx, float cy, float rootRadius, float tipRadius, int teeth,
           float phase, float holeRadius);

Box boundsOf(const std::vector<Vec2>& points);
Box around(float cx, float cy, float r);

} // namespace shapes

#endif
