#include "render/LightState.h"

#include "platform/GL.h"

void LightState::setLight0Colours(const float specular[4], const float diffuse[4], const float ambient[4]) {
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
}

void LightState::placeLight0(const float position[4]) { glLightfv(GL_LIGHT0, GL_POSITION, position); }
