#include "formats/ObjParser.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Basic/C3DMath.h"
#include "Basic/CVector2.h"
#include "image/Format.h"

namespace {

class Reader {
public:
    Reader(ObjModel& m, const ObjParser::Progress& p) : model(m), progress(p) {}

    void line(const std::string& text) {
        if (text.empty()) return;
        if (text[0] == 'v') {
            say("v......");
            if (justReadFaces) {
                say("v ben fill......");
                fillInObjectInfo();
            }
            readVertexInfo(text);
        } else if (text[0] == 'f') {
            say("f......");
            readFaceInfo(text);
        } else {
            say("default......");
        }
    }

    void finish() {
        say("vege......");
        fillInObjectInfo();
    }

private:
    void say(const char* text) {
        if (progress) progress(text);
    }

    void readVertexInfo(const std::string& text) {
        if (text.size() > 1 && text[1] == ' ') {
            CVector3 p;
            std::sscanf(text.c_str() + 2, "%f %f %f", &p.x, &p.y, &p.z);
            positions.push_back(p);
        } else if (text.size() > 1 && text[1] == 't') {
            CVector2 t;
            std::sscanf(text.c_str() + 2, "%f %f", &t.x, &t.y);
            texCoords.push_back(t);
            objectHasUV = true;
        }
    }

    void readFaceInfo(const std::string& text) {
        tFace face;
        const char* rest = text.c_str() + 1;
        if (objectHasUV) {
            std::sscanf(rest, "%d/%d %d/%d %d/%d", &face.vertIndex[0], &face.coordIndex[0], &face.vertIndex[1],
                        &face.coordIndex[1], &face.vertIndex[2], &face.coordIndex[2]);
        } else {
            std::sscanf(rest, "%d %d %d", &face.vertIndex[0], &face.vertIndex[1], &face.vertIndex[2]);
        }
        // A negative index counts back from the last vertex (or texture
        // coordinate) read so far: turn it into the file's 1-based number.
        for (int k = 0; k < 3; ++k) {
            if (face.vertIndex[k] < 0)
                face.vertIndex[k] = static_cast<int32_t>(verticesBefore + int64_t(positions.size()) + face.vertIndex[k] + 1);
            if (face.coordIndex[k] < 0)
                face.coordIndex[k] =
                    static_cast<int32_t>(texCoordsBefore + int64_t(texCoords.size()) + face.coordIndex[k] + 1);
        }
        faces.push_back(face);
        justReadFaces = true;
    }

    void fillInObjectInfo() {
        if (!model.error.empty()) return;
        t3DObject object;
        object.vertexCount = static_cast<int32_t>(positions.size());
        object.faceCount = static_cast<int32_t>(faces.size());
        object.texCoordCount = static_cast<int32_t>(texCoords.size());
        object.hasTexture = objectHasUV;
        object.vertices = std::move(positions);
        object.texCoords = std::move(texCoords);
        object.faces = std::move(faces);
        object.drawCount = 3 * static_cast<int64_t>(object.faceCount);

        // The file numbers vertices across the whole file from 1: an object's
        // own list starts after every vertex of the objects before it. (Taking
        // the first face's first index as the object's first vertex shifted
        // every face of an object that starts elsewhere, as most files do.)
        const int64_t vertexOffset = verticesBefore;
        const int64_t textureOffset = texCoordsBefore;
        verticesBefore += object.vertexCount;
        texCoordsBefore += object.texCoordCount;
        const size_t objectIndex = model.objects.size();
        for (size_t f = 0; f < object.faces.size() && model.error.empty(); ++f) {
            tFace& face = object.faces[f];
            for (int k = 0; k < 3; ++k) {
                const int64_t v = int64_t(face.vertIndex[k]) - 1 - vertexOffset;
                const int64_t t = int64_t(face.coordIndex[k]) - 1 - textureOffset;
                if (v < 0 || v >= object.vertexCount) {
                    model.error = formatString("OBJ object %zu: face %zu names vertex %lld of %d", objectIndex + 1,
                                               f + 1, static_cast<long long>(v + 1), object.vertexCount);
                    break;
                }
                if (object.hasTexture && (t < 0 || t >= object.texCoordCount)) {
                    model.error = formatString("OBJ object %zu: face %zu names texture coordinate %lld of %d",
                                               objectIndex + 1, f + 1, static_cast<long long>(t + 1),
                                               object.texCoordCount);
                    break;
                }
                face.vertIndex[k] = static_cast<int32_t>(v);
                face.coordIndex[k] = object.hasTexture ? static_cast<int32_t>(t) : 0;
            }
        }
        if (model.error.empty()) model.objects.push_back(std::move(object));
        positions.clear();
        texCoords.clear();
        faces.clear();
        objectHasUV = false;
        justReadFaces = false;
    }

