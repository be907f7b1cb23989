/*
 * Puts static float arrays into ARB buffer objects and draws textured triangle strips from those
 * buffers or from client memory. make returns 0 when the buffer entry points or the data are
 * missing, and drawTexturedStrip treats a 0 name as the sign to read from memory.
 */
#include "render/ArrayBuffer.h"

GLuint ArrayBuffer::make(const std::vector<float>& data) {
    // GLEW leaves these entry points null when the driver lacks the extension, so each one is
    // checked before it is called.
    if (!glGenBuffersARB || !glBindBufferARB || !glBufferDataARB || data.empty()) return 0;
    GLuint buffer = 0;
    glGenBuffersARB(1, &buffer);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(data.size() * sizeof(float)), data.data(),
                    GL_STATIC_DRAW_ARB);
    // Unbinding right after the upload keeps the new buffer from capturing later array pointers.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    return buffer;
}

void ArrayBuffer::release(GLuint& buffer) {
    if (buffer && glDeleteBuffersARB) glDeleteBuffersARB(1, &buffer);
    buffer = 0;
}

void ArrayBuffer::drawTexturedStrip(GLuint positionBuffer, const float* positions, GLuint texCoordBuffer,
                                    const float* texCoords, int count) {
    // Both buffers are needed; if either name is 0, both attributes are read from memory.
    const bool buffers = positionBuffer != 0 && texCoordBuffer != 0;
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (buffers) glBindBufferARB(GL_ARRAY_BUFFER_ARB, texCoordBuffer);
    // With a buffer bound, a null pointer means offset 0 into that buffer.
    glTexCoordPointer(2, GL_FLOAT, 0, buffers ? nullptr : texCoords);
    glEnableClientState(GL_VERTEX_ARRAY);
    if (buffers) glBindBufferARB(GL_ARRAY_BUFFER_ARB, positionBuffer);
    glVertexPointer(3, GL_FLOAT, 0, buffers ? nullptr : positions);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Later client-memory arrays must not read from these buffers.
    if (buffers) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}
