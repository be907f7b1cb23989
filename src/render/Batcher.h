#ifndef MARTEN_BATCHER_H
#define MARTEN_BATCHER_H

#include <cstddef>
#include <cstdint>
#include <vector>

/// The engine's immediate-mode drawing: begin a primitive, give its vertices
/// with their texture coordinates, normals and colours, end it. Every
/// drawing of points, lines, triangles and quads goes through here, never
/// through OpenGL's glBegin/glEnd directly.
///
/// Two ways to reach the driver:
/// - IMMEDIATE (the desktop default) issues OpenGL's immediate-mode calls
///   one for one, so pictures are exactly those of glBegin/glEnd;
/// - BUFFERED gathers a primitive's vertices and draws them with one array
///   call at end(), quads turned into indexed triangles: the path of a
///   backend without immediate mode or quads (OpenGL ES 2, WebGL).
///
/// As in OpenGL, the texture coordinate, normal and colour are current
/// values: a vertex takes the ones last given, also from before begin(), and
/// after end() they stay what the primitive left.
class Batcher {
public:
    /// What a run of vertices between begin() and end() makes.
    enum Primitive { POINTS, LINES, LINE_STRIP, LINE_LOOP, TRIANGLES, TRIANGLE_STRIP, TRIANGLE_FAN, QUADS };
    /// How primitives reach the driver (see the class comment).
    enum Backend { IMMEDIATE, BUFFERED };

    /// Chooses how the following primitives are drawn (IMMEDIATE at start),
    /// and the choice in force.
    ///@{
    static void setBackend(Backend backend);
    static Backend backend();
    ///@}

    /// Starts a primitive; begin/end pairs do not nest.
    static void begin(Primitive primitive);
    /// Draws what was given since begin().
    static void end();

    /// One vertex of the open primitive, with the current texture
    /// coordinate, normal and colour; z is 0 in the two-float form.
    ///@{
    static void vertex(float x, float y);
    static void vertex(float x, float y, float z);
    ///@}
    /// Three floats: x, y, z.
    static void vertex3(const float* xyz);
    /// The current texture coordinate (u, v), 0 to 1 across the texture.
    static void texCoord(float u, float v);
    /// The current normal (x, y, z), normally of length 1.
    static void normal(float x, float y, float z);
    /// Three floats: x, y, z.
    static void normal3(const float* xyz);
    /// Components from 0 to 1.
    static void color(float r, float g, float b, float a = 1.0f);
    /// Components from 0 to 255.
    static void colorBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    /// The triangles that draw `vertices` quad vertices (four per quad, in
    /// the quad's own order): two per quad, (0, 1, 2) and (0, 2, 3), which
    /// keep the quad's winding and split it along the diagonal OpenGL's own
    /// quads use, so colours and texture coordinates interpolate alike
    /// (flat shading, which the engine does not use, would differ). A
    /// trailing incomplete quad is dropped, as OpenGL drops it.
    static std::vector<uint32_t> quadTriangles(size_t vertices);
};

#endif
