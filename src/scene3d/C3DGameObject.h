#ifndef MARTEN_C3DGAMEOBJECT_H
#define MARTEN_C3DGAMEOBJECT_H

#include <cstdint>
#include <memory>
#include <string>

#include "Basic/CVector3.h"
#include "formats/Structures.h"

class CMeshObject;
class C3DSObject;
class CMD2Object;
class CObj;
class CTObject;

// One placed model in the 3D scene. It forwards placement, drawing, bounds
// and shadow requests to the model of the kind it holds; without a model
// every forwarding call does nothing.
class C3DGameObject {
public:
    // Kinds 0 to 3 are the model files (engine XML, MD2, 3DS, OBJ); 4 a mesh made in code.
    enum ModelKind { KIND_XML = 0, KIND_MD2 = 1, KIND_3DS = 2, KIND_OBJ = 3, KIND_MESH = 4 };

    C3DGameObject();
    ~C3DGameObject();
    C3DGameObject(const C3DGameObject&) = delete;
    C3DGameObject& operator=(const C3DGameObject&) = delete;

    // Each prints why and keeps no model when the file cannot be used.
    bool loadMD2(const char* modelFile, const char* skinFile);
    bool load3DS(const std::string& texturePath, const std::string& fileName, bool swapYZ);
    // Takes a mesh made in code (it must pass CMeshObject::setMesh); false
    // and no model if it does not.
    bool loadMesh(t3DObject mesh, float red, float green, float blue);
    void loadXML(const std::string& file);
    void loadOBJ(const std::string& modelFile, const std::string& textureFile);
    void draw(bool textured);
    void setPosition(float x, float y, float z);
    CVector3 getPosition() const;
    void setCastsShadow(bool casts);
    bool castsShadow() const;
    void setEnabled(bool on);
    bool isEnabled() const;
    void drawShadowVolumeGeometry();
    void setScale(float x, float y, float z);
    void setRotation(float angle);
    void updateShadowVolume();
    void drawShadowVolumes();
    void setShadowDirty(bool dirty);
    int64_t getVertexCount() const;
    void drawBoundingBox();
    CVector3 getBoundsMin() const;
    CVector3 getBoundsMax() const;
    bool isVisible() const;
    void setVisible(bool visible);
    void updateVisibility();
    // For MD2 models only; nothing for the other kinds.
    void setAnimation(int32_t index);
    void setAnimationSpeed(float speed);

    int32_t getKind() const { return kind; }
    bool isShadowDirty() const { return shadowDirty; }
    // True when a model of the current kind is loaded.
    bool hasModel() const;
    CMeshObject* getMesh() const { return meshModel.get(); }
    CTObject* getXML() const { return xmlModel.get(); }
    CObj* getOBJ() const { return objModel.get(); }
    CMD2Object* getMD2() const { return md2Model.get(); }
    C3DSObject* get3DS() const { return model3ds.get(); }

private:
    // Calls f with the model of the recorded kind; false when there is none.
    template <typename F>
    bool forward(F f) const;

    std::unique_ptr<CTObject> xmlModel;
    std::unique_ptr<CObj> objModel;
    std::unique_ptr<CMD2Object> md2Model;
    std::unique_ptr<C3DSObject> model3ds;
    std::unique_ptr<CMeshObject> meshModel;
    int32_t kind = KIND_XML;
    bool castsShadowFlag = false;
    bool enabled = true;
    bool shadowDirty = true;
    bool visible = false;
};

#endif
