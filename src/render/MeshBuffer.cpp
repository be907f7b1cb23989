/*
 * Keeps one mesh's position, normal and texture coordinate arrays, indexed by Attribute, either in
 * buffer objects or in memory copies when the driver has none. make() frees everything and then
 * uploads, while update() uploads into the names already made. Each array is kept only when its
 * length matches the vertex count. draw() points the client arrays at each buffer (or copy) in
 * turn, issues one glDrawArrays and then disables the arrays and unbinds the buffer.
 */
#include "render/MeshBuffer.h"

#include <utility>

#include "platform/GL.h"
#include "platform/SDL.h"
#include "render/GLState.h"
#include "render/SpriteBatch.h"

namespace {

// Floats per vertex in Attribute order: 12 position floats give 4 vertices, so normals must be 12
// floats and texture coordinates 8.
const int kComponents[3] = {3, 3, 2};   // per vertex: positions, normals, texture coordinates

// Names only mean something while the window's context exists.
bool contextAlive() { return SDL_GetVideoSurface() != nullptr && glDeleteBuffersARB; }

}  // namespace

MeshBuffer::~MeshBuffer() { release(); }

MeshBuffer::MeshBuffer(MeshBuffer&& other) noexcept { *this = std::move(other); }

MeshBuffer& MeshBuffer::operator=(MeshBuffer&& other) noexcept {
    if (this == &other) return *this;
    // Frees this mesh's own names first so they are not lost when the other's are taken over.
    release();
    for (int a = 0; a < 3; ++a) {
        arrays[a] = std::move(other.arrays[a]);
        // Empties the source so its destructor's release() deletes none of the names now held
        // here.
        other.arrays[a] = Array();
    }
    vertices = other.vertices;
    other.vertices = 0;
    return *this;
}

bool MeshBuffer::available() {
#ifdef __EMSCRIPTEN__
    // The browser's GL emulation reads every array of a draw from the one
    // buffer bound last: arrays kept in memory, which it packs itself.
    return false;
#else
    return glGenBuffersARB && glBindBufferARB && glBufferDataARB && glDeleteBuffersARB;
#endif
}

bool MeshBuffer::make(const std::vector<float>& positions, const std::vector<float>& normals,
                      const std::vector<float>& texCoords) {
    release();
    return upload(positions, normals, texCoords);
}

bool MeshBuffer::update(const std::vector<float>& positions, const std::vector<float>& normals,
                        const std::vector<float>& texCoords) {
    return upload(positions, normals, texCoords);
}

bool MeshBuffer::upload(const std::vector<float>& positions, const std::vector<float>& normals,
                        const std::vector<float>& texCoords) {
    // Integer division, so 12 floats give 4 vertices and an empty positions array gives 0.
    vertices = positions.size() / 3;
    const std::vector<float>* data[3] = {&positions, &normals, &texCoords};
    for (int a = 0; a < 3; ++a) {
        const size_t expected = vertices * static_cast<size_t>(kComponents[a]);
        upload(arrays[a], *data[a], vertices > 0 && data[a]->size() == expected);
    }
    // Leaves no array buffer bound, so later client-memory arrays do not read from the last buffer
    // filled.
    if (available()) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    return vertices > 0;
}

void MeshBuffer::upload(Array& array, const std::vector<float>& data, bool wanted) {
    array.held = wanted;
    // Swapping with an empty vector frees the old copy's memory, not just its contents.
    std::vector<float>().swap(array.copy);
    if (!wanted) {
        // An array that is left out loses its name too, so name() reports 0 for it.
        if (array.name != 0 && contextAlive()) glDeleteBuffersARB(1, &array.name);
        array.name = 0;
        return;
    }
    if (!available()) {
        array.copy = data;
        return;
    }
    // An existing name is reused, which is how update() keeps its names; glBufferData resizes the
    // store to the new length.
    if (array.name == 0) glGenBuffersARB(1, &array.name);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, array.name);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(data.size() * sizeof(float)), data.data(),
                    GL_STATIC_DRAW_ARB);
}

void MeshBuffer::draw(Primitive primitive, bool withNormals, bool withTexCoords) const {
    if (vertices == 0 || !arrays[POSITIONS].held) return;
    // Sprites queued earlier are drawn first, so they keep their place before this mesh.
    SpriteBatch::flush();
    const bool normals = withNormals && arrays[NORMALS].held;
    const bool texCoords = withTexCoords && arrays[TEXCOORDS].held;
    const bool buffers = available();
    // The array's start: an offset into its buffer object, or its copy in memory.
    const auto source = [buffers](const Array& array) -> const void* {
        if (!buffers) return array.copy.data();
        // Each pointer call takes the buffer bound at that moment, so the bind must come right
        // before it; the null pointer is offset 0 into that buffer.
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, array.name);
        return nullptr;
    };
    // Texture coordinates go to client unit 0, whichever unit was selected before.
    if (glClientActiveTextureARB) GLState(GLState::KEEP).clientActiveTexture(GL_TEXTURE0_ARB);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, source(arrays[POSITIONS]));
    if (normals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, source(arrays[NORMALS]));
    }
    if (texCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, source(arrays[TEXCOORDS]));
    }
    glDrawArrays(primitive == TRIANGLE_STRIP ? GL_TRIANGLE_STRIP : GL_TRIANGLES, 0, static_cast<GLsizei>(vertices));
    if (texCoords) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (normals) glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Later client-memory arrays must not read from this mesh's buffers.
    if (buffers) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

void MeshBuffer::release() {
    const bool alive = contextAlive();
    for (Array& array : arrays) {
        if (array.name != 0 && alive) glDeleteBuffersARB(1, &array.name);
        // The names are forgotten even when no context is alive to delete them.
        array = Array();
    }
    vertices = 0;
}

bool MeshBuffer::has(Attribute attribute) const { return arrays[attribute].held; }

uint32_t MeshBuffer::name(Attribute attribute) const { return arrays[attribute].name; }
