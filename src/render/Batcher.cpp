/*
 * Implements the engine's begin/vertex/end drawing over a single process-wide State. Under
 * IMMEDIATE each call is passed straight to OpenGL. Under BUFFERED, vertices between begin and end
 * are collected as Vertex records carrying the current attributes. end then sends them through
 * ClientArrays in draws of at most MAX_DRAW_VERTICES, with quads and outlines drawn as 16-bit
 * indexed triangles and lines. Callers must pair begin with end and call drawQuads only outside a
 * primitive.
 */
#include "render/Batcher.h"

#include <algorithm>
#include <initializer_list>

#include "platform/GL.h"
#include "render/GLState.h"
#include "render/SpriteBatch.h"

namespace {
// Interleaved layout of 12 floats, which is 48 bytes, used as the stride for every client array in
// drawRange.
struct Vertex {
    float position[3];
    float texCoord[2];
    float normal[3];
    float color[4];
};

struct State {
    Batcher::Backend backend = Batcher::IMMEDIATE;
    bool outlines = false;
    Batcher::Primitive primitive = Batcher::TRIANGLES;
    // True between begin and end; buffering requires both this and the BUFFERED backend.
    bool open = false;
    // Current values, as OpenGL's: a vertex takes them as they are.
    float texCoord[2] = {0, 0};
    float normal[3] = {0, 0, 1};
    float color[4] = {1, 1, 1, 1};
    // Which of them this primitive gave (BUFFERED sends only those).
    bool gaveTexCoord = false, gaveNormal = false, gaveColor = false;
    std::vector<Vertex> vertices;
};

// A function-local static gives one shared state for the whole process, built on first use.
State& state() {
    static State s;
    return s;
}

GLenum glPrimitive(Batcher::Primitive p) {
    switch (p) {
    case Batcher::POINTS: return GL_POINTS;
    case Batcher::LINES: return GL_LINES;
    case Batcher::LINE_STRIP: return GL_LINE_STRIP;
    case Batcher::LINE_LOOP: return GL_LINE_LOOP;
    case Batcher::TRIANGLES: return GL_TRIANGLES;
    case Batcher::TRIANGLE_STRIP: return GL_TRIANGLE_STRIP;
    case Batcher::TRIANGLE_FAN: return GL_TRIANGLE_FAN;
    case Batcher::QUADS: return GL_QUADS;
    }
    // Reached only for values outside the enum.
    return GL_TRIANGLES;
}

bool buffering() {
    const State& s = state();
    return s.backend == Batcher::BUFFERED && s.open;
}

bool isPolygon(Batcher::Primitive p) {
    return p == Batcher::TRIANGLES || p == Batcher::TRIANGLE_STRIP || p == Batcher::TRIANGLE_FAN ||
           p == Batcher::QUADS;
}

// Vertices per independent primitive: where a long primitive may be cut
// into several draws; 0 for the connected ones, which may not.
size_t unitSize(Batcher::Primitive p) {
    switch (p) {
    case Batcher::POINTS: return 1;
    case Batcher::LINES: return 2;
    case Batcher::TRIANGLES: return 3;
    case Batcher::QUADS: return 4;
    default: return 0;
    }
}

// Most vertices one draw takes: within what 16-bit indices reach, and what
// the browser's emulation of client arrays copies at once (2 MiB of
// vertices).
const size_t MAX_DRAW_VERTICES = 32768;
// 32768 vertices of 48 bytes each is 1572864 bytes, which fits within 2097152.
static_assert(MAX_DRAW_VERTICES * sizeof(Vertex) <= (size_t(2) << 20), "one draw's vertices fit the copy");

// WebGL 1 (and the emulation of client-side indices) takes 16-bit indices.
void drawElements(GLenum mode, const std::vector<uint16_t>& indices, size_t count) {
    if (count == 0) return;
    glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, indices.data());
}

// Conversion stops at the first index above 0xFFFF, so only the lines before it are drawn.
void drawElements(GLenum mode, const std::vector<uint32_t>& indices) {
    std::vector<uint16_t> shorts;
    shorts.reserve(indices.size());
    for (uint32_t i : indices) {
        if (i > 0xFFFF) break;
        shorts.push_back(static_cast<uint16_t>(i));
    }
    drawElements(mode, shorts, shorts.size());
}

// Every run of quads takes the same indices: made once, for the most
// vertices one draw reaches.
const std::vector<uint16_t>& quadIndices() {
    // 32768 vertices make 8192 quads, which is 49152 indices; the largest index is 32767, so every
    // value fits 16 bits.
    static const std::vector<uint16_t> indices = [] {
        const std::vector<uint32_t> wide = Batcher::quadTriangles(MAX_DRAW_VERTICES);
        return std::vector<uint16_t>(wide.begin(), wide.end());
    }();
    return indices;
}

