#ifndef MARTEN_CTOBJECT_H
#define MARTEN_CTOBJECT_H

#include <cstdint>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "Models/CEntity.h"
#include "Models/CShadowVolume.h"
#include "formats/CTObjectLoader.h"
#include "formats/Structures.h"

// A model in the engine's own XML format, drawn in immediate mode (or
// through the parallax shader) and casting stencil shadows. It owns the
// textures its materials and height maps load.
class CTObject : public CEntity {
public:
    CTObject();
    ~CTObject();
    CTObject(const CTObject&) = delete;
    CTObject& operator=(const CTObject&) = delete;

    // A file that cannot be read prints the reader's message and leaves the
    // model empty.
    void load(const std::string& fileName);
    void draw(bool textured);
    void drawParallax(bool textured);
    void drawBoundingBox();
    void updateShadowVolume(const CVector3& lightPosition);
    void setScale(float x, float y, float z);
    void setRotation(float angle);
    void drawShadowVolumeGeometry();
    void setPosition(float x, float y, float z);
    void drawShadowVolumes();
    int64_t getVertexCount() const;

    const TModel& getModel() const { return model; }

protected:
    bool modelBounds(CVector3& min, CVector3& max) const override;

private:
    void bindFaceTexture(const TFace& face, bool textured);
    // A vertex with its texture coordinate (when it has one) and colour.
    static void drawCorner(const TMesh& mesh, int32_t index);
    void drawFaces(const TMesh& mesh, bool textured, bool parallax);

    TModel model;
    std::vector<t3DObject> shadowMeshes;     // the meshes as triangles, for the shadow volumes
    std::vector<CShadowVolume> shadowVolumes;
    std::vector<uint32_t> textures;          // loaded here, deleted with the model
};

#endif
