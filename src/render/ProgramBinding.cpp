#include "render/ProgramBinding.h"

#include <algorithm>
#include <memory>
#include <string>

#include "render/CShader.h"
#include "render/PointSprites.h"
#include "render/ProgramUniforms.h"

namespace {
struct Binding {
    GLuint engineProgram = 0;
    bool lighting = false;
    bool sprites = false;
    bool textured = false;
    GLuint bound = 0;
    std::unique_ptr<CShader> lightingProgram;
    std::unique_ptr<CShader> spriteProgram;
};

Binding& binding() {
    static Binding b;
    return b;
}

// Built on first use; one that does not build stays 0 (the emulation's own
// fixed pipeline then draws).
GLuint programOf(std::unique_ptr<CShader>& shader, const char* name) {
    if (!shader) {
        shader = std::make_unique<CShader>();
        const std::string file = std::string("shaders/es/") + name;
        shader->load(file + ".frag", file + ".vert");
    }
    return shader->getProgram();
}

// Binds what should run now, and hands it the uniforms it reads.
void refresh() {
    Binding& b = binding();
    // Point sprites first: the fixed pipeline draws them unlit.
    GLuint standIn = 0;
    if (b.engineProgram == 0 && b.sprites)
        standIn = programOf(b.spriteProgram, "pointSprite");
    else if (b.engineProgram == 0 && b.lighting)
        standIn = programOf(b.lightingProgram, "lighting");
    const GLuint wanted = standIn ? standIn : b.engineProgram;
    if (wanted != b.bound) {
        glUseProgram(wanted);
        b.bound = wanted;
        ProgramUniforms::upload(wanted);
    }
    if (standIn) {
        glUniform1i(glGetUniformLocation(standIn, "tex"), 0);
        glUniform1f(glGetUniformLocation(standIn, "textured"), b.textured ? 1.0f : 0.0f);
    }
    if (standIn && b.sprites) {
        const PointSprites::Parameters& p = PointSprites::parameters();
        glUniform3fv(glGetUniformLocation(standIn, "pointAttenuation"), 1, p.attenuation);
        glUniform2f(glGetUniformLocation(standIn, "pointSizeRange"), p.minSize, std::max(p.minSize, p.maxSize));
        // OpenGL's point size; the engine never changes it.
        glUniform1f(glGetUniformLocation(standIn, "pointSize"), 1.0f);
    }
}
}

void ProgramBinding::useProgram(GLuint program) {
    Binding& b = binding();
    b.engineProgram = program;
    // Bound again even when unchanged: the engine may have set uniforms of
    // its own program meanwhile, and expects it current.
    if (program && program == b.bound) {
        ProgramUniforms::upload(program);
        return;
    }
    refresh();
}

void ProgramBinding::capability(GLenum capability, int unit, bool on) {
    Binding& b = binding();
    if (capability == GL_LIGHTING)
        b.lighting = on;
    else if (capability == GL_POINT_SPRITE_ARB)
        b.sprites = on;
    else if (capability == GL_TEXTURE_2D && unit == 0)
        b.textured = on;
    else
        return;
    refresh();
}

GLuint ProgramBinding::bound() { return binding().bound; }

void ProgramBinding::reset() {
    Binding& b = binding();
    b.engineProgram = 0;
    b.lighting = false;
    b.sprites = false;
    b.textured = false;
    b.bound = 0;
    b.lightingProgram.reset();
    b.spriteProgram.reset();
}
