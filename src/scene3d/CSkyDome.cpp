#include "scene3d/CSkyDome.h"

#include <cmath>

#include "core/CUtils.h"
#include "core/EngineGlobals.h"
#include "platform/SDL.h"
#include "render/Batcher.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/TextureFactory.h"

CSkyDome::CSkyDome()
    : degToRad(0.017453292f),
      vertexCount(0),
      angle(0.0f),
      position(0, 0, 0),
      rotationSpeed(1.0f),
      texture(0) {}

CSkyDome::~CSkyDome() { release(); }

void CSkyDome::generate(float dTheta, float dPhi, float radius, const std::string& textureFile) {
    release();
    const long thetaStep = std::lround(dTheta);
    const long phiStep = std::lround(dPhi);
    // Steps under half a degree would never leave the first cell.
    if (thetaStep <= 0 || phiStep <= 0) return;
    const double count = std::round(360.0 / dTheta * (90.0 / dPhi) * 4.0);
    vertexCount = static_cast<int>(count);
    vertices.assign(static_cast<size_t>(vertexCount) * 3, 0.0f);
    texCoords.assign(static_cast<size_t>(vertexCount) * 2, 0.0f);

    // The angle products in double keep the rim exactly on or above the
    // base plane (cos 90 degrees in float comes out just below zero).
    const double toRad = degToRad;
    size_t k = 0;
    auto emit = [&](long phi, long theta) {
        if (k >= static_cast<size_t>(vertexCount)) return;
        const double p = phi * toRad;
        const double t = theta * toRad;
        vertices[3 * k] = static_cast<float>(radius * std::sin(p) * std::cos(t));
        vertices[3 * k + 1] = static_cast<float>(radius * std::sin(p) * std::sin(t));
        vertices[3 * k + 2] = static_cast<float>(radius * std::cos(p));
        ++k;
    };
    for (long phi = 0; phi <= 90 - dPhi; phi += phiStep) {
        for (long theta = 0; theta <= 360 - dTheta; theta += thetaStep) {
            emit(phi, theta);
            emit(phi + phiStep, theta);
            emit(phi, theta + thetaStep);
            emit(phi + phiStep, theta + thetaStep);
        }
    }

    for (int i = 0; i < vertexCount; ++i) {
        float copy[3] = {vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]};
        normalizeVertex(copy);
        computeTexCoord(copy, 2 * i, 2 * i + 1);
    }

    texture = utils ? utils->loadTexture(textureFile) : 0;
    mesh.make(vertices, {}, texCoords);
}

void CSkyDome::normalizeVertex(float* v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero radius leaves every vertex at the centre.
    if (length == 0.0f) return;
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
}

void CSkyDome::computeTexCoord(const float* v, int uIndex, int vIndex) {
    const auto inRange = [this](int index) { return index >= 0 && static_cast<size_t>(index) < texCoords.size(); };
    // Rounding can put a unit vector's y a hair past 1.
    const float y = v[1] > 1.0f ? 1.0f : (v[1] < -1.0f ? -1.0f : v[1]);
    if (inRange(uIndex)) texCoords[uIndex] = std::atan2(v[0], v[2]) / 6.283185308f + 0.5f;
    if (inRange(vIndex)) texCoords[vIndex] = std::asin(y) / 3.141592654f + 0.5f;
}

void CSkyDome::draw() {
    if (vertexCount == 0) return;
    Batcher::color(1.0f, 1.0f, 1.0f, 1.0f);
    GLState state(GLState::KEEP);
    state.bindTexture2D(texture);
    state.enable(GL_TEXTURE_2D);
    MatrixStack::push();
    MatrixStack::translate(position.x, position.y, position.z);
    angle += (utils ? utils->getFrameTime() : 0.0f) * rotationSpeed;
    MatrixStack::rotate(angle, 0.0f, 1.0f, 0.0f);
    // The generated pole is +z; the sky's zenith is +y.
    MatrixStack::rotate(270.0f, 1.0f, 0.0f, 0.0f);
    // Without buffer objects the arrays are read from memory instead.
    mesh.draw(MeshBuffer::TRIANGLE_STRIP, false, true);
    MatrixStack::pop();
}

void CSkyDome::release() {
    // Names only mean something while the window's context exists.
    if (SDL_GetVideoSurface()) deleteTexture(texture);
    mesh.release();
    texture = 0;
    std::vector<float>().swap(vertices);
    std::vector<float>().swap(texCoords);
    vertexCount = 0;
}

void CSkyDome::setPosition(const CVector3& p) {
    position.x = p.x;
    position.y = p.y;
    position.z = p.z;
}

void CSkyDome::setPosition(float x, float y, float z) {
    position.x = x;
    position.y = y;
    position.z = z;
}

void CSkyDome::setRotationSpeed(float speed) { rotationSpeed = speed; }

float CSkyDome::getRotationSpeed() const { return rotationSpeed; }
