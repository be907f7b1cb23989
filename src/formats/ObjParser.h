#ifndef MARTEN_OBJPARSER_H
#define MARTEN_OBJPARSER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "formats/Structures.h"

// What the OBJ reader makes of a file: its objects (positions, texture
// coordinates, triangles, vertex normals and boxes) and the model's box.
struct ObjModel {
    std::vector<t3DObject> objects;
    std::vector<tMaterialInfo> materials;
    CVector3 boxMin;
    CVector3 boxMax;
    std::string error;        // why the file was refused; empty when it was read
};

// Reads the small OBJ subset the engine knows: "v" positions, "vt" texture
// coordinates and "f" triangles, a new object starting wherever a vertex
// line follows face lines; indices are rebased to each object's own lists.
// `progress` receives the reader's line per line of the file (may be
// empty). A face that names a vertex or texture coordinate outside its
// object refuses the file: no objects and `error` set.
class ObjParser {
public:
    using Progress = std::function<void(const char* line)>;

    static ObjModel parse(const uint8_t* data, size_t size, const Progress& progress = Progress());

    static void computeNormals(ObjModel& model);
    static void computeBounds(ObjModel& model);

    static constexpr size_t kMaxFileBytes = size_t(64) << 20;
};

#endif
