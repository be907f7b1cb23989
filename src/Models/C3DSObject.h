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

    C3DSObject();
    ~C3DSObject() override;
    C3DSObject(const C3DSObject&) = delete;
    C3DSObject& operator=(const C3DSObject&) = delete;

    // False after printing why when the file cannot be used; the model is then empty.
    bool load(const std::string& texturePath, const std::string& fileName, bool swapYZ);
    // Immediate mode, skipping objects the box test rejects.
    void draw();
    void drawDepth();
    void drawBuffers(bool useTextures);
    void drawBoundingBox();
    void drawBoundingSphere();
    void setPosition(const CVector3& p);
    void setPosition(float x, float y, float z);
    void setRotation(float angle);
    void setScale(float x, float y, float z);
    void buildShadowVolumes(const CVector3& lightPosition);
    void drawShadowVolumes();
    void drawShadowVolumeGeometry();
    int64_t getVertexCount() const;

    // The model-wide buffers drawDepth draws; load does not make them.
    void buildModelBuffers();
    void setBoxTest(BoxTest test) { boxVisible = std::move(test); }
    const t3DModel& getModel() const { return model; }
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
