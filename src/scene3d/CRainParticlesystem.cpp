/*
 * Simulates rain as a pool of drops that share one start velocity, are pushed only by the wind,
 * and jump back to the top of their band once they pass its bottom. init, or initDrops without
 * OpenGL, fixes the band and places the drops using the spread, colour, velocity and size set
 * beforehand. render and advance then run stepDrops, and render also draws each drop as a textured
 * quad.
 */
#include "scene3d/CRainParticlesystem.h"

#include <cmath>
#include <limits>

#include "core/CRandom.h"
#include "core/CUtils.h"
#include "core/EngineGlobals.h"
#include "render/CShader.h"
#include "render/CShaderManager.h"
#include "render/Batcher.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/TextureFactory.h"

CRainParticlesystem::CRainParticlesystem()
    : position(0, 0, 0),
      velocity(0, 0, 0),
      size(0.1f, 2.0f, 0.1f),
      red(1.0f),
      green(1.0f),
      blue(1.0f),
      alpha(0.5f),
      gravity(0, 0, 0),
      wind(0, 0, 0),
      top(30.0f),
      bottom(0.0f),
      texture(0),
      spreadMin{0, 0, 0},
      spreadMax{0, 0, 0},
      spreadDivisor{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::quiet_NaN()} {}

CRainParticlesystem::~CRainParticlesystem() { deleteTexture(texture); }

void CRainParticlesystem::init(int count, float t, float b, const std::string& textureFile) {
    initDrops(count, t, b);
    // A later init replaces the texture; the old name has no other owner.
    const GLuint previous = texture;
    texture = utils ? utils->loadTexture(textureFile) : 0;
    if (previous != texture) deleteTexture(previous);
}

void CRainParticlesystem::initDrops(int count, float t, float b) {
    top = t;
    bottom = b;
    // Drops start at a whole-unit height above the bottom of the band.
    const long band = std::lround(top != bottom ? top - bottom : top);
    CParticle* block = particles.append(count > 0 ? static_cast<size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        const float x = CRandom::spread(spreadMin[0], spreadMax[0], spreadDivisor[0]);
        const float z = CRandom::spread(spreadMin[2], spreadMax[2], spreadDivisor[2]);
        // An empty or upside-down band has no heights to pick from.
        const float y = band > 0 ? bottom + static_cast<float>(CRandom::next() % static_cast<uint32_t>(band)) + 1.0f
                                 : bottom;
        CParticle& drop = block[i];
        drop.setPosition(position.x + x, position.y + y, position.z + z);
        // Every drop starts with the same velocity; only their positions differ.
        drop.setVelocity(velocity.x, velocity.y, velocity.z);
        drop.setColor(red, green, blue, alpha);
        // drawQuad scales the quad by this size, so it sets the drop's shape, thin and tall at
        // first.
        drop.setSize(size);
    }
}

template <typename Draw>
void CRainParticlesystem::stepDrops(float dt, Draw draw) {
    // The rain's gravity has no setter and stays zero: only the wind moves
    // the drops.
    const CVector3 w = wind;
    // bottom is compared with the drop's height as stored, while the wrap target adds the
    // emitter's height. Example with the emitter at 0, top 30 and bottom 0: a drop at -0.5 goes to
    // 29.5.
    const float low = bottom, wrapTop = position.y + top;
    particles.forEach([&](CParticle& drop) {
        CVector3& p = drop.getPosition();
        // Carried up by as far as it fell through the bottom, so the
        // spacing of the drops survives the wrap.
        if (p.y <= low) p.y = wrapTop - std::fabs(low - p.y);
        // Wrapping happens before the move, so a drop that crosses the bottom in this step is
        // drawn once below it and wrapped on the next.
        drop.drift(w, dt);
        // Every drop is drawn: life is never checked here, so drops do not die.
        draw(drop);
    });
}

void CRainParticlesystem::advance(float dt) {
    stepDrops(dt, [](CParticle&) {});
}

void CRainParticlesystem::render() {
    // Nothing to show without drops or an image: leave the state alone.
    if (particles.empty() || texture == 0) return;
    const float* modelview = MatrixStack::current(MatrixStack::MODELVIEW).m;
    const CVector3 right(modelview[0], modelview[4], modelview[8]);
    const CVector3 up(modelview[1], modelview[5], modelview[9]);

    GLState state(GLState::KEEP);
    state.activeTexture(GL_TEXTURE0_ARB);
    state.textureEnvMode(GL_MODULATE);
    state.depthMask(false);
    state.enable(GL_BLEND);
    // Blending is always additive, so drop colours add to what lies behind them, and alpha (0.5 at
    // first) scales each drop's share.
    state.blendFunc(GL_SRC_ALPHA, GL_ONE);
    state.enable(GL_TEXTURE_2D);
    state.bindTexture2D(texture);
    // The colour-with-texture shader is bound only when a shader manager exists and has built it.
    // It is unbound after the batch under the same condition.
    CShader* shader = shaderManager ? shaderManager->getBuiltShader(SHADER_COLOR_WITH_TEXTURE) : nullptr;
    if (shader) shader->bind();

    Batcher::begin(Batcher::QUADS);
    // 0 without the engine utilities, which leaves the drops in place.
    stepDrops(utils ? utils->getFrameTime() : 0.0f,
              [&right, &up](CParticle& drop) { drop.drawQuad(right, up); });
    Batcher::end();

    if (shader) shader->unbind();
    state.depthMask(true);
    state.disable(GL_BLEND);
}

void CRainParticlesystem::setPosition(float x, float y, float z) {
    position.x = x;
    position.y = y;
    position.z = z;
}

void CRainParticlesystem::setSpreadX(int32_t min, int32_t max, float divisor) {
    spreadMin[0] = min;
    spreadMax[0] = max;
    spreadDivisor[0] = divisor;
}

void CRainParticlesystem::setSpreadY(int32_t min, int32_t max, float divisor) {
    spreadMin[1] = min;
    spreadMax[1] = max;
    spreadDivisor[1] = divisor;
}

void CRainParticlesystem::setSpreadZ(int32_t min, int32_t max, float divisor) {
    spreadMin[2] = min;
    spreadMax[2] = max;
    spreadDivisor[2] = divisor;
}

void CRainParticlesystem::setColorAGBR(float a, float g, float b, float r) {
    alpha = a;
    green = g;
    blue = b;
    red = r;
}

void CRainParticlesystem::setColor(float r, float g, float b, float a) {
    red = r;
    green = g;
    blue = b;
    alpha = a;
}

void CRainParticlesystem::setVelocity(float x, float y, float z) {
    velocity.x = x;
    velocity.y = y;
    velocity.z = z;
}

void CRainParticlesystem::setSize(float x, float y, float z) {
    size.x = x;
    size.y = y;
    size.z = z;
}

void CRainParticlesystem::setWind(float x, float y, float z) {
    wind.x = x;
    wind.y = y;
    wind.z = z;
}

CVector3& CRainParticlesystem::getWind() { return wind; }
