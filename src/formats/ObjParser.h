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
    // The meshes, each with its own vertex, texture-coordinate and face
    // lists; empty when the file was refused.
    std::vector<t3DObject> objects;
    // The materials; the parser itself adds none (the OBJ loader may).
    std::vector<tMaterialInfo> materials;
    // Axis-aligned box around every object's vertices, in the file's units.
    //@{
    CVector3 boxMin;
    CVector3 boxMax;
    //@}
    std::string error;        // why the file was refused; empty when it was read
    bool fileRead = true;     // false when load could not read the file at all
};

// Reads the small OBJ subset the engine knows: "v" positions, "vt" texture
// coordinates and "f" triangles, a new object starting wherever a vertex
// line follows face lines; indices are rebased to each object's own lists.
// `progress` receives the reader's line per line of the file (may be
// empty). A face that names a vertex or texture coordinate outside its
// object refuses the file (checked as each face is read): no objects and
// `error` set.
class ObjParser {
public:
    // Receives each progress line the reader writes (no line feed added).
    using Progress = std::function<void(const char* line)>;

    // `name`, when given, is named in the messages.
    static ObjModel parse(const uint8_t* data, size_t size, const Progress& progress = Progress(),
                          const std::string& name = std::string());
    // Reads the file (at most kMaxFileBytes) and parses it; a file that
    // cannot be read gives "Unable to find or open the file: NAME", one too
    // large says so.
    static ObjModel load(const std::string& path, const Progress& progress = Progress());

    // Fills each object's normals: per vertex, the mean of the unit normals
    // of the faces using it (faces wind counter-clockwise seen from outside);
    // a vertex no face uses gets (0, 0, 0). parse calls it.
    static void computeNormals(ObjModel& model);
    // Fills each object's box and the model's box from the vertices; objects
    // without vertices keep theirs. parse calls it.
    static void computeBounds(ObjModel& model);

    // Largest file load reads (64 MiB).
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;
    // Objects a file may hold: a new one starts at every vertex line after a
    // face, so without a limit a file of "v"/"f" pairs costs hundreds of
    // bytes of memory for each dozen of file.
    static constexpr size_t kMaxObjects = 65536;
};

#endif
