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
/// - BUFFERED (the browser build's 2D windows) gathers a primitive's vertices
///   and draws them with array calls at end(), quads turned into indexed
///   triangles and outlined polygons into lines: the path of a backend
///   without immediate mode, quads or polygon modes (OpenGL ES 2, WebGL).
///   Indices are 16-bit, as WebGL 1 takes them, and a draw takes at most
///   32768 vertices: a longer primitive goes out in several calls, whole
///   quads, triangles, lines or points to each (strips, fans and loops
///   always in one: an outlined strip or fan shows its first 65536
///   vertices only).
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

    /// Whether polygons (triangles, strips, fans, quads) are drawn as their
    /// outlines, as OpenGL's glPolygonMode(GL_LINE), or filled (the default
    /// and a new context's). Sets OpenGL's polygon mode for every drawing;
    /// BUFFERED draws the batcher's own polygons as the lines of their
    /// edges, so the outline shows where there is no polygon mode.
    ///@{
    static void setOutlines(bool on);
    static bool outlines();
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

    /// A corner of a textured quad given whole: position (x, y, z, w) and
    /// texture coordinate (u, v).
    struct TexturedVertex {
        float position[4];  ///< x, y, z, w
        float texCoord[2];  ///< u, v
    };
    /// Draws `count` corners of textured quads (four per quad, in the quad's
    /// own order; a trailing incomplete quad is dropped) in as few calls as
    /// the backend allows, under the current state, as that many QUADS
    /// vertices between begin() and end() would draw them; the current
    /// texture coordinate ends as the last corner's. Not between begin() and
    /// end().
    static void drawQuads(const TexturedVertex* corners, size_t count);

    /// The triangles that draw `vertices` quad vertices (four per quad, in
    /// the quad's own order): two per quad, (0, 1, 2) and (0, 2, 3), which
    /// keep the quad's winding and split it along the diagonal OpenGL's own
    /// quads use, so colours and texture coordinates interpolate alike
    /// (flat shading, which the engine does not use, would differ). A
    /// trailing incomplete quad is dropped, as OpenGL drops it.
    static std::vector<uint32_t> quadTriangles(size_t vertices);
    /// The lines (pairs of indices) that outline the polygons `vertices`
    /// vertices of `primitive` make, each polygon's edges in its own order
    /// and closed back to its first vertex, as OpenGL's polygon mode
    /// GL_LINE draws them: a quad's four sides without its diagonal, every
    /// triangle of a strip or fan on its own (shared edges twice). Empty for
    /// points and lines, which have no outline, and for too few vertices.
    static std::vector<uint32_t> outlineLines(Primitive primitive, size_t vertices);
};

#endif
