#ifndef MARTEN_STRUCTURES_H
#define MARTEN_STRUCTURES_H

#include <cstdint>
#include <optional>
#include <vector>

#include "Basic/CVector2.h"
#include "Basic/CVector3.h"

// The plain records the model loaders fill. Character arrays hold
// NUL-terminated names; unset bytes are 0xFF.

struct tMaterialInfo {
    tMaterialInfo();
    char name[255];
    char fileName[255];        // empty: the material has no texture
    unsigned char color[3];    // RGB, 0-255
    int32_t textureId = 0;     // index among the model's textures
    float reserved[4] = {};
};

// One triangle.
struct tFace {
    int32_t vertIndex[3] = {0, 0, 0};    // into the object's vertices and normals, in winding order
    int32_t coordIndex[3] = {0, 0, 0};   // into the object's texture coordinates
    // Unit normal written by the first shadow-volume build of the mesh.
    std::optional<CVector3> normal;
};

// One mesh of a model.
struct t3DObject {
    t3DObject();
    int32_t vertexCount = 0;
    int32_t faceCount = 0;
    int32_t texCoordCount = 0;
    int32_t materialId = -1;
    bool hasTexture = false;
    char name[255];
    std::vector<CVector3> vertices;
    std::vector<CVector3> normals;      // one unit normal per vertex
    std::vector<CVector2> texCoords;
    std::vector<tFace> faces;
    CVector3 boxMin;                    // model space
    CVector3 boxMax;
    uint32_t vertexBuffer = 0;
    uint32_t normalBuffer = 0;
    uint32_t texCoordBuffer = 0;
    int64_t drawCount = 0;              // 3 x faceCount
};

// A texture coordinate (u, v).
struct vertex2d {
    float x = 0;
    float y = 0;
};

// A named run of frames of an animated model.
struct tAnimationInfo {
    tAnimationInfo();
    char name[255];
    int32_t startFrame = 0;
    int32_t endFrame = 0;
    int32_t reserved[2] = {0, 0};
};

#endif
