#ifndef MARTEN_CMD2OBJECT_H
#define MARTEN_CMD2OBJECT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "Models/CEntity.h"
#include "Models/CShadowVolume.h"
#include "formats/CMD2Loader.h"

// A keyframe-animated MD2 model with its skin. Drawing blends the current
// frame of the chosen animation into the next one; frames advance on the
// engine's tick source. Objects loading the same file with the same skin
// share one decoded model, which nobody changes and which lives as long as
// the last of them (a file changed on disk is read again).
class CMD2Object : public CEntity {
public:
    // An empty model; load fills it.
    CMD2Object();
    ~CMD2Object() override;
    CMD2Object(const CMD2Object&) = delete;
    CMD2Object& operator=(const CMD2Object&) = delete;

    // False after printing why when the file cannot be used; the model is then empty.
    bool load(const std::string& modelFile, const std::string& skinFile);
    // Steps to nextFrame once a frame's time has passed; returns the share of
    // the frame time passed (above 1 after a stall).
    float currentTime(int nextFrame);
    // Draws this frame's pose at the placement, skinned when `textured`;
    // nothing for an empty model. Call once a frame.
    void draw(bool textured);
    // Plays animation `index` (wrapped into range) from its first frame;
    // nothing for a model without animations.
    void setAnimation(int index);
    // Outlines the world box in 3D (a debug view).
    void drawBoundingBox();
    // Half the extent of all frames along the model's z axis, for
    // getHalfHeight; load calls it.
    void computeHalfHeight();
    // Scales the model along its own x, y and z (1 is the file's size); the
    // box follows.
    void setScale(float x, float y, float z);
    // Turns the model by `angle` degrees about its rotationAxis (y, the
    // vertical, by default; counter-clockwise seen from above); the box follows.
    void setRotation(float angle);
    // Places the model: its origin at (x, y, z) world units; the world box follows.
    void setPosition(float x, float y, float z);
    // Rebuilds the shadow volume from this frame's pose for a light at
    // `lightPosition` (world units).
    void updateShadowVolume(const CVector3& lightPosition);
    // Marks the pixels inside the shadow volumes in the stencil buffer, for
    // the 3D object manager's shadow pass.
    void drawShadowVolumes();
    // Draws the shadow volumes' triangles as they are, no stencil set-up
    // (for the shadow volume debug view).
    void drawShadowVolumeGeometry();
    // Corners drawn per frame: 3 per triangle.
    int64_t getVertexCount() const;
    // Animation frames per second (5 by default); must be above 0.
    void setAnimationSpeed(float fps);

    // The pose of this frame: the animation clock is read once per frame, so
    // the drawing, the shadow map's depth pass and the shadow volume agree.
    struct Pose {
        // Frame indices blended from and to.
        //@{
        int from = 0;
        int to = 0;
        //@}
        // How far into the blend, 0 (all `from`) to 1 (all `to`).
        float t = 0;
    };
    // Frame `from` blended into frame `to` at t; draws and shadows use it.
    const Pose& pose();
    // The blended frame the last shadow volume was built from.
    const t3DObject& getShadowMesh() const { return shadowMesh; }
    // The frame drawn after the current one in the current animation.
    int nextFrame() const;
    // Index of the frame the pose blends from.
    int getCurrentFrame() const { return currentFrame; }
    // Index of the animation playing.
    int getCurrentAnimation() const { return currentAnimation; }
    // See computeHalfHeight.
    float getHalfHeight() const { return halfHeight; }
    // Milliseconds per animation frame (1000 / the animation speed).
    float getFrameDuration() const { return frameDuration; }
    // The loaded data (shared with the other objects loading the same file).
    const tMD2Model& getModel() const { return *model; }
    // OpenGL texture of the skin; 0 without one.
    uint32_t getTexture() const { return texture; }

protected:
    // The current frame's box.
    bool modelBounds(CVector3& min, CVector3& max) const override;

private:
    // A frame index that names a frame of the model, else 0.
    int frameIndex(int frame) const;
    // Frame 0's faces with the pose's vertices and normals (the normals are
    // copied only when the pose's first frame changes).
    void blend(const Pose& p, t3DObject& out);

    // Never null: an empty model until a load succeeds.
    std::shared_ptr<const tMD2Model> model;
    int32_t shadowNormalsFrame = -1;   // the frame whose normals shadowMesh holds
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
