#ifndef MARTEN_CRAINPARTICLESYSTEM_H
#define MARTEN_CRAINPARTICLESYSTEM_H

#include <cstdint>
#include <string>

#include "core/BlockPool.h"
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
    // One frame: wraps drops that fell through the bottom back to the top,
    // moves them over the frame time and draws them; nothing without drops or
    // a picture. Call it in the 3D pass, e.g. from
    // C3DGameObjectManager::setDrawAfter.
    void render();
    // The emitter's position in world units; set it before init.
    void setPosition(float x, float y, float z);
    // Where drops start around the emitter along x (and z), world units:
    // CRandom::spread(min, max, divisor); 0 until set. Set before init.
    void setSpreadX(int32_t min, int32_t max, float divisor);
    // Kept for symmetry: drops start at a random height in the band.
    void setSpreadY(int32_t min, int32_t max, float divisor);
    // See setSpreadX.
    void setSpreadZ(int32_t min, int32_t max, float divisor);
    // Colour of the drops, each 0 to 1 (white, alpha 0.5 at first); the AGBR
    // form takes alpha, green, blue, red. Set before init.
    //@{
    void setColorAGBR(float alpha, float green, float blue, float red);
    void setColor(float red, float green, float blue, float alpha);
    //@}
    // Start velocity of the drops in world units per second (negative y
    // falls); set before init.
    void setVelocity(float x, float y, float z);
    // Half-extents of a drop's quad, world units ((0.1, 2, 0.1) at first);
    // set before init.
    void setSize(float x, float y, float z);
    // Wind in world units per second squared ((0, 0, 0) at first).
    //@{
    void setWind(float x, float y, float z);
    CVector3& getWind();
    //@}

    // Number of drops.
    size_t getParticleCount() const { return particles.size(); }
    // Null for n outside the pool.
    CParticle* getParticle(unsigned int n) { return particles.at(n); }
    // OpenGL name of the drop picture; 0 before init or when it failed.
    GLuint getTexture() const { return texture; }
    // The band given to init (30 and 0 before).
    //@{
    float getTop() const { return top; }
    float getBottom() const { return bottom; }
    //@}

    // init without OpenGL: stores the band and adds the drops, loads no
    // picture (headless simulation: tools, tests, benchmarks).
    void initDrops(int count, float top, float bottom);
    // The simulation half of render over an explicit time step in seconds:
    // wraps the drops that fell through the bottom and moves them all,
    // without any OpenGL call.
    void advance(float dt);

private:
    // Wraps each drop that fell through, moves every one over dt and hands
    // it to draw(drop).
    template <typename Draw>
    void stepDrops(float dt, Draw draw);

    // Blocks keep drop addresses stable when a later init appends, and each
    // block is stepped as a plain array.
    BlockPool<CParticle> particles;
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
