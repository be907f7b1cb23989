#include "render/Batcher.h"

#include "platform/GL.h"

namespace {
struct Vertex {
    float position[3];
    float texCoord[2];
    float normal[3];
    float color[4];
};

struct State {
    Batcher::Backend backend = Batcher::IMMEDIATE;
    Batcher::Primitive primitive = Batcher::TRIANGLES;
    bool open = false;
    // Current values, as OpenGL's: a vertex takes them as they are.
    float texCoord[2] = {0, 0};
    float normal[3] = {0, 0, 1};
    float color[4] = {1, 1, 1, 1};
    // Which of them this primitive gave (BUFFERED sends only those).
    bool gaveTexCoord = false, gaveNormal = false, gaveColor = false;
    std::vector<Vertex> vertices;
};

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
    return GL_TRIANGLES;
}

bool buffering() {
    const State& s = state();
    return s.backend == Batcher::BUFFERED && s.open;
}

void drawBuffered(State& s) {
    if (s.vertices.empty()) return;
    // Client arrays read from memory only with no array buffer bound.
    GLint arrayBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &arrayBuffer);
    if (arrayBuffer) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    const GLsizei stride = sizeof(Vertex);
    const Vertex& first = s.vertices.front();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, first.position);
    if (s.gaveTexCoord) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, first.texCoord);
    }
    if (s.gaveNormal) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, first.normal);
    }
    if (s.gaveColor) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, stride, first.color);
    }
    if (s.primitive == Batcher::QUADS) {
        const std::vector<uint32_t> indices = Batcher::quadTriangles(s.vertices.size());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
    } else {
        glDrawArrays(glPrimitive(s.primitive), 0, static_cast<GLsizei>(s.vertices.size()));
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    if (s.gaveTexCoord) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (s.gaveNormal) glDisableClientState(GL_NORMAL_ARRAY);
    if (s.gaveColor) glDisableClientState(GL_COLOR_ARRAY);
    if (arrayBuffer) glBindBufferARB(GL_ARRAY_BUFFER_ARB, static_cast<GLuint>(arrayBuffer));
    // Arrays leave OpenGL's current values undefined; put back what
    // immediate mode would have left.
    if (s.gaveTexCoord) glTexCoord2fv(s.texCoord);
    if (s.gaveNormal) glNormal3fv(s.normal);
    if (s.gaveColor) glColor4fv(s.color);
}
}

void Batcher::setBackend(Backend backend) { state().backend = backend; }

Batcher::Backend Batcher::backend() { return state().backend; }

void Batcher::begin(Primitive primitive) {
    State& s = state();
    s.primitive = primitive;
    s.open = true;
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
    if (!buffering()) {
#ifdef __EMSCRIPTEN__
        // The browser's immediate mode takes a normal only before each vertex.
        if (s.open && s.gaveNormal) glNormal3fv(s.normal);
#endif
        glVertex3f(x, y, z);
        return;
    }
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
    s.color[0] = r / 255.0f;
    s.color[1] = g / 255.0f;
    s.color[2] = b / 255.0f;
    s.color[3] = a / 255.0f;
    if (buffering()) s.gaveColor = true;
    else glColor4ub(r, g, b, a);
}

std::vector<uint32_t> Batcher::quadTriangles(size_t vertices) {
    std::vector<uint32_t> indices;
    const size_t quads = vertices / 4;
    indices.reserve(quads * 6);
    for (size_t q = 0; q < quads; ++q) {
        const uint32_t b = static_cast<uint32_t>(q * 4);
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(b + i);
    }
    return indices;
}