    ObjModel& model;
    const ObjParser::Progress& progress;
    std::vector<CVector3> positions;
    std::vector<tFace> faces;
    std::vector<CVector2> texCoords;
    bool objectHasUV = false;
    bool justReadFaces = false;
    int64_t verticesBefore = 0;   // in the objects already closed
    int64_t texCoordsBefore = 0;
};

}  // namespace

ObjModel ObjParser::parse(const uint8_t* data, size_t size, const Progress& progress) {
    ObjModel model;
    Reader reader(model, progress);
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && data[end] != '\n') ++end;
        // The number reading stops at a NUL byte anyway.
        std::string text(reinterpret_cast<const char*>(data + start), end - start);
        const size_t nul = text.find('\0');
        if (nul != std::string::npos) text.resize(nul);
        reader.line(text);
        start = end + 1;
    }
    reader.finish();
    if (!model.error.empty()) {
        model.objects.clear();
        return model;
    }
    computeNormals(model);
    computeBounds(model);
    return model;
}

void ObjParser::computeNormals(ObjModel& model) {
    for (t3DObject& object : model.objects) {
        std::vector<CVector3> sums(object.vertices.size());
        std::vector<int> uses(object.vertices.size(), 0);
        for (const tFace& face : object.faces) {
            const CVector3& p = object.vertices[static_cast<size_t>(face.vertIndex[0])];
            const CVector3& q = object.vertices[static_cast<size_t>(face.vertIndex[1])];
            const CVector3& r = object.vertices[static_cast<size_t>(face.vertIndex[2])];
            // OBJ faces wind counter-clockwise seen from outside.
            CVector3 n = cross(q - p, r - p);
            if (n.length() > 0) n.normalize();
            for (int k = 0; k < 3; ++k) {
                sums[static_cast<size_t>(face.vertIndex[k])] += n;
                ++uses[static_cast<size_t>(face.vertIndex[k])];
            }
        }
        object.normals.assign(object.vertices.size(), CVector3());
        for (size_t i = 0; i < sums.size(); ++i) {
            if (uses[i] == 0) continue;
            CVector3 n = sums[i] / static_cast<float>(uses[i]);
            if (n.length() > 0) n.normalize();
            object.normals[i] = n;
        }
    }
}

void ObjParser::computeBounds(ObjModel& model) {
    bool any = false;
    for (t3DObject& object : model.objects) {
        if (object.vertices.empty()) continue;
        object.boxMin = object.boxMax = object.vertices[0];
        for (const CVector3& v : object.vertices) {
            object.boxMin = CVector3(std::min(object.boxMin.x, v.x), std::min(object.boxMin.y, v.y),
                                     std::min(object.boxMin.z, v.z));
            object.boxMax = CVector3(std::max(object.boxMax.x, v.x), std::max(object.boxMax.y, v.y),
                                     std::max(object.boxMax.z, v.z));
        }
        if (!any) {
            model.boxMin = object.boxMin;
            model.boxMax = object.boxMax;
            any = true;
        }
        model.boxMin = CVector3(std::min(model.boxMin.x, object.boxMin.x), std::min(model.boxMin.y, object.boxMin.y),
                                std::min(model.boxMin.z, object.boxMin.z));
        model.boxMax = CVector3(std::max(model.boxMax.x, object.boxMax.x), std::max(model.boxMax.y, object.boxMax.y),
                                std::max(model.boxMax.z, object.boxMax.z));
    }
}
