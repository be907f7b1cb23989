/*
 * Sends light 0, the scene's ambient light and unit 1's texture matrix to ES 2 programs as
 * uniforms. upload() first draws any waiting sprites, then takes the program's uniform locations
 * from a cache keyed by program name and filled on first use, builds the values through current()
 * and build(), and sets each uniform. lightChanged() uploads again to the program ProgramBinding
 * reports, in the browser build only. forget() drops a deleted program's entry, so a later program
 * given the same name looks its locations up afresh instead of reusing stale ones.
 */
#include "render/ProgramUniforms.h"

#include <unordered_map>

#include "platform/GL.h"
#include "render/ProgramBinding.h"
#include "render/MatrixStack.h"
#include "render/SpriteBatch.h"

namespace {
// A program's uniform locations, looked up once: a lookup by name is a
// string call into the browser.
struct Locations {
    GLint position, ambient, diffuse, modelAmbient, attenuation, spotDirection, spotCosCutoff, spotExponent,
        shadowMatrix;
};

// A function-local static is built on its first call, so it exists before any use whatever the
// order of static initialisation; it lives for the whole process.
std::unordered_map<unsigned int, Locations>& cache() {
    static std::unordered_map<unsigned int, Locations> locations;
    return locations;
}

// The reference returned stays valid while other programs are added, because unordered_map keeps
// its elements in place on rehash; only forget() can invalidate it.
const Locations& locationsOf(unsigned int program) {
    auto found = cache().find(program);
    if (found != cache().end()) return found->second;
    const auto at = [program](const char* name) { return glGetUniformLocationARB(program, name); };
    const Locations l{at("light0Position"),    at("light0Ambient"),       at("light0Diffuse"),
                      at("lightModelAmbient"), at("light0Attenuation"),   at("light0SpotDirection"),
                      at("light0SpotCosCutoff"), at("light0SpotExponent"), at("shadowMatrix")};
    // The find above failed, so emplace inserts, and first points at the new entry.
    return cache().emplace(program, l).first->second;
}

// N comes from the destination's type: 4 floats for position and colours, 3 for attenuation and
// direction, 16 for the matrix. from must hold at least that many.
template <size_t N>
void copy(float (&to)[N], const float* from) {
    for (size_t i = 0; i < N; ++i) to[i] = from[i];
}
}

ProgramUniforms::Values ProgramUniforms::build(const LightState::Light0& light, const float modelAmbient[4],
                                               const matrix4x4f& shadowMatrix) {
    Values v;
    copy(v.light0Position, light.position);
    copy(v.light0Ambient, light.ambient);
    copy(v.light0Diffuse, light.diffuse);
    copy(v.lightModelAmbient, modelAmbient);
    copy(v.light0Attenuation, light.attenuation);
    copy(v.light0SpotDirection, light.spotDirection);
    v.light0SpotCosCutoff = light.spotCosCutoff;
    v.light0SpotExponent = light.spotExponent;
    // Copied in stored order; upload passes GL_FALSE for transpose, so m must already be
    // column-major.
    copy(v.shadowMatrix, shadowMatrix.m);
    return v;
}

ProgramUniforms::Values ProgramUniforms::current() {
    return build(LightState::light0(), LightState::modelAmbient(), MatrixStack::textureMatrix(1));
}

void ProgramUniforms::upload(unsigned int program) {
    // Program 0 is the fixed pipeline, which has no uniforms to set.
    if (program == 0) return;
    // New uniform values affect every later draw, so quads queued under the old values are drawn
    // first.
    SpriteBatch::flush();
    const Locations& l = locationsOf(program);
    const Values v = current();
    // Location -1 (not declared, or optimised away) is skipped by OpenGL.
    glUniform4fv(l.position, 1, v.light0Position);
    glUniform4fv(l.ambient, 1, v.light0Ambient);
    glUniform4fv(l.diffuse, 1, v.light0Diffuse);
    glUniform4fv(l.modelAmbient, 1, v.lightModelAmbient);
    glUniform3fv(l.attenuation, 1, v.light0Attenuation);
    glUniform3fv(l.spotDirection, 1, v.light0SpotDirection);
    glUniform1f(l.spotCosCutoff, v.light0SpotCosCutoff);
    glUniform1f(l.spotExponent, v.light0SpotExponent);
    glUniformMatrix4fv(l.shadowMatrix, 1, GL_FALSE, v.shadowMatrix);
}

void ProgramUniforms::lightChanged() {
#ifdef __EMSCRIPTEN__
    // bound() returns 0 when no program runs, and then nothing is sent.
    if (ProgramBinding::bound()) upload(ProgramBinding::bound());
#endif
}

// Erasing a name that was never cached does nothing.
void ProgramUniforms::forget(unsigned int program) { cache().erase(program); }
