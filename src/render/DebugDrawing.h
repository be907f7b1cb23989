#ifndef MARTEN_DEBUGDRAWING_H
#define MARTEN_DEBUGDRAWING_H

class CVector3;

// Three drawings for finding one's way in a 3D scene, in the current
// modelview. Each disables 2D texturing and leaves it off.
class DebugDrawing {
public:
    // The cube from (-1, -1, -1) to (1, 1, 1) at the position, one colour a
    // face (top green, bottom orange, front red, back yellow, left blue,
    // right violet); the colour is white afterwards.
    static void cube(const CVector3& position);
    // Grey lines in the plane y = 0 around the position, one unit apart from
    // -30 to 30 in x and z.
    static void grid(const CVector3& position);
    // Lines 10 long from the origin: x red, y green, z blue (the colour after).
    static void axes();
};

#endif