// One draw of count vertices from first on.
void drawRange(const State& s, size_t first, size_t count) {
    const GLsizei stride = sizeof(Vertex);
    // The pointers start at vertices[first], so index 0 in this draw is vertex first, and the same
    // quad indices serve every chunk.
    const Vertex& v = s.vertices[first];
    glVertexPointer(3, GL_FLOAT, stride, v.position);
    if (s.gaveTexCoord) glTexCoordPointer(2, GL_FLOAT, stride, v.texCoord);
    if (s.gaveNormal) glNormalPointer(GL_FLOAT, stride, v.normal);
    if (s.gaveColor) glColorPointer(4, GL_FLOAT, stride, v.color);
    if (s.outlines && isPolygon(s.primitive)) {
        drawElements(GL_LINES, Batcher::outlineLines(s.primitive, count));
    } else if (s.primitive == Batcher::QUADS) {
        // Each quad takes six indices: 10 vertices give 2 quads and 12 indices, and the trailing 2
        // vertices are dropped.
        drawElements(GL_TRIANGLES, quadIndices(), count / 4 * 6);
    } else {
        glDrawArrays(glPrimitive(s.primitive), 0, static_cast<GLsizei>(count));
    }
}

// Client arrays read from memory only with no array buffer bound: for its
// lifetime no array buffer is bound and the arrays named are enabled.
class ClientArrays {
public:
    ClientArrays(bool texCoords, bool normals, bool colors)
        : texCoords(texCoords), normals(normals), colors(colors) {
        // The current binding is saved here and put back by the destructor.
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &arrayBuffer);
        if (arrayBuffer) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glEnableClientState(GL_VERTEX_ARRAY);
        if (texCoords) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        if (normals) glEnableClientState(GL_NORMAL_ARRAY);
        if (colors) glEnableClientState(GL_COLOR_ARRAY);
    }
    ~ClientArrays() {
        glDisableClientState(GL_VERTEX_ARRAY);
        if (texCoords) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        if (normals) glDisableClientState(GL_NORMAL_ARRAY);
        if (colors) glDisableClientState(GL_COLOR_ARRAY);
        if (arrayBuffer) glBindBufferARB(GL_ARRAY_BUFFER_ARB, static_cast<GLuint>(arrayBuffer));
    }
    // Copying is deleted so that the destructor's disabling and rebinding happen only once.
    ClientArrays(const ClientArrays&) = delete;
    ClientArrays& operator=(const ClientArrays&) = delete;

private:
    bool texCoords, normals, colors;
    GLint arrayBuffer = 0;
};

void drawBuffered(State& s) {
    if (s.vertices.empty()) return;
    {
        ClientArrays arrays(s.gaveTexCoord, s.gaveNormal, s.gaveColor);
        const size_t unit = unitSize(s.primitive);
        const size_t total = s.vertices.size();
        // Chunks hold whole units: for TRIANGLES the step is 32768 / 3 * 3 = 32766, so 70000
        // vertices go out as draws of 32766, 32766 and 2468. Connected primitives take the whole
        // run in one draw.
        const size_t step = unit ? MAX_DRAW_VERTICES / unit * unit : total;
        for (size_t first = 0; first < total; first += step) drawRange(s, first, std::min(step, total - first));
    }
    // Arrays leave OpenGL's current values undefined; put back what
    // immediate mode would have left.
    if (s.gaveTexCoord) glTexCoord2fv(s.texCoord);
    if (s.gaveNormal) glNormal3fv(s.normal);
    if (s.gaveColor) glColor4fv(s.color);
}
}

void Batcher::setBackend(Backend backend) { state().backend = backend; }

Batcher::Backend Batcher::backend() { return state().backend; }

void Batcher::setOutlines(bool on) {
    state().outlines = on;
    // OpenGL's polygon mode is set as well, so immediate-mode polygons are outlined too.
    GLState(GLState::KEEP).polygonMode(on ? GL_LINE : GL_FILL);
}

bool Batcher::outlines() { return state().outlines; }

void Batcher::begin(Primitive primitive) {
    SpriteBatch::flush();
    State& s = state();
    s.primitive = primitive;
    s.open = true;
    // The flags are reset for each primitive; an attribute given before begin is not collected as
    // an array and stays OpenGL's current value, which the vertices then use.
    s.gaveTexCoord = s.gaveNormal = s.gaveColor = false;
    s.vertices.clear();
    if (s.backend == IMMEDIATE) glBegin(glPrimitive(primitive));
}

void Batcher::end() {
    State& s = state();
    if (s.backend == IMMEDIATE) glEnd();
    else drawBuffered(s);
    s.open = false;
}

void Batcher::vertex(float x, float y) { vertex(x, y, 0.0f); }

void Batcher::vertex(float x, float y, float z) {
    State& s = state();
    // This path covers IMMEDIATE and also BUFFERED calls made outside begin/end.
    if (!buffering()) {
#ifdef __EMSCRIPTEN__
        // The browser's immediate mode takes a normal only before each vertex.
        if (s.open && s.gaveNormal) glNormal3fv(s.normal);
#endif
        glVertex3f(x, y, z);
        return;
    }
    // Each vertex takes a copy of the current values, as OpenGL's immediate mode would.
    Vertex v{{x, y, z},
             {s.texCoord[0], s.texCoord[1]},
             {s.normal[0], s.normal[1], s.normal[2]},
             {s.color[0], s.color[1], s.color[2], s.color[3]}};
    s.vertices.push_back(v);
}

