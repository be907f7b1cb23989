/*
 * Runs a pool of particles around an emitter. init loads the picture and fills the pool through
 * spawn. Each render goes through stepParticles, which respawns dead particles with the current
 * settings, moves them by gravity and wind over the frame time, and hands the living ones to a
 * point-sprite or quad drawer inside one Batcher batch. The spread, velocity, life and colour
 * setters only change what later spawns read. advance and initParticles run the same steps without
 * any OpenGL call.
 */
#include "scene3d/CParticleSystem.h"

#include <utility>

#include "Basic/C3DMath.h"
#include "core/CRandom.h"
#include "core/CUtils.h"
#include "core/EngineGlobals.h"
#include "render/Batcher.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/PointSprites.h"
#include "render/TextureFactory.h"
#include "scene3d/CCamera.h"

namespace {
// 0 without the engine utilities, so particles then neither move nor age.
float frameTime() { return utils ? utils->getFrameTime() : 0.0f; }

// Draws a whole number from min + 1 to max and divides it by divisor unless that is 0. Example:
// min 0, max 30 and divisor 1000 give 0.001 to 0.03. Equal bounds return min itself, undivided,
// which also keeps the modulo below from dividing by zero.
float randomVelocity(uint32_t min, uint32_t max, float divisor) {
    if (min == max) return static_cast<float>(min);
    // Reversed bounds are swapped, so (30, 0) draws like (0, 30).
    if (min > max) std::swap(min, max);
    const uint64_t value = static_cast<uint64_t>(CRandom::next() % (max - min)) + min + 1;
    return divisor == 0.0f ? static_cast<float>(value) : static_cast<float>(value) / divisor;
}
}

CParticleSystem::CParticleSystem()
    : position(0, 0, 0),
      gravityStrength(0.1f),
      gravity(0, 0, 0),
      wind(0, 0, 0),
      velocityMin{0, 0, 0},
      velocityMax{0, 30, 0},
      velocityDivisor{0.0f, 1000.0f, 0.0f},
      lifeMin(1),
      lifeMax(300),
      spreadMin{-10, 0, -10},
      spreadMax{10, 0, 10},
      spreadDivisor{100.0f, 1.0f, 100.0f},
      red(1.0f),
      green(1.0f),
      blue(1.0f),
      alpha(1.0f),
      texture(0),
      // Read from OpenGL by init.
      maxPointSize(0.0f),
      pointSize(10.0f),
      quadSize(1, 1, 1),
      fading(true),
      usePointSprites(true),
      alphaBlend(false) {}

CParticleSystem::~CParticleSystem() { deleteTexture(texture); }

// Resets position, velocity, life (and with it fade) and colour. Size is left as it is, so the
// quad size set by addParticles survives every respawn.
void CParticleSystem::spawn(CParticle& particle, float r, float g, float b, float a) {
    const float sx = CRandom::spread(spreadMin[0], spreadMax[0], spreadDivisor[0]);
    const float sy = CRandom::spread(spreadMin[1], spreadMax[1], spreadDivisor[1]);
    const float sz = CRandom::spread(spreadMin[2], spreadMax[2], spreadDivisor[2]);
    particle.setPosition(position.x + sx, position.y + sy, position.z + sz);
    const float vx = randomVelocity(velocityMin[0], velocityMax[0], velocityDivisor[0]);
    const float vy = randomVelocity(velocityMin[1], velocityMax[1], velocityDivisor[1]);
    const float vz = randomVelocity(velocityMin[2], velocityMax[2], velocityDivisor[2]);
    particle.setVelocity(vx, vy, vz);
    particle.setLife(CRandom::spread(lifeMin, lifeMax, 1.0f));
    particle.setColor(r, g, b, a);
}

