/*
 * Runs a pool of 2D particles emitted from one emitter point. spawn draws each particle's start
 * offset, velocity and life from the configured integer ranges, and respawn adds the system's
 * current colour. createParticles appends a block to the pool and emits each new particle.
 * stepParticles walks the whole pool: it re-emits dead particles when repeating, advances live
 * ones when animating, and draws them only in the update path, where the OpenGL state is set once
 * around the walk. Emission settings reach only later spawns, while setParticleSize and setGrowth
 * are pushed to every particle already made.
 */
#include "scene2d/Particle/CParticleSystem2D.h"

#include <cstdint>
#include <utility>

#include "core/CRandom.h"
#include "core/CUtils.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "render/CTexture.h"
#include "render/GLState.h"
#include "core/EngineGlobals.h"

namespace {
// Without the utils global the step is 0 seconds, so update() draws without moving anything and
// moveEmitter() stays put.
float frameTime() { return utils ? utils->getFrameTime() : 0.0f; }
}

CParticleSystem2D::CParticleSystem2D()
    : position(0, 0),
      direction(0, 0),
      speed(0.0f),
      ageingRate(10.0f),
      active(true),
      animating(true),
      gravityStrength(0.1f),
      gravity(0, 0),
      wind(0, 0),
      velocityMinX(0),
      velocityMinY(0),
      velocityMaxX(0),
      velocityMaxY(30),
      velocityDivisorX(0.0f),
      velocityDivisorY(1000.0f),
      lifeMin(1),
      lifeMax(300),
      offsetMinX(-10),
      offsetMinY(0),
      offsetMaxX(10),
      offsetMaxY(0),
      offsetDivisorX(100.0f),
      offsetDivisorY(1.0f),
      red(1.0f),
      blue(1.0f),
      green(1.0f),
      alpha(1.0f),
      texture(0),
      particleSize(1, 1),
      alphaBlend(false),
      growing(false),
      growth(0.0f) {}

CParticleSystem2D::~CParticleSystem2D() = default;

// The default y velocity, 0 to 30 over 1000, gives at most 30 / 1000 = 0.03. Equal bounds such as
// the default y offset (0, 0) skip both the random pick and the divisor.
float CParticleSystem2D::randomInRange(int min, int max, float divisor) {
    if (min == max) return static_cast<float>(min);
    // The swap gives pickAbove its bounds in order: (5, 2) becomes (2, 5).
    if (min > max) std::swap(min, max);
    const float value = static_cast<float>(CRandom::pickAbove(min, max));
    // A zero divisor would send the particle to infinity.
    return divisor == 0.0f ? value : value / divisor;
}

// The same rules as randomInRange, but never divided.
float CParticleSystem2D::randomLife(int min, int max) {
    if (min == max) return static_cast<float>(min);
    if (min > max) std::swap(min, max);
    return static_cast<float>(CRandom::pickAbove(min, max));
}

// Only position, velocity and life are set here, so the callers also set colour and size.
void CParticleSystem2D::spawn(CParticle2D& particle) {
    const float ox = randomInRange(offsetMinX, offsetMaxX, offsetDivisorX);
    const float oy = randomInRange(offsetMinY, offsetMaxY, offsetDivisorY);
    particle.setPosition(position.x + ox, position.y + oy);
    const float vx = randomInRange(velocityMinX, velocityMaxX, velocityDivisorX);
    const float vy = randomInRange(velocityMinY, velocityMaxY, velocityDivisorY);
    particle.setVelocity(vx, vy);
    particle.setLife(randomLife(lifeMin, lifeMax));
}

// This uses the system's current colour fields rather than the colour the particle was made with,
// so setColor changes every re-emitted particle. Size is reset only once growth is on; otherwise
// it stays as setParticleSize left it.
void CParticleSystem2D::respawn(CParticle2D& particle) {
    spawn(particle);
    particle.setColor(red, green, blue, alpha);
    if (growing) particle.resetSize();
}

