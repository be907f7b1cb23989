#ifndef MARTEN_COBJLOADER_H
#define MARTEN_COBJLOADER_H

#include <cstdint>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "formats/ObjParser.h"
#include "formats/Structures.h"
#include "render/MeshBuffer.h"

// The loaded model: objects and materials, with the box over all objects,
// and the objects' buffers (one per object; their names are also in the
// objects' records).
struct tObjModel {
    // Sizes of objects and materials.
    //@{
    int32_t objectCount = 0;
    int32_t materialCount = 0;
    //@}
    // The materials addMaterial added.
    std::vector<tMaterialInfo> materials;
    // The meshes, each with its buffer objects.
    std::vector<t3DObject> objects;
    // Axis-aligned box around all objects, in model space.
    //@{
    CVector3 boxMin;
    CVector3 boxMax;
    //@}
    // One buffer set per object, drawn by drawBuffers.
    std::vector<MeshBuffer> buffers;
};

// Reads an OBJ file (the subset ObjParser knows) into a model and makes its
// buffer objects. Prints the reader's progress lines.
class CObjLoader {
public:
    virtual ~CObjLoader() = default;

    // Reads the file into `model` (replacing it) and makes its buffers;
    // false, with the reader's message printed, when it cannot be read or is
    // refused. Needs the window.
    virtual bool importObj(tObjModel* model, const char* fileName);
    // Gives object `objectIndex` material `materialIndex`; an object index
    // out of range is ignored.
    virtual void setObjectMaterial(tObjModel& model, int objectIndex, int materialIndex);
    // Appends a material named `name` with texture file `file` and colour
    // red, green, blue (0 to 255).
    virtual void addMaterial(tObjModel& model, const std::string& name, const std::string& file, unsigned char red,
                             unsigned char green, unsigned char blue);
    // Uploads each object's per-corner positions, normals and texture
    // coordinates into buffer objects.
    virtual void createBuffers(tObjModel& model);
};

#endif