void CParticleSystem::createParticles(int count, float r, float g, float b, float a, bool pointSprites, bool blend,
                                      const std::string& textureFile) {
    // Set before addParticles, which reads usePointSprites to decide whether new particles get
    // quadSize.
    usePointSprites = pointSprites;
    alphaBlend = blend;
    // Queried here and not in initParticles, which stays free of OpenGL.
    maxPointSize = PointSprites::largestSize();
    addParticles(count, r, g, b, a);
    // A later init replaces the texture; the old name has no other owner.
    const GLuint previous = texture;
    texture = utils ? utils->loadTexture(textureFile) : 0;
    // Deleting only when the name changed keeps a reused name from being freed while it is in use.
    // A failed load leaves 0 and still frees the old picture.
    if (previous != texture) deleteTexture(previous);
}

void CParticleSystem::addParticles(int count, float r, float g, float b, float a) {
    CParticle* block = particles.append(count > 0 ? static_cast<size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        spawn(block[i], r, g, b, a);
        // Point sprites keep the particle's default size; only quads take quadSize, which is (1,
        // 1, 1) unless changed.
        if (!usePointSprites) block[i].setSize(quadSize);
    }
}

void CParticleSystem::initParticles(int count) { addParticles(count, red, green, blue, alpha); }

void CParticleSystem::init(int count, const std::string& textureFile, bool pointSprites, bool blend) {
    createParticles(count, red, green, blue, alpha, pointSprites, blend, textureFile);
}

// Takes the colour in AGBR order and hands it on as RGBA.
void CParticleSystem::init(int count, float a, float g, float b, float r, const std::string& textureFile,
                           bool pointSprites, bool blend) {
    createParticles(count, r, g, b, a, pointSprites, blend, textureFile);
}

CParticle* CParticleSystem::getParticle(unsigned int n) { return particles.at(n); }

void CParticleSystem::render() {
    if (usePointSprites)
        renderPointSprites();
    else
        renderQuads();
}

template <typename Draw>
void CParticleSystem::stepParticles(float dt, Draw draw) {
    // Copies, so the loop keeps them in registers: a respawn cannot change
    // the forces.
    const CVector3 g = gravity, w = wind;
    const bool fades = fading;
    particles.forEach([&](CParticle& particle) {
        // Respawns take the system's current colour, not the colour an init overload gave. A pool
        // made with its own colour therefore turns to the system's colour as its particles die.
        if (particle.getLife() <= 0.0f) spawn(particle, red, green, blue, alpha);
        if (fades)
            particle.updateFaded(g, w, dt);
        else
            particle.update(g, w, dt);
        // One that runs out during this step is not drawn dead; it comes
        // back at the start of the next frame.
        if (particle.getLife() > 0.0f) draw(particle);
    });
}

void CParticleSystem::advance(float dt) {
    stepParticles(dt, [](CParticle&) {});
}

void CParticleSystem::renderPointSprites() {
    // Nothing to show without particles or an image: leave the state alone.
    if (particles.empty() || texture == 0) return;
    // Distance from the emitter to the camera. Without a camera it is 0, so the size then stays at
    // pointSize.
    const float d = camera ? distance(position, camera->getPosition()) : 0.0f;

    GLState state(GLState::KEEP);
    state.activeTexture(GL_TEXTURE0_ARB);
    state.enable(GL_TEXTURE_2D);
    state.bindTexture2D(texture);
    state.enable(GL_DEPTH_TEST);
    // Particles are depth-tested against the scene but write no depth, so overlapping sprites do
    // not hide one another. The mask is restored after drawing.
    state.depthMask(false);

    const GLfloat attenuation[3] = {0.01f, 0.002f, 0.01f};
    // Far systems shrink towards 10 pixels, never below.
    const float minSize = pointSize - d / 4.0f;
    PointSprites::setParameters(attenuation, 120.0f, minSize > 10.0f ? minSize : 10.0f, maxPointSize);
    state.enable(GL_POINT_SPRITE_ARB);
    state.enable(GL_BLEND);
    // Alpha blending mixes by the picture's alpha. Otherwise the colours add, which brightens
    // wherever particles overlap.
    state.blendFunc(GL_SRC_ALPHA, alphaBlend ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);

    Batcher::begin(Batcher::POINTS);
    stepParticles(frameTime(), [](CParticle& particle) { particle.drawVertex(); });
    Batcher::end();

    state.disable(GL_TEXTURE_2D);
    state.disable(GL_BLEND);
    state.disable(GL_POINT_SPRITE_ARB);
    state.depthMask(true);
}

