#ifndef MARTEN_CRAINPARTICLESYSTEM_H
#define MARTEN_CRAINPARTICLESYSTEM_H

#include <cstdint>
#include <deque>
#include <string>

#include "platform/GL.h"
#include "Basic/CVector3.h"
#include "scene3d/CParticle.h"

// Falling rain: drops move inside a height band above the emitter and wrap
// from its bottom back to its top. Drawn as camera-facing quads.
class CRainParticlesystem {
public:
    CRainParticlesystem();
    ~CRainParticlesystem();
    CRainParticlesystem(const CRainParticlesystem&) = delete;
    CRainParticlesystem& operator=(const CRainParticlesystem&) = delete;

    // top and bottom are heights relative to the emitter.
    void init(int count, float top, float bottom, const std::string& textureFile);
    void render();
    void setPosition(float x, float y, float z);
    void setSpreadX(int32_t min, int32_t max, float divisor);
    // Kept for symmetry: drops start at a random height in the band.
    void setSpreadY(int32_t min, int32_t max, float divisor);
    void setSpreadZ(int32_t min, int32_t max, float divisor);
    void setColorAGBR(float alpha, float green, float blue, float red);
    void setColor(float red, float green, float blue, float alpha);
    void setVelocity(float x, float y, float z);
    void setSize(float x, float y, float z);
    void setWind(float x, float y, float z);
    CVector3& getWind();

    size_t getParticleCount() const { return particles.size(); }
    // Null for n outside the pool.
    CParticle* getParticle(unsigned int n) { return n < particles.size() ? &particles[n] : nullptr; }
    GLuint getTexture() const { return texture; }
    float getTop() const { return top; }
    float getBottom() const { return bottom; }

private:
    // A deque keeps drop addresses stable when a later init appends.
    std::deque<CParticle> particles;
    CVector3 position;
    CVector3 velocity;
    CVector3 size;
    float red;
    float green;
    float blue;
    float alpha;
    CVector3 gravity;
    CVector3 wind;
    float top;
    float bottom;
    GLuint texture;
    int32_t spreadMin[3];
    int32_t spreadMax[3];
    float spreadDivisor[3];
};

#endif
