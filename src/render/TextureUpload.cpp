/*
 * Makes a new trilinear-filtered, mipmapped 2D texture from a decoded BMP or PCX image and leaves
 * it bound. uploadTexelImage creates the name and sets its parameters; uploadWithMipmaps then
 * sends the pixels tightly packed, putting back the unpack alignment it found.
 */
#include "render/TextureUpload.h"

#include "render/CGraphicsCore.h"
#include "render/TexelImage.h"

void uploadWithMipmaps(GLint internalFormat, int width, int height, GLenum format, const void* pixels) {
    // 4 is OpenGL's initial value, and it stays only if the query writes nothing.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // RGB rows are often not a multiple of 4 bytes. A 3-texel row is 9 bytes, which alignment 4
    // would read as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With non-power-of-two support and generated mipmaps, level 0 keeps the picture's size.
    // Otherwise GLU rescales it to powers of two.
    if (GLEW_ARB_texture_non_power_of_two && glGenerateMipmapEXT) {
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
        glGenerateMipmapEXT(GL_TEXTURE_2D);
    } else {
        gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, width, height, format, GL_UNSIGNED_BYTE, pixels);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

unsigned int uploadTexelImage(const TexelImage& image) {
    // No texels means no texture name: 0 is returned.
    if (image.empty()) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    // This 4 is what uploadWithMipmaps reads and restores, so later uploads see alignment 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (graphicsCore && graphicsCore->isAnisotropicEnabled()) {
        GLfloat maxAnisotropy = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy);
    }
    // components (3) is passed as the internal format, a count that legacy OpenGL accepts; format
    // is GL_RGB.
    uploadWithMipmaps(image.components, image.width, image.height, static_cast<GLenum>(image.format),
                      image.texels.data());
    return id;
}
