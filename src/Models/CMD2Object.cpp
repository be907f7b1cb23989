#include "Models/CMD2Object.h"

#include <algorithm>
#include <cstdio>

#include "core/CConsole.h"
#include "Models/ShadowStencil.h"
#include "core/CTickSource.h"
#include "render/Batcher.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/ModelTextures.h"
#include "render/TextureFactory.h"

CMD2Object::CMD2Object() = default;

CMD2Object::~CMD2Object() { ModelTextures::release(texture); }

bool CMD2Object::load(const std::string& modelFile, const std::string& skinFile) {
    const bool ok = loader.importMD2(model, modelFile, skinFile);
    CConsole::progress(loader.progress());
    if (!ok) {
        // A file the loader cannot use leaves an empty model, not a closed program.
        std::printf("%s\n", loader.error().c_str());
        model = tMD2Model();
        return false;
    }
    vertexCount = 3 * static_cast<int64_t>(model.objects[0].faceCount);
    computeHalfHeight();
    for (tMaterialInfo& material : model.materials) {
        if (material.fileName[0] == '\0') continue;
        ModelTextures::release(texture);
        texture = ModelTextures::load(material.fileName);
        material.textureId = 1;
    }
    currentAnimation = 0;
    currentFrame = 0;
    poseValid = false;
    refreshBounds();
    return true;
}

int CMD2Object::frameIndex(int frame) const {
    return frame >= 0 && frame < static_cast<int>(model.objects.size()) ? frame : 0;
}

bool CMD2Object::modelBounds(CVector3& min, CVector3& max) const {
    if (model.objects.empty()) return false;
    const t3DObject& f = model.objects[frameIndex(currentFrame)];
    min = f.boxMin;
    max = f.boxMax;
    return true;
}

float CMD2Object::currentTime(int next) {
    const float now = static_cast<float>(CTickSource::getTicks());
    elapsedTime = now - lastTime;
    const float t = elapsedTime / frameDuration;
    if (elapsedTime >= frameDuration) {
        currentFrame = next;
        lastTime = now;
    }
    return t;
}

int CMD2Object::nextFrame() const {
    if (model.animations.empty()) return currentFrame;   // a single pose
    const tAnimationInfo& a = model.animations[static_cast<size_t>(currentAnimation)];
    int next = a.endFrame > 0 ? (currentFrame + 1) % a.endFrame : 0;
    if (next == 0) next = a.startFrame;
    return next;
}

const CMD2Object::Pose& CMD2Object::pose() {
    // With the engine running a frame is one pass of its update; without it
    // (tools, tests) each new tick of the clock is a new frame.
    const uint64_t frame = CTickSource::getFrame();
    const uint32_t ticks = (CTickSource::isFixed() || frame == 0) ? CTickSource::getTicks() : 0;
    if (poseValid && frame == poseFrame && ticks == poseTicks) return framePose;
    poseValid = true;
    poseFrame = frame;
    poseTicks = ticks;
    const int next = nextFrame();
    const float t = currentTime(next);
    // currentTime may have stepped the frame: blend from the frame it holds now.
    framePose.from = frameIndex(currentFrame);
    framePose.to = frameIndex(next);
    framePose.t = t;
    return framePose;
}

void CMD2Object::blend(const Pose& p, t3DObject& out) const {
    const t3DObject& first = model.objects[0];
    const t3DObject& a = model.objects[p.from];
    const t3DObject& b = model.objects[p.to];
    out.vertices.resize(a.vertices.size());
    for (size_t v = 0; v < a.vertices.size(); ++v)
        out.vertices[v] = a.vertices[v] + (b.vertices[v] - a.vertices[v]) * p.t;
    out.normals = a.normals;
    if (out.faces.size() != first.faces.size()) out.faces = first.faces;
    out.vertexCount = first.vertexCount;
    out.faceCount = first.faceCount;
}

void CMD2Object::draw(bool textured) {
    if (model.objects.empty()) return;
    MatrixStack::push();
    applyTransform();
    const Pose& p = pose();
    GLState gl(GLState::KEEP);
    if (textured) {
        gl.activeTexture(GL_TEXTURE0_ARB);
        gl.enable(GL_TEXTURE_2D);
        gl.bindTexture2D(texture ? texture : whiteTexture());
    }
    const t3DObject& first = model.objects[0];
    const t3DObject& a = model.objects[p.from];
    const t3DObject& b = model.objects[p.to];
    const float t = p.t;
    const bool hasCoords = !first.texCoords.empty();
    Batcher::begin(Batcher::TRIANGLES);
    for (const tFace& f : first.faces)
        for (int k = 0; k < 3; ++k) {
            const int32_t v = f.vertIndex[k];
            if (hasCoords) Batcher::texCoord(first.texCoords[f.coordIndex[k]].x, first.texCoords[f.coordIndex[k]].y);
            Batcher::normal3(a.normals[v].data());
            const CVector3 p = a.vertices[v] + (b.vertices[v] - a.vertices[v]) * t;
            Batcher::vertex(p.x, p.y, p.z);
        }
    Batcher::end();
    MatrixStack::pop();
}

void CMD2Object::setAnimation(int index) {
    if (model.animations.empty()) return;
    const int count = static_cast<int>(model.animations.size());
    currentAnimation = ((index % count) + count) % count;
    currentFrame = model.animations[static_cast<size_t>(currentAnimation)].startFrame;
    poseValid = false;
    refreshBounds();
}

void CMD2Object::drawBoundingBox() {
    if (model.objects.empty()) return;
    const t3DObject& f = model.objects[frameIndex(currentFrame)];
    MatrixStack::push();
    applyTransform();
    drawBoxOutline(f.boxMin, f.boxMax, 1, 1, 1);
    MatrixStack::pop();
}

void CMD2Object::computeHalfHeight() {
    float largest = 0, smallest = 0;
    if (!model.objects.empty())
        for (const t3DObject& frame : model.objects)
            for (const tFace& f : model.objects[0].faces)
                for (int32_t v : f.vertIndex) {
                    largest = std::max(largest, frame.vertices[v].z);
                    smallest = std::min(smallest, frame.vertices[v].z);
                }
    halfHeight = (largest - smallest) / 2;
}

void CMD2Object::setScale(float x, float y, float z) { scaleTo(CVector3(x, y, z)); }
void CMD2Object::setRotation(float angle) { turnTo(angle); }
void CMD2Object::setPosition(float x, float y, float z) { placeAt(CVector3(x, y, z)); }

void CMD2Object::updateShadowVolume(const CVector3& lightPosition) {
    if (model.objects.empty()) return;
    blend(pose(), shadowMesh);
    // The faces' normals change with the pose: let the volume compute them anew.
    shadowVolume = CShadowVolume();
    shadowVolume.build(shadowMesh, lightPosition, position, scale, rotationAngle, rotationAxis);
}

void CMD2Object::drawShadowVolumes() {
    if (model.objects.empty()) return;
    ShadowStencil::render([this] { shadowVolume.draw(); });
}

void CMD2Object::drawShadowVolumeGeometry() {
    if (!model.objects.empty()) shadowVolume.draw();
}

int64_t CMD2Object::getVertexCount() const { return vertexCount; }

void CMD2Object::setAnimationSpeed(float fps) {
    animationSpeed = fps;
    frameDuration = 1000 / fps;
}
