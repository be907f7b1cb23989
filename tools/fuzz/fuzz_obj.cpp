/*
 * Parses each fuzz input as OBJ and aborts on any broken promise: an error reported alongside
 * objects, vertex or normal counts that disagree, or a face index outside its own object.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/ObjParser.h"

// Every face of every object names vertices and texture coordinates of its own object.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ObjModel model = ObjParser::parse(data, size);
    // An error must leave no objects behind, but objects with no error still go through every
    // check below.
    if (!model.error.empty() && !model.objects.empty()) std::abort();
    for (const t3DObject& object : model.objects) {
        if (object.vertices.size() != static_cast<size_t>(object.vertexCount)) std::abort();
        if (object.normals.size() != object.vertices.size()) std::abort();
        for (const tFace& face : object.faces)
            for (int k = 0; k < 3; ++k) {
                if (face.vertIndex[k] < 0 || face.vertIndex[k] >= object.vertexCount) std::abort();
                // Texture-coordinate indices are only checked for objects that have a texture;
                // elsewhere they are not looked at.
                if (object.hasTexture && (face.coordIndex[k] < 0 || face.coordIndex[k] >= object.texCoordCount))
                    std::abort();
            }
    }
    return 0;
}
