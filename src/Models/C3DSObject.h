#ifndef MARTEN_C3DSOBJECT_H
#define MARTEN_C3DSOBJECT_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "Models/CEntity.h"
#include "Models/CShadowVolume.h"
#include "formats/CLoad3DS.h"
#include "render/MeshBuffer.h"

class CShader;

// A model read from a 3DS file, with its textures (one per material that
// names a file), its buffer objects and one shadow volume per mesh object.
class C3DSObject : public CEntity {
public:
    // Whether a world-space box can be seen; the scene sets the camera's test.
    using BoxTest = std::function<bool(const CVector3& min, const CVector3& max)>;

    // An empty model; load fills it.
    C3DSObject();
    ~C3DSObject() override;
    C3DSObject(const C3DSObject&) = delete;
    C3DSObject& operator=(const C3DSObject&) = delete;

    // False after printing why when the file cannot be used; the model is then empty.
    bool load(const std::string& texturePath, const std::string& fileName, bool swapYZ);
    // Immediate mode, skipping objects the box test rejects.
    void draw();
    // Draws the model-wide buffers untextured, for the shadow map's depth
    // pass; nothing before buildModelBuffers.
    void drawDepth();
    // Draws every object from its buffer objects, with its material's texture
    // when useTextures; skips objects the box test rejects.
    void drawBuffers(bool useTextures);
    // Outlines the world box in 3D (a debug view).
    void drawBoundingBox();
    // Draws the bounding sphere around the placed model (a debug view).
    void drawBoundingSphere();
    // Places the model's origin at `p` (world units); the box follows.
    void setPosition(const CVector3& p);
    // Places the model: its origin at (x, y, z) world units; the world box follows.
    void setPosition(float x, float y, float z);
    // Turns the model by `angle` degrees about its rotationAxis (y, the
    // vertical, by default; counter-clockwise seen from above); the box follows.
    void setRotation(float angle);
    // Scales the model along its own x, y and z (1 is the file's size); the
    // box follows.
    void setScale(float x, float y, float z);
    // Rebuilds the shadow volumes for a light at `lightPosition` (world
    // units) and the current placement; the 3D object manager calls it when
    // shadows are on.
    void buildShadowVolumes(const CVector3& lightPosition);
    // Marks the pixels inside the shadow volumes in the stencil buffer, for
    // the 3D object manager's shadow pass.
    void drawShadowVolumes();
    // Draws the shadow volumes' triangles as they are, no stencil set-up
    // (for the shadow volume debug view).
    void drawShadowVolumeGeometry();
    // Corners drawn per frame: 3 per triangle.
    int64_t getVertexCount() const;

    // The model-wide buffers drawDepth draws; load does not make them.
    void buildModelBuffers();
    // Sets the visibility test draw and drawBuffers apply; none: all drawn.
    void setBoxTest(BoxTest test) { boxVisible = std::move(test); }
    // The loaded data.
    const t3DModel& getModel() const { return model; }
    // OpenGL texture of a material; 0 when it has none or the index is out
    // of range.
    uint32_t getTexture(int material) const { return material >= 0 && material < kMaxTextures ? textures[material] : 0; }
    // "Data/WALL.JPG" -> "Data/WALL.tga": the textures ship as TGA files.
    static std::string texturePathFor(const std::string& texturePath, const std::string& fileName);

protected:
    bool modelBounds(CVector3& min, CVector3& max) const override;

private:
    static constexpr int kMaxTextures = CLoad3DS::kMaxMaterials;
    void buildObjectBuffers();
    void releaseGL();

    CLoad3DS loader;
    t3DModel model;
    uint32_t textures[kMaxTextures] = {};
    std::vector<MeshBuffer> objectBuffers;   // one per mesh object; names also in the objects' records
    MeshBuffer modelBuffer;                  // all objects together, for drawDepth
    CShader** shader = nullptr;
    std::vector<CShadowVolume> shadowVolumes;
    BoxTest boxVisible;
};

#endif
