#include "render/ProgramBinding.h"

#include <memory>

#include "render/CShader.h"
#include "render/ProgramUniforms.h"

namespace {
struct Binding {
    GLuint engineProgram = 0;
    bool lighting = false;
    bool textured = false;
    GLuint bound = 0;
    std::unique_ptr<CShader> lightingProgram;
    bool lightingLoaded = false;
};

Binding& binding() {
    static Binding b;
    return b;
}

GLuint lightingProgram() {
    Binding& b = binding();
    if (!b.lightingLoaded) {
        b.lightingLoaded = true;
        b.lightingProgram = std::make_unique<CShader>();
        b.lightingProgram->load("shaders/es/lighting.frag", "shaders/es/lighting.vert");
    }
    return b.lightingProgram->getProgram();
}

// Binds what should run now, and hands it the uniforms it reads.
void refresh() {
    Binding& b = binding();
    const GLuint lit = b.lighting && b.engineProgram == 0 ? lightingProgram() : 0;
    const GLuint wanted = lit ? lit : b.engineProgram;
    if (wanted != b.bound) {
        glUseProgram(wanted);
        b.bound = wanted;
        ProgramUniforms::upload(wanted);
    }
    if (lit) {
        glUniform1i(glGetUniformLocation(lit, "tex"), 0);
        glUniform1f(glGetUniformLocation(lit, "textured"), b.textured ? 1.0f : 0.0f);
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
    b.textured = false;
    b.bound = 0;
    b.lightingProgram.reset();
    b.lightingLoaded = false;
}
