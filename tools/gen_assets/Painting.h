#ifndef MARTEN_GEN_PAINTING_H
#define MARTEN_GEN_PAINTING_H

#include <cstdint>

#include "Canvas.h"

// Small scene props shared by the landscape, level and Cogclash painters.
// Positions are canvas pixels; base points are where a prop meets the ground.
class Painting {
public:
    static void conifer(Canvas& c, float x, float baseY, float height, Color color);
    static void roundTree(Canvas& c, float x, float baseY, float radius, std::uint32_t seed);
    static void grassBlade(Canvas& c, float x, float baseY, float lean, float length, Color color);
    static void flower(Canvas& c, float x, float y, float radius, Color petal);
    static void rock(Canvas& c, float cx, float cy, float rx, float ry, Color color, std::uint32_t seed);
    static void bush(Canvas& c, float x, float baseY, float radius, std::uint32_t seed);
    // Metal cog with bevel, hub and bolts, lit from the upper left.
    static void gear(Canvas& c, float cx, float cy, float rootRadius, float tipRadius, int teeth, float phase,
                     Color light, Color dark);
    static void crate(Canvas& c, float x, float y, float size);
    static void coin(Canvas& c, float cx, float cy, float radius);
    // Soft drop shadow of an ellipse on the ground.
    static void groundShadow(Canvas& c, float cx, float cy, float rx, float ry, float alpha);
};

#endif
