#include "formats/ObjParser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Basic/C3DMath.h"
#include "Basic/CVector2.h"
#include "image/FileBytes.h"
#include "image/Format.h"

namespace {

class Reader {
public:
    Reader(ObjModel& m, const ObjParser::Progress& p, const std::string& name)
        : model(m), progress(p), prefix(name.empty() ? "OBJ" : "OBJ file " + name + ":") {}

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
            // Three numbers or the file is refused: a vertex must be backed by
            // bytes of its own, or a file of bare "v" lines costs a dozen
            // times its size.
            float xyz[3];
            bool read = readFloats(text.c_str() + 2, xyz, 3);
            if (read) p = CVector3(xyz[0], xyz[1], xyz[2]);
            else read = std::sscanf(text.c_str() + 2, "%f %f %f", &p.x, &p.y, &p.z) == 3;
            if (!read) {
                model.error = formatString("%s object %zu: vertex %zu has not three coordinates: \"%s\"",
                                           prefix.c_str(), model.objects.size() + 1, positions.size() + 1,
                                           excerpt(text).c_str());
                return;
            }
            positions.push_back(p);
        } else if (text.size() > 1 && text[1] == 't') {
            CVector2 t;
            float uv[2];
            if (readFloats(text.c_str() + 2, uv, 2)) t = CVector2(uv[0], uv[1]);
            else std::sscanf(text.c_str() + 2, "%f %f", &t.x, &t.y);
            texCoords.push_back(t);
            objectHasUV = true;
        }
    }

    // The plain case of sscanf's "%f %f ..." without its cost: `count`
    // numbers, each ending at a blank or the end of the text. Anything else
    // (a number cut short, "1e", "0x1p", a missing one) is false, left to
    // sscanf itself, which reads such text its own way.
    static bool readFloats(const char* p, float* out, int count) {
        for (int k = 0; k < count; ++k) {
            char* end = nullptr;
            out[k] = std::strtof(p, &end);
            if (end == p || !(*end == '\0' || std::isspace(static_cast<unsigned char>(*end)))) return false;
            p = end;
        }
        return true;
    }

    // Reads "%d/%d %d/%d %d/%d" (with texture coordinates) or "%d %d %d" as
    // scanf would, but into 64 bits and saturating, so that an index too
    // large for an int is refused instead of wrapping to a valid one. Fields
    // after the first that does not match stay 0.
    static bool readIndex(const char*& p, int64_t& out) {
        while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
        const char* q = p;
        const bool negative = *q == '-';
        if (*q == '-' || *q == '+') ++q;
        if (*q < '0' || *q > '9') return false;
        int64_t value = 0;
        for (; *q >= '0' && *q <= '9'; ++q)
            value = value > (INT64_MAX - 9) / 10 ? INT64_MAX : value * 10 + (*q - '0');
        out = negative ? -value : value;
        p = q;
        return true;
    }

    void readFaceInfo(const std::string& text) {
        int64_t vertex[3] = {0, 0, 0}, coord[3] = {0, 0, 0};
        const char* p = text.c_str() + 1;
        for (int k = 0; k < 3; ++k) {
            if (!readIndex(p, vertex[k])) break;
            if (objectHasUV && (*p++ != '/' || !readIndex(p, coord[k]))) break;
        }
        // Checked as read, so that a file of bad faces is refused at the
        // first rather than after all of them have been stored. Every vertex
        // line ends the object, so its lists are complete here. A negative
        // index counts back from the last vertex (or texture coordinate).
        const int64_t vertexCount = static_cast<int64_t>(positions.size());
        const int64_t texCoordCount = static_cast<int64_t>(texCoords.size());
        tFace face;
        for (int k = 0; k < 3 && model.error.empty(); ++k) {
            const int64_t v = vertex[k] < 0 ? vertexCount + vertex[k] : vertex[k] - 1 - verticesBefore;
            const int64_t t = coord[k] < 0 ? texCoordCount + coord[k] : coord[k] - 1 - texCoordsBefore;
            if (v < 0 || v >= vertexCount) {
                model.error = formatString("%s object %zu: face %zu names vertex %lld of %lld", prefix.c_str(),
                                           model.objects.size() + 1, faces.size() + 1, static_cast<long long>(v + 1),
                                           static_cast<long long>(vertexCount));
            } else if (objectHasUV && (t < 0 || t >= texCoordCount)) {
                model.error = formatString("%s object %zu: face %zu names texture coordinate %lld of %lld",
                                           prefix.c_str(), model.objects.size() + 1, faces.size() + 1,
                                           static_cast<long long>(t + 1), static_cast<long long>(texCoordCount));
            }
            face.vertIndex[k] = static_cast<int32_t>(v);
            face.coordIndex[k] = objectHasUV ? static_cast<int32_t>(t) : 0;
        }
        if (!model.error.empty()) return;
        faces.push_back(face);
        justReadFaces = true;
    }

    void fillInObjectInfo() {
        if (!model.error.empty()) return;
        if (model.objects.size() >= ObjParser::kMaxObjects) {
            model.error = formatString("%s object %zu: more than %zu objects", prefix.c_str(),
                                       model.objects.size() + 1, ObjParser::kMaxObjects);
            return;
        }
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
        // own list starts after every vertex of the objects before it (the
        // faces were rebased as they were read).
        verticesBefore += object.vertexCount;
        texCoordsBefore += object.texCoordCount;
        model.objects.push_back(std::move(object));
        positions.clear();
        texCoords.clear();
        faces.clear();
        objectHasUV = false;
        justReadFaces = false;
    }

    ObjModel& model;
    const ObjParser::Progress& progress;
    const std::string prefix;   // of the messages: "OBJ" or "OBJ file NAME:"
    std::vector<CVector3> positions;
    std::vector<tFace> faces;
    std::vector<CVector2> texCoords;
    bool objectHasUV = false;
    bool justReadFaces = false;
    int64_t verticesBefore = 0;   // in the objects already closed
    int64_t texCoordsBefore = 0;
};

}  // namespace

ObjModel ObjParser::load(const std::string& path, const Progress& progress) {
    std::vector<uint8_t> bytes;
    FileProblem problem = FileProblem::None;
    if (!readFileBytes(path, bytes, kMaxFileBytes, &problem)) {
        ObjModel model;
        model.fileRead = false;
        model.error = problem == FileProblem::TooLarge ? "OBJ file " + tooLargeMessage(path, kMaxFileBytes)
                                                       : "Unable to find or open the file: " + path;
        return model;
    }
    return parse(bytes.data(), bytes.size(), progress, path);
}

ObjModel ObjParser::parse(const uint8_t* data, size_t size, const Progress& progress, const std::string& name) {
    ObjModel model;
    Reader reader(model, progress, name);
    // One line buffer for the whole file, its storage reused.
    std::string text;
    size_t start = 0;
    while (start < size && model.error.empty()) {
        const char* line = reinterpret_cast<const char*>(data + start);
        const void* newline = std::memchr(line, '\n', size - start);
        const size_t end = newline ? static_cast<size_t>(static_cast<const uint8_t*>(newline) - data) : size;
        // The number reading stops at a NUL byte anyway.
        const void* nul = std::memchr(line, '\0', end - start);
        text.assign(line, nul ? static_cast<size_t>(static_cast<const char*>(nul) - line) : end - start);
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
