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
    // The material's name, as faces refer to it.
    char name[255];
    char fileName[255];        // empty: the material has no texture
    unsigned char color[3];    // RGB, 0-255
    int32_t textureId = 0;     // index among the model's textures
    // Unused; kept zero.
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
    // Number of entries in vertices, faces and texCoords.
    //@{
    int32_t vertexCount = 0;
    int32_t faceCount = 0;
    int32_t texCoordCount = 0;
    //@}
    // Index of the object's material in the model's materials; -1 for none.
    int32_t materialId = -1;
    // True when the object's material names a texture file.
    bool hasTexture = false;
    // The object's name from the file.
    char name[255];
    // Positions in model space (the file's own units).
    std::vector<CVector3> vertices;
    std::vector<CVector3> normals;      // one unit normal per vertex
    // Texture coordinates (u, v), usually 0 to 1 across the texture.
    std::vector<CVector2> texCoords;
    // The triangles: vertIndex into vertices and normals, coordIndex into
    // texCoords.
    std::vector<tFace> faces;
    // Axis-aligned box around the vertices.
    //@{
    CVector3 boxMin;                    // model space
    CVector3 boxMax;
    //@}
    // OpenGL vertex buffer names for the expanded positions, normals and texture
    // coordinates; 0 until the model class uploads them (it also deletes them).
    //@{
    uint32_t vertexBuffer = 0;
    uint32_t normalBuffer = 0;
    uint32_t texCoordBuffer = 0;
    //@}
    int64_t drawCount = 0;              // 3 x faceCount
};

// A texture coordinate (u, v).
struct vertex2d {
    // u and v.
    //@{
    float x = 0;
    float y = 0;
    //@}
};

// A named run of frames of an animated model.
struct tAnimationInfo {
    tAnimationInfo();
    // Animation name, the frame names without their number (e.g. "run").
    char name[255];
    // Index of the run's first frame.
    int32_t startFrame = 0;
    // End of the run: the index of the first frame after it (for the file's
    // last run, the index of its last frame).
    int32_t endFrame = 0;
    // Unused; kept zero.
    int32_t reserved[2] = {0, 0};
};

#endif
