#include "render/TexelImage.h"

#include "core/EngineGlobals.h"
#include "render/CGraphicsCore.h"
#include "render/TextureUpload.h"

DecodedImage TexelImage::toDecodedImage() const {
    DecodedImage image;
    image.error = error;
    if (empty()) return image;
    image.width = width;
    image.height = height;
    image.channels = components;
    image.pixels = texels;
    image.bottomRowFirst = true;
    return image;
}

unsigned int uploadTexelImage(const TexelImage& image) {
    if (image.empty()) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (graphicsCore && graphicsCore->isAnisotropicEnabled()) {
        GLfloat maxAnisotropy = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy);
    }
    uploadWithMipmaps(image.components, image.width, image.height, static_cast<GLenum>(image.format),
                      image.texels.data());
    return id;
}

TexelImage decodeTexelFile(const std::string& path,
                           TexelImage (*decode)(const uint8_t* data, size_t size, const std::string& path)) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes)) {
        TexelImage image;
        image.error = formatMessage("error: couldn't open \"%s\"!\n", path.c_str());
        return image;
    }
    return decode(bytes.data(), bytes.size(), path);
}

TexelImage reportTexelImage(TexelImage image) {
    if (!image.error.empty()) std::fputs(image.error.c_str(), stdout);
    if (!image.warning.empty()) std::fputs(image.warning.c_str(), stdout);
    return image;
}
