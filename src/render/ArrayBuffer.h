#ifndef MARTEN_ARRAYBUFFER_H
#define MARTEN_ARRAYBUFFER_H

#include <vector>

#include <GL/glew.h>

// Static vertex data in GPU buffers (ARB vertex buffer objects), with the
// data read from memory instead where the driver has none.
class ArrayBuffer {
public:
    // A buffer holding the floats, or 0 without buffer objects or data.
    static GLuint make(const std::vector<float>& data);
    // Deletes the buffer (if any) and sets the name to 0.
    static void release(GLuint& buffer);
    // A textured triangle strip of `count` vertices: positions (three floats
    // each) and texture coordinates (two each), each from its buffer, or
    // from memory when either buffer is 0.
    static void drawTexturedStrip(GLuint positionBuffer, const float* positions, GLuint texCoordBuffer,
                                  const float* texCoords, int count);
};

#endif
