#include "render/ModelTextures.h"

#include "core/CUtils.h"
#include "core/EngineGlobals.h"
#include "render/GLState.h"
#include "render/TextureFactory.h"

uint32_t ModelTextures::load(const std::string& path) {
    // The utilities' loader keeps no state of its own.
    CUtils loader;
    return (utils ? *utils : loader).loadTexture(path);
}

void ModelTextures::release(uint32_t& texture) {
    if (texture != 0) glDeleteTextures(1, &texture);
    texture = 0;
}

void ModelTextures::release(std::vector<uint32_t>& textures) {
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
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
