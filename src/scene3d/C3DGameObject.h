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

    // The loaders below each print why and keep no model when the file
    // cannot be used. Every name is relative to the data root ("Data/...").

    // An MD2 model (animated, frames interpolated) with its skin picture.
    bool loadMD2(const char* modelFile, const char* skinFile);
    // A 3DS model; its textures are looked up in the folder texturePath.
    // swapYZ: true for files made with z up (most 3DS exports), which then
    // stand upright in the engine's y-up world; false keeps the file's axes.
    bool load3DS(const std::string& texturePath, const std::string& fileName, bool swapYZ);
    // Takes a mesh made in code (it must pass CMeshObject::setMesh); false
    // and no model if it does not.
    bool loadMesh(t3DObject mesh, float red, float green, float blue);
    // A model in the engine's XML format (its textures named inside).
    void loadXML(const std::string& file);
    // An OBJ model with one texture picture.
    void loadOBJ(const std::string& modelFile, const std::string& textureFile);
    // Draws the model at its place (the 3D object manager does this each
    // frame; call it yourself only for an object not added there).
    void draw(bool textured);
    // The place in world units (y up).
    void setPosition(float x, float y, float z);
    // See setPosition.
    CVector3 getPosition() const;
    // Whether the object throws a shadow (ground planes usually do not).
    void setCastsShadow(bool casts);
    // See setCastsShadow.
    bool castsShadow() const;
    // A disabled object is neither drawn nor shadowed.
    void setEnabled(bool on);
    // See setEnabled.
    bool isEnabled() const;
    // The shadow volume's geometry alone (the stencil passes use it).
    void drawShadowVolumeGeometry();
    // Scale along each axis (1: as in the file).
    void setScale(float x, float y, float z);
    // Turn about the vertical (y) axis, in degrees.
    void setRotation(float angle);
    // Rebuilds the shadow volume for the current light.
    void updateShadowVolume();
    // Draws the shadow volume visibly (a debugging view).
    void drawShadowVolumes();
    // Marks the shadow volume for a rebuild (after the object or light moved).
    void setShadowDirty(bool dirty);
    // Vertices drawn for this object (for statistics).
    int64_t getVertexCount() const;
    // Draws the axis-aligned bounds as lines.
    void drawBoundingBox();
    // The lower corner of the bounds, in model units before scale and place.
    CVector3 getBoundsMin() const;
    // The upper corner of the bounds; see getBoundsMin.
    CVector3 getBoundsMax() const;
    // Whether the last frustum test found the object in view.
    bool isVisible() const;
    // Sets what isVisible answers (updateVisibility does it from the camera).
    void setVisible(bool visible);
    // Tests the bounds against the camera's frustum.
    void updateVisibility();
    // For MD2 models only; nothing for the other kinds. The animation by its
    // index in the file's animation list (0: the first, e.g. "stand").
    void setAnimation(int32_t index);
    // MD2 only: the animation's playing speed factor (1: as made).
    void setAnimationSpeed(float speed);

    // The kind of the loaded model (ModelKind).
    int32_t getKind() const { return kind; }
    // See setShadowDirty.
    bool isShadowDirty() const { return shadowDirty; }
    // True when a model of the current kind is loaded.
    bool hasModel() const;
    // The model of each kind, or null: for what the object does not forward.
    CMeshObject* getMesh() const { return meshModel.get(); }
    // See getMesh.
    CTObject* getXML() const { return xmlModel.get(); }
    // See getMesh.
    CObj* getOBJ() const { return objModel.get(); }
    // See getMesh.
    CMD2Object* getMD2() const { return md2Model.get(); }
    // See getMesh.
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
