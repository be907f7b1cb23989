#include "render/PointSprites.h"

#include "platform/GL.h"

float PointSprites::largestSize() {
    GLfloat size = 0.0f;
    glGetFloatv(GL_POINT_SIZE_MAX_ARB, &size);
    return size;
}

void PointSprites::setParameters(const float attenuation[3], float fadeThreshold, float minSize, float maxSize) {
    if (glPointParameterfARB && glPointParameterfvARB) {
        glPointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, attenuation);
        glPointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, fadeThreshold);
        glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, minSize);
    }
    glTexEnvf(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, GL_TRUE);
    if (glPointParameterfARB) glPointParameterfARB(GL_POINT_SIZE_MAX_ARB, maxSize);
}
