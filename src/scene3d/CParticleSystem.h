#ifndef MARTEN_CPARTICLESYSTEM_H
#define MARTEN_CPARTICLESYSTEM_H

#include <cstdint>
#include <deque>
#include <string>

#include "platform/GL.h"
#include "Basic/CVector3.h"
#include "scene3d/CParticle.h"

// A fixed pool of 3D particles around an emitter, drawn with one texture as
// distance-attenuated point sprites or as camera-facing quads.
class CParticleSystem {
public:
    CParticleSystem();
    ~CParticleSystem();
    CParticleSystem(const CParticleSystem&) = delete;
    CParticleSystem& operator=(const CParticleSystem&) = delete;

    void init(int count, const std::string& textureFile, bool usePointSprites, bool alphaBlend);
    // Every particle made here takes this colour instead of the system's.
    void init(int count, float alpha, float green, float blue, float red, const std::string& textureFile,
              bool usePointSprites, bool alphaBlend);
    // Null for n outside the pool. Valid until the next init.
    CParticle* getParticle(unsigned int n);
    void render();
    void renderPointSprites();
    void renderQuads();
    void setWind(float x, float y, float z);
    CVector3& getWind();
    // gravity = (0, -g, 0)
    void setGravity(float g);
    void setPosition(float x, float y, float z);
    CVector3& getPosition();
    void setLifeRange(int32_t min, int32_t max);
    void setColorAGBR(float alpha, float green, float blue, float red);
    void setColor(float red, float green, float blue, float alpha);
    void setSpreadX(int32_t min, int32_t max, float divisor);
    void setSpreadY(int32_t min, int32_t max, float divisor);
    void setSpreadZ(int32_t min, int32_t max, float divisor);
    void setVelocityX(uint32_t min, uint32_t max, float divisor);
    void setVelocityY(uint32_t min, uint32_t max, float divisor);
    void setVelocityZ(uint32_t min, uint32_t max, float divisor);
    void setPointSize(float size);
    void setFading(bool fading);

    size_t getParticleCount() const { return particles.size(); }
    GLuint getTexture() const { return texture; }
    CVector3& getGravity() { return gravity; }
    float getMaxPointSize() const { return maxPointSize; }
    float getPointSize() const { return pointSize; }
    bool isFading() const { return fading; }
    bool usesPointSprites() const { return usePointSprites; }
    bool isAlphaBlend() const { return alphaBlend; }

private:
    void createParticles(int count, float red, float green, float blue, float alpha, bool pointSprites,
                         bool blend, const std::string& textureFile);
    // Position, velocity, life and colour of a new or re-emitted particle.
    void spawn(CParticle& particle, float red, float green, float blue, float alpha);
    // Respawns a spent particle, then moves it one frame; true while it lives.
    bool stepParticle(CParticle& particle);

    // A deque keeps particle addresses stable when a later init appends.
    std::deque<CParticle> particles;
    CVector3 position;
    float gravityStrength;
    CVector3 gravity;
    CVector3 wind;
    uint32_t velocityMin[3];
    uint32_t velocityMax[3];
    float velocityDivisor[3];
    int32_t lifeMin;
    int32_t lifeMax;
    int32_t spreadMin[3];
    int32_t spreadMax[3];
    float spreadDivisor[3];
    float red;
    float green;
    float blue;
    float alpha;
    GLuint texture;
    float maxPointSize;
    float pointSize;
    CVector3 quadSize;
    bool fading;
    bool usePointSprites;
    bool alphaBlend;
};

#endif
