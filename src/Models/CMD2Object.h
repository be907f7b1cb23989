#ifndef MARTEN_CMD2OBJECT_H
#define MARTEN_CMD2OBJECT_H

#include <cstdint>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "Models/CEntity.h"
#include "Models/CShadowVolume.h"
#include "formats/CMD2Loader.h"

// A keyframe-animated MD2 model with its skin. Drawing blends the current
// frame of the chosen animation into the next one; frames advance on the
// engine's tick source.
class CMD2Object : public CEntity {
public:
    CMD2Object();
    ~CMD2Object() override;
    CMD2Object(const CMD2Object&) = delete;
    CMD2Object& operator=(const CMD2Object&) = delete;

    // False after printing why when the file cannot be used; the model is then empty.
    bool load(const std::string& modelFile, const std::string& skinFile);
    // Steps to nextFrame once a frame's time has passed; returns the share of
    // the frame time passed (above 1 after a stall).
    float currentTime(int nextFrame);
    void draw(bool textured);
    void setAnimation(int index);
    void drawBoundingBox();
    void computeHalfHeight();
    void setScale(float x, float y, float z);
    void setRotation(float angle);
    void setPosition(float x, float y, float z);
    void updateShadowVolume(const CVector3& lightPosition);
    void drawShadowVolumes();
    void drawShadowVolumeGeometry();
    int64_t getVertexCount() const;
    void setAnimationSpeed(float fps);

    // The pose of this frame: the animation clock is read once per frame, so
    // the drawing, the shadow map's depth pass and the shadow volume agree.
    struct Pose {
        int from = 0;
        int to = 0;
        float t = 0;
    };
    // Frame `from` blended into frame `to` at t; draws and shadows use it.
    const Pose& pose();
    // The blended frame the last shadow volume was built from.
    const t3DObject& getShadowMesh() const { return shadowMesh; }
    // The frame drawn after the current one in the current animation.
    int nextFrame() const;
    int getCurrentFrame() const { return currentFrame; }
    int getCurrentAnimation() const { return currentAnimation; }
    float getHalfHeight() const { return halfHeight; }
    float getFrameDuration() const { return frameDuration; }
    const tMD2Model& getModel() const { return model; }
    uint32_t getTexture() const { return texture; }

protected:
    // The current frame's box.
    bool modelBounds(CVector3& min, CVector3& max) const override;

private:
    // A frame index that names a frame of the model, else 0.
    int frameIndex(int frame) const;
    // Frame 0's faces with the pose's vertices and normals.
    void blend(const Pose& p, t3DObject& out) const;

    CMD2Loader loader;
    tMD2Model model;
    int32_t currentAnimation = 0;
    int32_t currentFrame = 0;
    int64_t vertexCount = 0;
    uint32_t texture = 0;
    float elapsedTime = 0;
    float lastTime = 0;
    float animationSpeed = 5;
    float halfHeight = 0;
    CShadowVolume shadowVolume;
    float frameDuration = 200;
    t3DObject shadowMesh;   // the blended frame the shadow volume is built from
    Pose framePose;
    bool poseValid = false;
    uint64_t poseFrame = 0;
    uint32_t poseTicks = 0;
};

#endif