void Batcher::vertex3(const float* xyz) { vertex(xyz[0], xyz[1], xyz[2]); }

void Batcher::texCoord(float u, float v) {
    State& s = state();
    s.texCoord[0] = u;
    s.texCoord[1] = v;
    if (buffering()) s.gaveTexCoord = true;
    else glTexCoord2f(u, v);
}

void Batcher::normal(float x, float y, float z) {
    State& s = state();
    s.normal[0] = x;
    s.normal[1] = y;
    s.normal[2] = z;
#ifdef __EMSCRIPTEN__
    // Inside a primitive the normal is only stored; the vertex call (or the buffered arrays) sends
    // it.
    if (s.open) {
        s.gaveNormal = true;
        return;
    }
#endif
    if (buffering()) s.gaveNormal = true;
    else glNormal3f(x, y, z);
}

void Batcher::normal3(const float* xyz) { normal(xyz[0], xyz[1], xyz[2]); }

void Batcher::color(float r, float g, float b, float a) {
    State& s = state();
    s.color[0] = r;
    s.color[1] = g;
    s.color[2] = b;
    s.color[3] = a;
    if (buffering()) s.gaveColor = true;
    else glColor4f(r, g, b, a);
}

void Batcher::colorBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    State& s = state();
    // Dividing by 255 maps 255 to 1.0 and 128 to about 0.502.
    s.color[0] = r / 255.0f;
    s.color[1] = g / 255.0f;
    s.color[2] = b / 255.0f;
    s.color[3] = a / 255.0f;
    if (buffering()) s.gaveColor = true;
    else glColor4ub(r, g, b, a);
}

void Batcher::drawQuads(const TexturedVertex* corners, size_t count) {
    // An incomplete quad is dropped: 10 corners become 8.
    count -= count % 4;
    if (count == 0) return;
    State& s = state();
    {
        ClientArrays arrays(true, false, false);
        const GLsizei stride = sizeof(TexturedVertex);
        // MAX_DRAW_VERTICES is a multiple of 4, so no quad is split between two draws.
        for (size_t first = 0; first < count; first += MAX_DRAW_VERTICES) {
            const size_t n = std::min(MAX_DRAW_VERTICES, count - first);
            glVertexPointer(4, GL_FLOAT, stride, corners[first].position);
            glTexCoordPointer(2, GL_FLOAT, stride, corners[first].texCoord);
            // OpenGL's own quads where there are any, so the picture is
            // immediate mode's; indexed triangles where the batcher buffers.
            if (s.backend == IMMEDIATE) glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(n));
            else drawElements(GL_TRIANGLES, quadIndices(), n / 4 * 6);
        }
    }
    // Array draws leave the current texture coordinate undefined, so the last corner's is set
    // explicitly.
    const float* last = corners[count - 1].texCoord;
    s.texCoord[0] = last[0];
    s.texCoord[1] = last[1];
    glTexCoord2fv(s.texCoord);
}

std::vector<uint32_t> Batcher::quadTriangles(size_t vertices) {
    std::vector<uint32_t> indices;
    const size_t quads = vertices / 4;
    indices.reserve(quads * 6);
    for (size_t q = 0; q < quads; ++q) {
        // Quad q starts at vertex 4q: quad 1 gives 4, 5, 6 and 4, 6, 7.
        const uint32_t b = static_cast<uint32_t>(q * 4);
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(b + i);
    }
    return indices;
}

std::vector<uint32_t> Batcher::outlineLines(Primitive primitive, size_t vertices) {
    std::vector<uint32_t> lines;
    // Each corner is paired with the next, and the last with the first, which closes the polygon.
    auto polygon = [&lines](std::initializer_list<size_t> corners) {
        const size_t* c = corners.begin();
        const size_t n = corners.size();
        for (size_t i = 0; i < n; ++i) {
            lines.push_back(static_cast<uint32_t>(c[i]));
            lines.push_back(static_cast<uint32_t>(c[(i + 1) % n]));
        }
    };
    switch (primitive) {
    case QUADS:
        for (size_t q = 0; q + 4 <= vertices; q += 4) polygon({q, q + 1, q + 2, q + 3});
        break;
    case TRIANGLES:
        for (size_t t = 0; t + 3 <= vertices; t += 3) polygon({t, t + 1, t + 2});
        break;
    case TRIANGLE_STRIP:
        // Every other triangle swaps its first two corners to keep the
        // strip's winding, as OpenGL does.
        for (size_t t = 0; t + 3 <= vertices; ++t) {
            if (t % 2 == 0) polygon({t, t + 1, t + 2});
            else polygon({t + 1, t, t + 2});
        }
        break;
    case TRIANGLE_FAN:
        // Five fan vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        for (size_t t = 1; t + 2 <= vertices; ++t) polygon({0, t, t + 1});
        break;
    default:
        break;
    }
    return lines;
}
