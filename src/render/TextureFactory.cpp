#include "render/TextureFactory.h"

#include "image/DecodedImage.h"
#include "render/CGraphicsCore.h"
#include "render/GLState.h"
#include "render/SpriteBatch.h"

namespace {

// Sends tightly packed pixels to the bound 2D texture. With mipmaps, level 0
// keeps the picture's own size where the driver takes any size, so sprites
// and GUI art are drawn pixel for pixel; older drivers get GLU's
// power-of-two rescale.
void upload(GLint internalFormat, int width, int height, GLenum format, const void* pixels, bool mipmaps) {
    // Rows are tightly packed; the caller's alignment comes back after.
    GLState state;
    state.pixelStore(GL_UNPACK_ALIGNMENT, 1);
    if (!mipmaps) {
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    } else if (GLEW_ARB_texture_non_power_of_two && glGenerateMipmapEXT) {
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
        glGenerateMipmapEXT(GL_TEXTURE_2D);
    } else {
        gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, width, height, format, GL_UNSIGNED_BYTE, pixels);
    }
}

}  // namespace

GLuint makeTexture(const DecodedImage& image, const TextureParams& given) {
    TextureParams params = given;
#ifdef __EMSCRIPTEN__
    // WebGL 1 samples a texture whose sides are not powers of two only
    // clamped and without mipmaps; anything else reads as black.
    auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    if (!powerOfTwo(image.width) || !powerOfTwo(image.height)) {
        params.wrapS = params.wrapT = GL_CLAMP_TO_EDGE;
        params.mipmaps = false;
        if (params.minFilter != GL_NEAREST) params.minFilter = GL_LINEAR;
    }
#endif
    // Sprites waiting may show the texture about to be filled.
    SpriteBatch::flush();
    GLState state(GLState::KEEP);
    if (params.unpackAlignment != 0) state.pixelStore(GL_UNPACK_ALIGNMENT, params.unpackAlignment);
    GLuint id = params.name;
    if (id == 0) {
        glGenTextures(1, &id);
        // A new name is bound nowhere, whatever was deleted under it before.
        GLState::textureDeleted(id);
    }
    state.bindTexture2D(id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, params.wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, params.wrapT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, params.minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, params.magFilter);
    if (params.anisotropy && graphicsCore && graphicsCore->isAnisotropicEnabled()) {
        GLfloat maxAnisotropy = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy);
    }
    if (params.envMode != 0) state.textureEnvMode(params.envMode);
    if (!image.empty()) {
        const GLenum format = image.channels == 4 ? GL_RGBA : GL_RGB;
        const GLint internalFormat = params.internalFormat != 0 ? params.internalFormat : static_cast<GLint>(format);
        upload(internalFormat, image.width, image.height, format, image.pixels.data(), params.mipmaps);
    }
    return id;
}

GLuint whiteTexture() {
    static GLuint name = 0;
    // A new window has a new context: the old name means nothing there.
    if (name != 0 && glIsTexture(name)) return name;
    const GLuint bound = GLState::boundTexture2D();
    DecodedImage white;
    white.width = white.height = 1;
    white.channels = 4;
    white.pixels = {255, 255, 255, 255};
    TextureParams params;
    params.minFilter = params.magFilter = GL_NEAREST;
    params.unpackAlignment = 0;
    name = makeTexture(white, params);
    GLState(GLState::KEEP).bindTexture2D(bound);
    return name;
}

void bindNoTexture() {
    const GLuint white = whiteTexture();
    GLState state(GLState::KEEP);
    state.disable(GL_TEXTURE_2D);
    state.bindTexture2D(white);
}

void deleteTexture(GLuint texture) {
    if (texture == 0) return;
    SpriteBatch::flush();
    glDeleteTextures(1, &texture);
    GLState::textureDeleted(texture);
}
