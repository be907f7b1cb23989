#include "Models/CMD2Object.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include "core/CConsole.h"
#include "Models/ShadowStencil.h"
#include "core/CTickSource.h"
#include "render/Batcher.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/ModelTextures.h"
#include "render/TextureFactory.h"

namespace {

const std::shared_ptr<const tMD2Model>& emptyModel() {
    static const std::shared_ptr<const tMD2Model> empty = std::make_shared<const tMD2Model>();
    return empty;
}

// The decoded models in use, by file and skin, with the file's size and time
// when it was read. An entry holds its model weakly: the model goes with its
// last object, and a file that changed on disk is read again.
class SharedModels {
public:
    // The model of that file and skin: shared when one is in use and the
    // file has not changed, else read now (null, with `error` set, when the
    // loader refuses it).
    std::shared_ptr<const tMD2Model> get(const std::string& file, const std::string& skin, std::string& error) {
        const Stamp stamp = stampOf(file);
        const Key key(file, skin);
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto found = entries.find(key);
            if (found != entries.end() && found->second.stamp == stamp && stamp.known)
                if (std::shared_ptr<const tMD2Model> model = found->second.model.lock()) return model;
        }
        CMD2Loader loader;
        auto model = std::make_shared<tMD2Model>();
        if (!loader.importMD2(*model, file, skin)) {
            error = loader.error();
            return nullptr;
        }
        // A skin is drawn from the object's own texture: every object marks it alike.
        for (tMaterialInfo& material : model->materials)
            if (material.fileName[0] != '\0') material.textureId = 1;
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = entries.begin(); it != entries.end();)
            it = it->second.model.expired() ? entries.erase(it) : std::next(it);
        entries[key] = Entry{stamp, model};
        return model;
    }

private:
    using Key = std::pair<std::string, std::string>;
    struct Stamp {
        bool known = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const Stamp& o) const { return known == o.known && size == o.size && time == o.time; }
    };
    struct Entry {
        Stamp stamp;
        std::weak_ptr<const tMD2Model> model;
    };

    static Stamp stampOf(const std::string& file) {
        Stamp stamp;
        std::error_code sizeError, timeError;
        stamp.size = std::filesystem::file_size(file, sizeError);
        stamp.time = std::filesystem::last_write_time(file, timeError);
        stamp.known = !sizeError && !timeError;
        return stamp;
    }

    std::mutex mutex;
    std::map<Key, Entry> entries;
};

SharedModels& sharedModels() {
    static SharedModels models;
    return models;
}

}  // namespace

CMD2Object::CMD2Object() : model(emptyModel()) {}

CMD2Object::~CMD2Object() { ModelTextures::release(texture); }

bool CMD2Object::load(const std::string& modelFile, const std::string& skinFile) {
    std::string error;
    std::shared_ptr<const tMD2Model> loaded = sharedModels().get(modelFile, skinFile, error);
    shadowNormalsFrame = -1;
    if (!loaded) {
        // A file the loader cannot use leaves an empty model, not a closed program.
        std::printf("%s\n", error.c_str());
        model = emptyModel();
        return false;
    }
    // The loader's lines, the same for a model read now and a shared one.
    if (CConsole::showsProgress()) CConsole::progress(CMD2Loader::skinProgress(skinFile));
    model = std::move(loaded);
    vertexCount = 3 * static_cast<int64_t>(model->objects[0].faceCount);
    computeHalfHeight();
    for (const tMaterialInfo& material : model->materials) {
        if (material.fileName[0] == '\0') continue;
        ModelTextures::release(texture);
        texture = ModelTextures::load(material.fileName);
    }
    currentAnimation = 0;
    currentFrame = 0;
    poseValid = false;
    refreshBounds();
    return true;
}

int CMD2Object::frameIndex(int frame) const {
    return frame >= 0 && frame < static_cast<int>(model->objects.size()) ? frame : 0;
}

bool CMD2Object::modelBounds(CVector3& min, CVector3& max) const {
    if (model->objects.empty()) return false;
    const t3DObject& f = model->objects[frameIndex(currentFrame)];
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
    if (model->animations.empty()) return currentFrame;   // a single pose
    const tAnimationInfo& a = model->animations[static_cast<size_t>(currentAnimation)];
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

void CMD2Object::blend(const Pose& p, t3DObject& out) {
    const t3DObject& first = model->objects[0];
    const t3DObject& a = model->objects[p.from];
    const t3DObject& b = model->objects[p.to];
    out.vertices.resize(a.vertices.size());
    for (size_t v = 0; v < a.vertices.size(); ++v)
        out.vertices[v] = a.vertices[v] + (b.vertices[v] - a.vertices[v]) * p.t;
    // The blend takes the first frame's normals: copied once per frame of the
    // animation, not once per blend.
    if (shadowNormalsFrame != p.from || out.normals.size() != a.normals.size()) {
        out.normals = a.normals;
        shadowNormalsFrame = p.from;
    }
    if (out.faces.size() != first.faces.size()) out.faces = first.faces;
    out.vertexCount = first.vertexCount;
    out.faceCount = first.faceCount;
}

void CMD2Object::draw(bool textured) {
    if (model->objects.empty()) return;
    MatrixStack::push();
    applyTransform();
    const Pose& p = pose();
    GLState gl(GLState::KEEP);
    if (textured) {
        gl.activeTexture(GL_TEXTURE0_ARB);
        gl.enable(GL_TEXTURE_2D);
        gl.bindTexture2D(texture ? texture : whiteTexture());
    }
    const t3DObject& first = model->objects[0];
    const t3DObject& a = model->objects[p.from];
    const t3DObject& b = model->objects[p.to];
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
    if (model->animations.empty()) return;
    const int count = static_cast<int>(model->animations.size());
    currentAnimation = ((index % count) + count) % count;
    currentFrame = model->animations[static_cast<size_t>(currentAnimation)].startFrame;
    poseValid = false;
    refreshBounds();
}

void CMD2Object::drawBoundingBox() {
    if (model->objects.empty()) return;
    const t3DObject& f = model->objects[frameIndex(currentFrame)];
    MatrixStack::push();
    applyTransform();
    drawBoxOutline(f.boxMin, f.boxMax, 1, 1, 1);
    MatrixStack::pop();
}

void CMD2Object::computeHalfHeight() {
    float largest = 0, smallest = 0;
    if (!model->objects.empty())
        for (const t3DObject& frame : model->objects)
            for (const tFace& f : model->objects[0].faces)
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
    if (model->objects.empty()) return;
    blend(pose(), shadowMesh);
    // The faces' normals change with the pose: let the volume compute them anew.
    shadowVolume = CShadowVolume();
    shadowVolume.build(shadowMesh, lightPosition, position, scale, rotationAngle, rotationAxis);
}

void CMD2Object::drawShadowVolumes() {
    if (model->objects.empty()) return;
    ShadowStencil::render([this] { shadowVolume.draw(); });
}

void CMD2Object::drawShadowVolumeGeometry() {
    if (!model->objects.empty()) shadowVolume.draw();
}

int64_t CMD2Object::getVertexCount() const { return vertexCount; }

void CMD2Object::setAnimationSpeed(float fps) {
    animationSpeed = fps;
    frameDuration = 1000 / fps;
}
