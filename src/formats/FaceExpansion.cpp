/*
 * Turns an object's indexed faces into flat per-corner position, normal and texture-coordinate
 * arrays. expand checks every index through at, drops faces whose corners are not all valid
 * positions, and pads missing normals or coordinates with zeros, so the arrays stay aligned corner
 * for corner.
 */
#include "formats/FaceExpansion.h"

namespace {

// Bounds-checked lookup: a negative index, or one at or past size, gives null; for example, index
// 5 in a list of 5 gives null.
template <typename T>
const T* at(const std::vector<T>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

FaceExpansion FaceExpansion::expand(const t3DObject& object, TexCoordSource source, bool withNormals) {
    FaceExpansion out;
    out.positions.reserve(object.faces.size() * 9);
    if (withNormals) out.normals.reserve(object.faces.size() * 9);
    if (source != NO_TEXCOORDS) out.texCoords.reserve(object.faces.size() * 6);
    const CVector3 noNormal(0, 0, 0);
    const CVector2 noTexCoord(0, 0);
    for (const tFace& face : object.faces) {
        // All three corners are checked before anything is appended, so a dropped face leaves no
        // partial corner behind in any array.
        if (!at(object.vertices, face.vertIndex[0]) || !at(object.vertices, face.vertIndex[1]) ||
            !at(object.vertices, face.vertIndex[2]))
            continue;
        for (int k = 0; k < 3; ++k) {
            const int32_t v = face.vertIndex[k];
            const CVector3& p = *at(object.vertices, v);
            out.positions.insert(out.positions.end(), {p.x, p.y, p.z});
            if (withNormals) {
                const CVector3* n = at(object.normals, v);
                const CVector3& normal = n ? *n : noNormal;
                out.normals.insert(out.normals.end(), {normal.x, normal.y, normal.z});
            }
            if (source == NO_TEXCOORDS) continue;
            const CVector2* t = at(object.texCoords, source == BY_VERTEX ? v : face.coordIndex[k]);
            const CVector2& uv = t ? *t : noTexCoord;
            out.texCoords.insert(out.texCoords.end(), {uv.x, uv.y});
        }
    }
    return out;
}
