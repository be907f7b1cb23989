#ifndef MARTEN_FACEEXPANSION_H
#define MARTEN_FACEEXPANSION_H

#include <cstddef>
#include <vector>

#include "formats/Structures.h"

// An object's indexed triangles spelt out as flat per-corner arrays, three
// corners per face in winding order: what buffer objects and array drawing
// read. No OpenGL here; the arrays are what gets uploaded.
//
// Indices are checked, never trusted: a face naming a vertex outside the
// object's positions is left out whole (the arrays stay aligned corner for
// corner), and a corner without a normal or texture coordinate gets zeros.
class FaceExpansion {
public:
    // Where a corner's texture coordinate comes from.
    enum TexCoordSource {
        NO_TEXCOORDS,     // no texture coordinate array
        BY_VERTEX,        // one texture coordinate per vertex (3DS): the corner's vertIndex
        BY_COORD_INDEX    // texture coordinates of their own (OBJ): the corner's coordIndex
    };

    std::vector<float> positions;   // x, y, z per corner
    std::vector<float> normals;     // x, y, z per corner; empty unless asked for
    std::vector<float> texCoords;   // u, v per corner; empty with NO_TEXCOORDS

    // Corners expanded: 3 per face kept.
    size_t corners() const { return positions.size() / 3; }

    // One corner per face corner, in face order; a face naming a missing
    // vertex is left out, a missing normal or texture coordinate gives zeros.
    static FaceExpansion expand(const t3DObject& object, TexCoordSource texCoords, bool withNormals = true);
};

#endif