// A zero or negative count appends nothing and the loop does not run. The new particles are
// indexed as one contiguous block.
void CParticleSystem2D::createParticles(int count, float r, float g, float b, float a) {
    CParticle2D* block = particles.append(count > 0 ? static_cast<size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        CParticle2D& particle = block[i];
        spawn(particle);
        particle.setColor(r, g, b, a);
        particle.setSize(particleSize);
        particle.setGrowth(growth);
        // A one-shot pool starts dead: the life spawn just drew is cleared, so nothing is drawn
        // until burst.
        if (!repeating) particle.setLife(0.0f);
    }
}

// Each load replaces the name the pool draws with. Earlier textures are kept in loadedTextures, so
// their names stay valid.
void CParticleSystem2D::loadTexture(const std::string& texturePath) {
    // A file that fails to load leaves name 0: the pool then draws untextured.
    auto loaded = std::make_unique<CTexture>(texturePath);
    texture = loaded->id;
    loadedTextures.push_back(std::move(loaded));
}

void CParticleSystem2D::initParticles(int count) { createParticles(count, red, green, blue, alpha); }

// alphaBlend is read by every later update, not only by the particles made here.
void CParticleSystem2D::init(int count, const std::string& texturePath, bool blend) {
    alphaBlend = blend;
    createParticles(count, red, green, blue, alpha);
    loadTexture(texturePath);
}

void CParticleSystem2D::init(int count, float c1, float c2, float c3, float c4, const std::string& texturePath,
                             bool blend) {
    // The colours go only to the particles made now. The system's own red, green, blue and alpha
    // are unchanged, so re-emitted particles take those instead.
    alphaBlend = blend;
    // c1..c4 are alpha, green, blue, red.
    createParticles(count, c4, c2, c3, c1);
    loadTexture(texturePath);
}

CParticle2D* CParticleSystem2D::getParticle(unsigned int index) {
    return particles.at(index);
}

template <bool drawParticles>
void CParticleSystem2D::stepParticles(float dt) {
    // Copies, so the loop keeps them in registers: the particles cannot
    // change the system's wind or gravity.
    const CVector2 w = wind, g = gravity;
    // These are read once per walk, so a setting changed during the walk takes effect on the next
    // step.
    const bool moving = animating, again = repeating;
    particles.forEach([&](CParticle2D& particle) {
        // A dead particle in a one-shot pool is neither moved nor drawn. In a repeating pool it is
        // re-emitted and then stepped in the same frame.
        if (particle.getLife() <= 0.0f) {
            if (!again) return;
            respawn(particle);
        }
        // While frozen, live particles keep their life, so they are never re-emitted.
        if (moving) particle.updateWithFade(w, g, dt);
        if (drawParticles) particle.draw();
    });
}

void CParticleSystem2D::advance(float dt) {
    if (!active) return;
    stepParticles<false>(dt);
}

void CParticleSystem2D::update() { update(frameTime()); }

