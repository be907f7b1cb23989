#ifndef MARTEN_CPARTICLESYSTEM2D_H
#define MARTEN_CPARTICLESYSTEM2D_H

#include <memory>
#include <string>
#include <vector>

#include "core/BlockPool.h"
#include "platform/GL.h"
#include "Basic/CVector2.h"
#include "scene2d/Particle/CParticle2D.h"

class CTexture;

// A fixed pool of 2D particles emitted from one point. Dead particles are
// re-emitted at once, so the effect runs continuously; the spread of the
// particles' lives shapes the stream. Configure, then init, then update
// every frame (update both advances and draws the pool).
//
// Units: positions and offsets in pixels (y down), velocities in pixels per
// second, wind and gravity in pixels per second squared, life in tenths of a
// second (a particle ages 10 units a second: a life of 30 lasts 3 seconds);
// growth in pixels per second. The emission settings (life, offsets, velocities,
// colour) apply to every particle emitted after the call; size and growth
// apply at once to the whole pool, before or after init.
//
// A one-shot effect (an explosion): setRepeating(false) before init, then
// burst() whenever it should go off; its particles die and stay dead.
class CParticleSystem2D {
public:
    CParticleSystem2D();
    ~CParticleSystem2D();
    CParticleSystem2D(const CParticleSystem2D&) = delete;
    CParticleSystem2D& operator=(const CParticleSystem2D&) = delete;

    // Adds `count` particles, emitted now with the current settings, and
    // loads the particle picture (a file that fails to load gives untextured
    // quads). alphaBlend true blends by the picture's alpha; false adds the
    // colours (glowing fire and sparks). Needs the window; a second init
    // adds to the pool.
    void init(int count, const std::string& texturePath, bool alphaBlend);
    // The particles made here take alpha c1, green c2, blue c3, red c4.
    void init(int count, float c1, float c2, float c3, float c4, const std::string& texturePath, bool alphaBlend);
    // Null for an index outside the pool. Valid until the next init.
    CParticle2D* getParticle(unsigned int index);
    // One frame over the engine's frame time: re-emits dead particles (when
    // repeating), moves and fades the live ones, and draws them; nothing
    // while inactive. Call once a frame in 2D.
    void update();
    // Moves the emitter along its direction by speed x frame time; nothing
    // while inactive or without a direction.
    void moveEmitter();
    // Wind in pixels per second squared, added to every particle's velocity
    // (0, 0 at first).
    //@{
    void setWind(float x, float y);
    CVector2& getWind();
    //@}
    // Gravity strength in pixels per second squared (0 at first). A positive
    // strength pulls towards the top of the window.
    void setGravity(float g);
    // The emitter's position in pixels; particles start there plus their
    // offset.
    //@{
    void setPosition(float x, float y);
    CVector2& getPosition();
    //@}
    // Lives drawn from min + 1 to max tenths of a second (1 to 300 at first).
    void setLifeRange(int min, int max);
    // Colour of the particles emitted from now on, each 0 to 1 (white at
    // first); the AGBR form takes alpha, green, blue, red.
    //@{
    void setColorAGBR(float a, float g, float b, float r);
    void setColor(float r, float g, float b, float a);
    //@}
    // Start offset from the emitter in pixels, randomInRange(min, max,
    // divisor) per axis (x at first -10 to 10 over 100, y 0).
    //@{
    void setOffsetRangeX(int min, int max, float divisor);
    void setOffsetRangeY(int min, int max, float divisor);
    //@}
    // Start velocity in pixels per second, randomInRange(min, max, divisor)
    // per axis (x at first 0, y 0 to 30 over 1000).
    //@{
    void setVelocityRangeX(int min, int max, float divisor);
    void setVelocityRangeY(int min, int max, float divisor);
    //@}
    // Stored only (10 at first): particles age 10 life units a second
    // whatever it is set to.
    void setAgeingRate(float rate);
    // False freezes the particles (they are still drawn and not re-emitted
    // while alive). True at first.
    void setAnimating(bool animating);
    // The third value is accepted for symmetry with the 3D systems.
    void setParticleSize(float width, float height, float third);
    // An inactive system neither moves nor draws. Active at first.
    //@{
    bool isActive() const;
    void setActive(bool active);
    //@}
    // The emitter's speed for moveEmitter, pixels per second (0 at first).
    //@{
    float getSpeed() const;
    void setSpeed(float speed);
    //@}
    // The emitter's heading for moveEmitter, stored normalised ((0, 0) at
    // first: it stays in place).
    //@{
    CVector2& getDirection();
    void setDirection(const CVector2& v);
    //@}
    // A zero rate is ignored: growth cannot be switched off once on.
    void setGrowth(float rate);
    // True (the default): a dead particle is emitted again at once. False:
    // dead particles stay dead and are not drawn until the next burst, and
    // init makes the pool dead.
    void setRepeating(bool repeating);
    // See setRepeating.
    bool isRepeating() const { return repeating; }
    // Emits every particle of the pool now, from the emitter.
    void burst();
    // Particles alive (life above 0).
    size_t getLiveCount() const;

