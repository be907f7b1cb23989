#include "formats/CMD2Loader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "Basic/C3DMath.h"
#include "formats/VertexNormals.h"
#include "image/FileBytes.h"
#include "image/Format.h"

namespace {

int32_t readInt(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

int16_t readShort(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

float readFloat(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

// A table of `count` records of `recordSize` bytes at `offset` lies inside the file.
bool inside(size_t size, int32_t offset, int32_t count, int64_t recordSize) {
    if (offset < 0 || count < 0) return false;
    return static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) * static_cast<uint64_t>(recordSize) <= size;
}

}  // namespace

bool CMD2Loader::fail(const std::string& why) {
    if (errorText.empty()) errorText = "MD2 file " + name + ": " + why;
    return false;
}

bool CMD2Loader::readFile(const std::string& fileName, std::vector<uint8_t>& data, std::string& error) {
    FileProblem problem = FileProblem::None;
    if (readFileBytes(fileName, data, kMaxFileBytes, &problem)) return true;
    error = problem == FileProblem::TooLarge ? "MD2 file " + tooLargeMessage(fileName, kMaxFileBytes)
                                             : "Unable to find MD2 file: " + fileName + "!";
    return false;
}

bool CMD2Loader::importMD2(tMD2Model& model, const std::string& fileName, const std::string& skinName) {
    std::vector<uint8_t> data;
    model = tMD2Model();
    if (!readFile(fileName, data, errorText)) return false;
    return importMD2(model, data.data(), data.size(), fileName, skinName);
}

bool CMD2Loader::importMD2(tMD2Model& model, const uint8_t* data, size_t size, const std::string& fileName,
                           const std::string& skinName) {
    model = tMD2Model();
    name = fileName;
    errorText.clear();
    progressText.clear();
    head = Header();
    texCoords.clear();
    triangles.clear();
    frames.clear();
    if (!data || size < 68) return fail("shorter than its header");
    int32_t* fields = &head.ident;
    for (int i = 0; i < 17; ++i) fields[i] = readInt(data + 4 * i);
    if (std::memcmp(data, "IDP2", 4) != 0) return fail("it does not start with \"IDP2\"");
    if (head.version != 8) {
        errorText = "Invalid file format (Version not 8): " + fileName + ".*!";
        return false;
    }
    if (!readData(data, size) || !parseAnimations(model)) {
        model = tMD2Model();
        return false;
    }
    convert(model);
    if (!skinName.empty()) {
        tMaterialInfo material;
        progressText += "STRCPY elott\n";
        const size_t len = std::min(skinName.size(), size_t(254));
        std::memcpy(material.fileName, skinName.data(), len);
        material.fileName[len] = '\0';
        material.textureId = 0;
        material.reserved[0] = 1;
        progressText += formatString("Material Name1: %s\n", skinName.c_str());
        progressText += formatString("Material Name2: %s\n", material.fileName);
        progressText += "STRCPY utan\n";
        model.materials.push_back(material);
        model.materialCount = 1;
    }
    texCoords.clear();
    triangles.clear();
    frames.clear();
    return true;
}

bool CMD2Loader::readData(const uint8_t* data, size_t size) {
    const Header& h = head;
    if (h.numVertices < 0 || h.numTexCoords < 0 || h.numTriangles < 0 || h.numFrames < 0 || h.numSkins < 0)
        return fail("a negative count");
    if (h.numFrames < 1) return fail("no frames");
    if (h.numFrames > kMaxFrames) return fail(formatString("%d frames, more than %d", h.numFrames, kMaxFrames));
    if (h.frameSize > kMaxFrameBytes)
        return fail(formatString("frames of %d bytes, more than %d", h.frameSize, kMaxFrameBytes));
    if (static_cast<int64_t>(h.frameSize) < 40 + 4 * static_cast<int64_t>(h.numVertices))
        return fail(formatString("%d vertices do not fit a frame of %d bytes", h.numVertices, h.frameSize));
    if (!inside(size, h.offsetSkins, h.numSkins, 64)) return fail("the skins lie outside the file");
    if (!inside(size, h.offsetTexCoords, h.numTexCoords, 4))
        return fail("the texture coordinates lie outside the file");
    if (!inside(size, h.offsetTriangles, h.numTriangles, 12)) return fail("the triangles lie outside the file");
    if (!inside(size, h.offsetFrames, h.numFrames, h.frameSize)) return fail("the frames lie outside the file");
    if (h.numTexCoords > 0 && (h.skinWidth <= 0 || h.skinHeight <= 0)) return fail("a skin without a size");

    texCoords.resize(2 * static_cast<size_t>(h.numTexCoords));
    for (size_t i = 0; i < texCoords.size(); ++i) texCoords[i] = readShort(data + h.offsetTexCoords + 2 * i);
    triangles.resize(6 * static_cast<size_t>(h.numTriangles));
    for (size_t t = 0; t < triangles.size(); t += 6) {
        const uint8_t* p = data + h.offsetTriangles + 2 * t;
        for (size_t k = 0; k < 6; ++k) {
            const int16_t index = readShort(p + 2 * k);
            triangles[t + k] = index;
            const bool vertex = k < 3;
            const int32_t limit = vertex ? h.numVertices : h.numTexCoords;
            if (index < 0 || index >= limit)
                return fail(formatString("triangle %zu names %s %d of %d", t / 6,
                                         vertex ? "vertex" : "texture coordinate", index, limit));
        }
    }
    frames.resize(static_cast<size_t>(h.numFrames));
    for (size_t f = 0; f < frames.size(); ++f) {
        const uint8_t* p = data + h.offsetFrames + f * static_cast<size_t>(h.frameSize);
        float scale[3], translate[3];
        for (int k = 0; k < 3; ++k) {
            scale[k] = readFloat(p + 4 * k);
            translate[k] = readFloat(p + 12 + 4 * k);
        }
        const char* n = reinterpret_cast<const char*>(p + 24);
        frames[f].name.assign(n, strnlen(n, 16));
        frames[f].positions.resize(static_cast<size_t>(h.numVertices));
        for (size_t v = 0; v < frames[f].positions.size(); ++v) {
            const uint8_t* pv = p + 40 + 4 * v;
            // The file's z axis is up: it becomes y, and its y becomes -z.
            frames[f].positions[v] = CVector3(pv[0] * scale[0] + translate[0], pv[2] * scale[2] + translate[2],
                                              -(pv[1] * scale[1] + translate[1]));
        }
    }
    return true;
}

bool CMD2Loader::splitFrameName(const std::string& frameName, std::string& base, int& number) {
    base = frameName;
    number = 0;
    const int len = static_cast<int>(frameName.size());
    for (int j = 0; j < len; ++j) {
        if (!std::isdigit(static_cast<unsigned char>(frameName[j])) || j < len - 2) continue;
        const std::string digits = frameName.substr(static_cast<size_t>(j));
        for (char c : digits)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        number = std::stoi(digits);
        base = frameName.substr(0, static_cast<size_t>(j));
        break;
    }
    return true;
}

bool CMD2Loader::parseAnimations(tMD2Model& model) {
    std::string lastName;
    int start = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        std::string base;
        int frameNumber = 0;
        if (!splitFrameName(frames[i].name, base, frameNumber))
            return fail("frame name \"" + frames[i].name + "\" does not end in its number");
        if (base != lastName || i + 1 == frames.size()) {
            if (!lastName.empty()) {
                tAnimationInfo animation;
                const size_t len = std::min(lastName.size(), size_t(254));
                std::memcpy(animation.name, lastName.data(), len);
                animation.name[len] = '\0';
                animation.startFrame = start;
                animation.endFrame = static_cast<int32_t>(i);
                model.animations.push_back(animation);
                ++model.animationCount;
            }
            start = frameNumber - 1 + static_cast<int>(i);
        }
        lastName = base;
    }
    return true;
}

namespace {

// Each vertex's normal (see VertexNormals), the box found in the pass that
// makes the normals unit.
template <typename Corner>
void applyNormals(t3DObject& object, size_t faceCount, Corner corner) {
    VertexNormals::sum(object.vertices, faceCount, corner, object.normals);
    object.boxMin = object.boxMax = CVector3();
    if (object.vertices.empty()) return;
    const CVector3* v = object.vertices.data();
    CVector3 low = v[0], high = v[0];
    for (size_t i = 0; i < object.normals.size(); ++i) {
        VertexNormals::makeUnit(object.normals[i]);
        low.x = std::min(low.x, v[i].x);
        low.y = std::min(low.y, v[i].y);
        low.z = std::min(low.z, v[i].z);
        high.x = std::max(high.x, v[i].x);
        high.y = std::max(high.y, v[i].y);
        high.z = std::max(high.z, v[i].z);
    }
    object.boxMin = low;
    object.boxMax = high;
}

}  // namespace

void CMD2Loader::convert(tMD2Model& model) {
    model.objectCount = head.numFrames;
    model.objects.resize(frames.size());
    std::vector<tFace> faces(static_cast<size_t>(head.numTriangles));
    for (size_t j = 0; j < faces.size(); ++j)
        for (int k = 0; k < 3; ++k) {
            faces[j].vertIndex[k] = triangles[6 * j + k];
            faces[j].coordIndex[k] = triangles[6 * j + 3 + k];
        }
    const int16_t* corners = triangles.data();
    const auto corner = [corners](size_t f, int k) { return static_cast<int32_t>(corners[6 * f + k]); };
    for (size_t f = 0; f < frames.size(); ++f) {
        t3DObject& object = model.objects[f];
        object.vertexCount = head.numVertices;
        object.faceCount = head.numTriangles;
        object.texCoordCount = head.numTexCoords;
        object.vertices = std::move(frames[f].positions);
        const size_t len = std::min(frames[f].name.size(), size_t(254));
        std::memcpy(object.name, frames[f].name.data(), len);
        object.name[len] = '\0';
        applyNormals(object, faces.size(), corner);
    }
    t3DObject& first = model.objects[0];
    first.texCoords.resize(static_cast<size_t>(head.numTexCoords));
    for (size_t k = 0; k < first.texCoords.size(); ++k)
        first.texCoords[k] = CVector2(texCoords[2 * k] / static_cast<float>(head.skinWidth),
                                      1 - texCoords[2 * k + 1] / static_cast<float>(head.skinHeight));
    first.faces = std::move(faces);
}

void CMD2Loader::computeNormals(t3DObject& object, const std::vector<tFace>& faces) {
    // The box is the object's own again.
    const CVector3 low = object.boxMin, high = object.boxMax;
    applyNormals(object, faces.size(), [&faces](size_t f, int k) { return faces[f].vertIndex[k]; });
    object.boxMin = low;
    object.boxMax = high;
}