void CParticleSystem::renderQuads() {
    // With no particles or no picture the particles also stay frozen, since stepping runs only
    // inside drawing.
    if (particles.empty() || texture == 0) return;
    // The camera's right and up axes in world space: the first two rows of
    // the view rotation.
    const float* m = MatrixStack::current(MatrixStack::MODELVIEW).m;
    const CVector3 right(m[0], m[4], m[8]);
    const CVector3 up(m[1], m[5], m[9]);

    GLState state(GLState::KEEP);
    state.activeTexture(GL_TEXTURE0_ARB);
    // Modulate multiplies the texture by each vertex colour, so the particle colour and fading
    // alpha tint the picture.
    state.textureEnvMode(GL_MODULATE);
    state.depthMask(false);
    state.enable(GL_BLEND);
    state.blendFunc(GL_SRC_ALPHA, alphaBlend ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    state.enable(GL_TEXTURE_2D);
    state.bindTexture2D(texture);

    Batcher::begin(Batcher::QUADS);
    stepParticles(frameTime(), [&right, &up](CParticle& particle) { particle.drawQuad(right, up); });
    Batcher::end();

    state.depthMask(true);
    state.disable(GL_BLEND);
}

void CParticleSystem::setWind(float x, float y, float z) {
    wind.x = x;
    wind.y = y;
    wind.z = z;
}

CVector3& CParticleSystem::getWind() { return wind; }

// gravityStrength keeps g itself. The force points along negative world y, so a positive g pulls
// particles down.
void CParticleSystem::setGravity(float g) {
    gravityStrength = g;
    gravity.x = 0.0f;
    gravity.y = -g;
    gravity.z = 0.0f;
}

void CParticleSystem::setPosition(float x, float y, float z) {
    position.x = x;
    position.y = y;
    position.z = z;
}

CVector3& CParticleSystem::getPosition() { return position; }

void CParticleSystem::setLifeRange(int32_t min, int32_t max) {
    lifeMin = min;
    lifeMax = max;
}

void CParticleSystem::setColorAGBR(float a, float g, float b, float r) {
    alpha = a;
    green = g;
    blue = b;
    red = r;
}

void CParticleSystem::setColor(float r, float g, float b, float a) {
    red = r;
    green = g;
    blue = b;
    alpha = a;
}

void CParticleSystem::setSpreadX(int32_t min, int32_t max, float divisor) {
    spreadMin[0] = min;
    spreadMax[0] = max;
    spreadDivisor[0] = divisor;
}

void CParticleSystem::setSpreadY(int32_t min, int32_t max, float divisor) {
    spreadMin[1] = min;
    spreadMax[1] = max;
    spreadDivisor[1] = divisor;
}

void CParticleSystem::setSpreadZ(int32_t min, int32_t max, float divisor) {
    spreadMin[2] = min;
    spreadMax[2] = max;
    spreadDivisor[2] = divisor;
}

void CParticleSystem::setVelocityX(uint32_t min, uint32_t max, float divisor) {
    velocityMin[0] = min;
    velocityMax[0] = max;
    velocityDivisor[0] = divisor;
}

void CParticleSystem::setVelocityY(uint32_t min, uint32_t max, float divisor) {
    velocityMin[1] = min;
    velocityMax[1] = max;
    velocityDivisor[1] = divisor;
}

void CParticleSystem::setVelocityZ(uint32_t min, uint32_t max, float divisor) {
    velocityMin[2] = min;
    velocityMax[2] = max;
    velocityDivisor[2] = divisor;
}

// renderPointSprites reads this each frame, so a new size applies at once; quads ignore it.
void CParticleSystem::setPointSize(float size) { pointSize = size; }

// Switching fading off leaves each particle's alpha where fading last put it, until that particle
// respawns.
void CParticleSystem::setFading(bool value) { fading = value; }
