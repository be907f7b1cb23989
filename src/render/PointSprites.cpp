#include "render/PointSprites.h"

#include "platform/GL.h"

float PointSprites::largestSize() {
#ifdef __EMSCRIPTEN__
    // WebGL knows the point size limits only as a range.
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
    return range[1];
#else
    GLfloat size = 0.0f;
    glGetFloatv(GL_POINT_SIZE_MAX_ARB, &size);
    return size;
#endif
}

namespace {
PointSprites::Parameters& record() {
    static PointSprites::Parameters parameters;
    return parameters;
}
}

const PointSprites::Parameters& PointSprites::parameters() { return record(); }

void PointSprites::setParameters(const float attenuation[3], float fadeThreshold, float minSize, float maxSize) {
    for (int i = 0; i < 3; ++i) record().attenuation[i] = attenuation[i];
    record().minSize = minSize;
    record().maxSize = maxSize;
#ifdef __EMSCRIPTEN__
    // WebGL has neither point parameters nor sprite switches: the program
    // standing in for them reads the values recorded above.
    (void)fadeThreshold;
    return;
#endif
    if (glPointParameterfARB && glPointParameterfvARB) {
        glPointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, attenuation);
        glPointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, fadeThreshold);
        glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, minSize);
    }
    glTexEnvf(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, GL_TRUE);
    if (glPointParameterfARB) glPointParameterfARB(GL_POINT_SIZE_MAX_ARB, maxSize);
}