    // Creates count particles without loading a texture (headless
    // simulation: tools, tests, benchmarks). init does this, then loads.
    void initParticles(int count);
    // update and moveEmitter over an explicit time step in seconds.
    //@{
    void update(float dt);
    void moveEmitter(float dt);
    //@}
    // The simulation half of update, without any OpenGL call.
    void advance(float dt);

    // Uniform in min + 1 .. max, divided by divisor; equal bounds give min
    // itself, undivided. Reversed bounds are swapped; a zero divisor leaves
    // the value undivided.
    static float randomInRange(int min, int max, float divisor);
    // A spawn life from the range: min + 1 .. max, or the bound when equal.
    static float randomLife(int min, int max);

    // Size of the pool.
    size_t getParticleCount() const { return particles.size(); }
    // OpenGL name of the particle picture; 0 without one.
    GLuint getTexture() const { return texture; }
    // The blending chosen at init.
    bool isAlphaBlend() const { return alphaBlend; }
    // See setAnimating.
    bool isAnimating() const { return animating; }
    // See setAgeingRate.
    float getAgeingRate() const { return ageingRate; }
    // The gravity vector setGravity made: (0, -strength).
    CVector2& getGravity() { return gravity; }
    // See setGrowth; not growing until a non-zero rate is set.
    //@{
    float getGrowth() const { return growth; }
    bool isGrowing() const { return growing; }
    //@}

private:
    void createParticles(int count, float r, float g, float b, float a);
    void loadTexture(const std::string& texturePath);
    void spawn(CParticle2D& particle);
    void respawn(CParticle2D& particle);
    template <bool drawParticles>
    void stepParticles(float dt);

    // Blocks keep particle addresses stable when a later init appends, and
    // each block is stepped as a plain array.
    BlockPool<CParticle2D> particles;
    CVector2 position;
    CVector2 direction;
    float speed;
    float ageingRate;
    bool active;
    bool animating;
    float gravityStrength;
    CVector2 gravity;
    CVector2 wind;
    int velocityMinX;
    int velocityMinY;
    int velocityMaxX;
    int velocityMaxY;
    float velocityDivisorX;
    float velocityDivisorY;
    int lifeMin;
    int lifeMax;
    int offsetMinX;
    int offsetMinY;
    int offsetMaxX;
    int offsetMaxY;
    float offsetDivisorX;
    float offsetDivisorY;
    float red;
    float blue;
    float green;
    float alpha;
    GLuint texture;
    CVector2 particleSize;
    bool alphaBlend;
    bool growing;
    float growth;
    bool repeating = true;

    // The loaded textures stay alive with the system: the texture manager
    // refers to them and dropping one would delete the OpenGL name in use.
    std::vector<std::unique_ptr<CTexture>> loadedTextures;
};

#endif
