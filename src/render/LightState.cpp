/*
 * Mirrors OpenGL light 0 in one function-local record. Each setter issues the glLightfv calls,
 * copies the values into the record in the form OpenGL keeps them, then calls
 * ProgramUniforms::lightChanged, so light0() gives what OpenGL holds.
 */
#include "render/LightState.h"

#include "platform/GL.h"
#include "render/MatrixStack.h"
#include "render/ProgramUniforms.h"

namespace {
LightState::Light0& record() {
    static LightState::Light0 light;
    return light;
}

void copy4(float* to, const float* from) {
    for (int i = 0; i < 4; ++i) to[i] = from[i];
}
}

void LightState::setLight0Colours(const float specular[4], const float diffuse[4], const float ambient[4]) {
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    copy4(record().specular, specular);
    copy4(record().diffuse, diffuse);
    copy4(record().ambient, ambient);
    ProgramUniforms::lightChanged();
}

void LightState::placeLight0(const float position[4]) {
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    const float* m = MatrixStack::current(MatrixStack::MODELVIEW).m;
    // Column-major modelview times the position gives eye-space coordinates. A translation by
    // (0,0,-5) takes (0,0,1,1) to (0,0,-4,1), while a direction (w = 0) ignores the translation.
    for (int row = 0; row < 4; ++row)
        record().position[row] = m[row] * position[0] + m[4 + row] * position[1] + m[8 + row] * position[2] +
                                 m[12 + row] * position[3];
    ProgramUniforms::lightChanged();
}

const LightState::Light0& LightState::light0() { return record(); }

const float* LightState::modelAmbient() {
    static const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    return ambient;
}

void LightState::reset() { record() = Light0(); }
