#ifndef MARTEN_COBJ_H
#define MARTEN_COBJ_H

#include <cstdint>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "Models/CEntity.h"
#include "Models/CObjLoader.h"
#include "Models/CShadowVolume.h"

// An OBJ model with one texture for the whole model, drawn in immediate
// mode or from its buffer objects, casting one shadow volume per object.
// It owns its texture and buffers.
class CObj : public CEntity {
public:
    CObj();
    ~CObj();
    CObj(const CObj&) = delete;
    CObj& operator=(const CObj&) = delete;

    // A file that cannot be read leaves the model empty (nothing is drawn).
    void load(const std::string& modelFile, const std::string& textureFile);
    void draw(bool textured);
    void drawBuffers(bool textured);
    void drawBoundingBox();
    void setPosition(float x, float y, float z);
    void setRotation(float angle);
    void setScale(float x, float y, float z);
    void buildShadowVolumes(const CVector3& lightPosition);
    void drawShadowVolumes();
    void drawShadowVolumeGeometry();
    int64_t getVertexCount() const;

    const tObjModel& getModel() const { return model; }
    uint32_t getTexture() const { return texture; }

protected:
    bool modelBounds(CVector3& min, CVector3& max) const override;

private:
    void releaseGL();
    // The colour of the object's material; none without a material.
    const unsigned char* materialColour(const t3DObject& object) const;

    CObjLoader loader;
    tObjModel model;
    uint32_t texture = 0;
    int64_t vertexCount = 0;
    std::vector<CShadowVolume> shadowVolumes;
};

#endif
