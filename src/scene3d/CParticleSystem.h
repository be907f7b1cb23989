#ifndef MARTEN_CPARTICLESYSTEM_H
#define MARTEN_CPARTICLESYSTEM_H

#include <cstdint>
#include <string>

#include "core/BlockPool.h"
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

    // Adds `count` particles emitted now with the current settings and loads
    // the particle picture (replacing the previous one). usePointSprites draws
    // each as a point sprite, else as a camera-facing quad; alphaBlend blends
    // by the picture's alpha, else adds the colours. Needs the window.
    void init(int count, const std::string& textureFile, bool usePointSprites, bool alphaBlend);
    // Every particle made here takes this colour instead of the system's.
    void init(int count, float alpha, float green, float blue, float red, const std::string& textureFile,
              bool usePointSprites, bool alphaBlend);
    // Null for n outside the pool. Valid until the next init.
    CParticle* getParticle(unsigned int n);
    // One frame: re-emits dead particles, moves (and fades) the others over
    // the frame time and draws them, as point sprites or quads as init chose;
    // nothing without particles or a picture. Call it in the 3D pass, e.g.
    // from C3DGameObjectManager::setDrawAfter.
    void render();
    // render's two ways to draw, also callable directly.
    //@{
    void renderPointSprites();
    void renderQuads();
    //@}
    // Wind in world units per second squared ((0, 0, 0) at first).
    //@{
    void setWind(float x, float y, float z);
    CVector3& getWind();
    //@}
    // gravity = (0, -g, 0)
    void setGravity(float g);
    // The emitter's position in world units.
    //@{
    void setPosition(float x, float y, float z);
    CVector3& getPosition();
    //@}
    // Lives drawn from min + 1 to max tenths of a second (1 to 300 at first).
    void setLifeRange(int32_t min, int32_t max);
    // Colour of particles emitted from now on, each 0 to 1 (white at first);
    // the AGBR form takes alpha, green, blue, red.
    //@{
    void setColorAGBR(float alpha, float green, float blue, float red);
    void setColor(float red, float green, float blue, float alpha);
    //@}
    // Start offset from the emitter per axis in world units,
    // CRandom::spread(min, max, divisor) (x and z at first -10 to 10 over 100,
    // y 0).
    //@{
    void setSpreadX(int32_t min, int32_t max, float divisor);
    void setSpreadY(int32_t min, int32_t max, float divisor);
    void setSpreadZ(int32_t min, int32_t max, float divisor);
    //@}
    // Start velocity per axis in world units per second: min + 1 to max,
    // over divisor (0: undivided); never negative (y at first 0 to 30 over
    // 1000, x and z 0).
    //@{
    void setVelocityX(uint32_t min, uint32_t max, float divisor);
    void setVelocityY(uint32_t min, uint32_t max, float divisor);
    void setVelocityZ(uint32_t min, uint32_t max, float divisor);
    //@}
    // Point sprite size in pixels near the emitter (10 at first); far systems
    // shrink, not below 10, not above the driver's maximum.
    void setPointSize(float size);
    // Whether particles fade out over their life (on at first).
    //@{
    void setFading(bool fading);

    // Size of the pool.
    size_t getParticleCount() const { return particles.size(); }
    // OpenGL name of the particle picture; 0 before init or when it failed.
    GLuint getTexture() const { return texture; }
    // The gravity vector setGravity made: (0, -g, 0).
    CVector3& getGravity() { return gravity; }
    // The driver's largest point size, read by init.
    float getMaxPointSize() const { return maxPointSize; }
    // See setPointSize.
    float getPointSize() const { return pointSize; }
    bool isFading() const { return fading; }
    //@}
    // The drawing and blending chosen at init.
    //@{
    bool usesPointSprites() const { return usePointSprites; }
    bool isAlphaBlend() const { return alphaBlend; }
    //@}

    // Adds count particles emitted now with the system's colour, as init
    // does, without OpenGL: no picture, no driver query (headless
    // simulation: tools, tests, benchmarks).
    void initParticles(int count);
    // The simulation half of render over an explicit time step in seconds:
    // re-emits spent particles and moves (and fades) all of them, without
    // any OpenGL call.
    void advance(float dt);

private:
    void createParticles(int count, float red, float green, float blue, float alpha, bool pointSprites,
                         bool blend, const std::string& textureFile);
    void addParticles(int count, float red, float green, float blue, float alpha);
    // Position, velocity, life and colour of a new or re-emitted particle.
    void spawn(CParticle& particle, float red, float green, float blue, float alpha);
    // Respawns each spent particle, moves every one over dt and hands those
    // still alive to draw(particle).
    template <typename Draw>
    void stepParticles(float dt, Draw draw);

    // Blocks keep particle addresses stable when a later init appends, and
    // each block is stepped as a plain array.
    BlockPool<CParticle> particles;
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
