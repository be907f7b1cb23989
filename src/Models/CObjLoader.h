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
    int32_t objectCount = 0;
    int32_t materialCount = 0;
    std::vector<tMaterialInfo> materials;
    std::vector<t3DObject> objects;
    CVector3 boxMin;
    CVector3 boxMax;
    std::vector<MeshBuffer> buffers;
};

// Reads an OBJ file (the subset ObjParser knows) into a model and makes its
// buffer objects. Prints the reader's progress lines.
class CObjLoader {
public:
    virtual ~CObjLoader() = default;

    virtual bool importObj(tObjModel* model, const char* fileName);
    virtual void setObjectMaterial(tObjModel& model, int objectIndex, int materialIndex);
    virtual void addMaterial(tObjModel& model, const std::string& name, const std::string& file, unsigned char red,
                             unsigned char green, unsigned char blue);
    virtual void createBuffers(tObjModel& model);
};

#endif