void CParticleSystem2D::update(float dt) {
    if (!active) return;

    // Set once per system and frame. The pool leaves depth writes on,
    // blending off and texturing on, whatever it found.
    GLState state(GLState::KEEP);
    // Modulate multiplies each texel by the particle's colour, so the colour tints the picture.
    state.textureEnvMode(GL_MODULATE);
    // With depth writes off, a particle drawn later is not hidden behind an earlier, overlapping
    // one.
    state.depthMask(false);
    state.enable(GL_BLEND);
    // The destination factor GL_ONE adds the source onto what is already there, so overlapping
    // particles brighten.
    state.blendFunc(GL_SRC_ALPHA, alphaBlend ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    state.activeTexture(GL_TEXTURE0_ARB);
    CShader* shader = nullptr;
    if (texture != 0) {
        state.enable(GL_TEXTURE_2D);
        state.bindTexture2D(texture);
        // With no shader manager, shader stays null and useProgram(0) below leaves fixed-function
        // drawing.
        shader = shaderManager ? shaderManager->getBuiltShader(SHADER_COLOR_WITH_TEXTURE) : nullptr;
    } else {
        // No image: plain coloured quads rather than samples of an empty
        // texture (which the shader would turn black).
        state.disable(GL_TEXTURE_2D);
    }
    state.useProgram(shader ? shader->getProgram() : 0);

    stepParticles<true>(dt);

    state.useProgram(0);
    state.depthMask(true);
    state.disable(GL_BLEND);
    state.enable(GL_TEXTURE_2D);
}

void CParticleSystem2D::moveEmitter() { moveEmitter(frameTime()); }

// direction is stored normalised, so each call moves speed x dt pixels: speed 50 and dt 0.02 move
// the emitter 1 pixel.
void CParticleSystem2D::moveEmitter(float dt) {
    if (!active || direction.length() == 0.0f) return;
    const float step = speed * dt;
    position.x += direction.x * step;
    position.y += direction.y * step;
}

void CParticleSystem2D::setWind(float x, float y) {
    wind.x = x;
    wind.y = y;
}

CVector2& CParticleSystem2D::getWind() { return wind; }

// The strength itself is stored only; particles receive the vector (0, -g).
void CParticleSystem2D::setGravity(float g) {
    gravityStrength = g;
    gravity.x = 0.0f;
    gravity.y = -g;
}

void CParticleSystem2D::setPosition(float x, float y) {
    position.x = x;
    position.y = y;
}

CVector2& CParticleSystem2D::getPosition() { return position; }

void CParticleSystem2D::setLifeRange(int min, int max) {
    lifeMin = min;
    lifeMax = max;
}

void CParticleSystem2D::setColorAGBR(float a, float g, float b, float r) {
    alpha = a;
    green = g;
    blue = b;
    red = r;
}

void CParticleSystem2D::setColor(float r, float g, float b, float a) {
    red = r;
    green = g;
    blue = b;
    alpha = a;
}

void CParticleSystem2D::setOffsetRangeX(int min, int max, float divisor) {
    offsetMinX = min;
    offsetMaxX = max;
    offsetDivisorX = divisor;
}

void CParticleSystem2D::setOffsetRangeY(int min, int max, float divisor) {
    offsetMinY = min;
    offsetMaxY = max;
    offsetDivisorY = divisor;
}

void CParticleSystem2D::setVelocityRangeX(int min, int max, float divisor) {
    velocityMinX = min;
    velocityMaxX = max;
    velocityDivisorX = divisor;
}

void CParticleSystem2D::setVelocityRangeY(int min, int max, float divisor) {
    velocityMinY = min;
    velocityMaxY = max;
    velocityDivisorY = divisor;
}

void CParticleSystem2D::setAgeingRate(float rate) { ageingRate = rate; }

void CParticleSystem2D::setAnimating(bool value) { animating = value; }

// The size reaches existing particles at once, and createParticles gives it to later ones.
void CParticleSystem2D::setParticleSize(float width, float height, float) {
    particleSize.x = width;
    particleSize.y = height;
    particles.forEach([this](CParticle2D& particle) { particle.setSize(particleSize); });
}

bool CParticleSystem2D::isActive() const { return active; }

void CParticleSystem2D::setActive(bool value) { active = value; }

float CParticleSystem2D::getSpeed() const { return speed; }

void CParticleSystem2D::setSpeed(float value) { speed = value; }

CVector2& CParticleSystem2D::getDirection() { return direction; }

void CParticleSystem2D::setDirection(const CVector2& v) {
    direction.set(v);
    direction.normalize();
}

// The rate reaches existing particles here, and createParticles gives it to later ones.
void CParticleSystem2D::setGrowth(float rate) {
    if (rate == 0.0f) return;
    growing = true;
    growth = rate;
    particles.forEach([this](CParticle2D& particle) { particle.setGrowth(growth); });
}

void CParticleSystem2D::setRepeating(bool value) { repeating = value; }

// Unlike respawn, burst resets the size even when growth is off.
void CParticleSystem2D::burst() {
    particles.forEach([this](CParticle2D& particle) {
        respawn(particle);
        particle.resetSize();
    });
}

// Counts life strictly above 0, the same test stepParticles uses to decide a particle is alive.
size_t CParticleSystem2D::getLiveCount() const {
    size_t alive = 0;
    particles.forEach([&alive](const CParticle2D& particle) {
        if (particle.getLife() > 0.0f) ++alive;
    });
    return alive;
}
