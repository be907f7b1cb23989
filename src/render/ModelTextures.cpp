#include "render/ModelTextures.h"

#include "render/GLState.h"
#include "render/TextureFactory.h"
#include "render/UtilsGraphics.h"

uint32_t ModelTextures::load(const std::string& path) { return UtilsGraphics::instance().loadTexture(path); }

void ModelTextures::release(uint32_t& texture) {
    // Through the loader, so that hot reload forgets the name before
    // OpenGL hands it to another texture.
    if (texture != 0) UtilsGraphics::instance().release(texture);
    texture = 0;
}

void ModelTextures::release(std::vector<uint32_t>& textures) {
    for (uint32_t& texture : textures) release(texture);
    textures.clear();
}

void ModelTextures::bind(uint32_t texture) {
    GLState gl(GLState::KEEP);
    gl.enable(GL_TEXTURE_2D);
    gl.bindTexture2D(texture);
}

void ModelTextures::unbind() { bindNoTexture(); }

void ModelTextures::selectUnit(int unit) {
    GLState(GLState::KEEP).activeTexture(static_cast<GLenum>(GL_TEXTURE0_ARB + unit));
}
