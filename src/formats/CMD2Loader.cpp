/*
 * Turns the bytes of a version-8 MD2 file into a tMD2Model. importMD2 first fills the 17 header
 * values, then readData checks every count and offset against the file, keeps the
 * texture-coordinate and triangle tables, and decodes each frame straight into its own object.
 * parseAnimations then groups the frames into runs by their names, and convert builds the shared
 * faces, each frame's normals and frame 0's texture coordinates. The tables, the header and the
 * skin are loader members: each import resets them first, and the tables are emptied again once
 * convert has used them. A refusal empties the model and keeps only the first message.
 */
#include "formats/CMD2Loader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "Basic/C3DMath.h"
#include "formats/VertexNormals.h"
#include "image/FileBytes.h"
#include "image/Format.h"

namespace {

// Little-endian, so p[0] is the lowest byte. The bytes are joined as unsigned values so the shifts
// cannot overflow, then the result is reinterpreted as signed: FF FF FF FF gives -1.
int32_t readInt(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Little-endian 16 bits reinterpreted as signed: 0xFFFF gives -1. Any index of 32768 or more
// therefore reads as negative, and readData refuses it.
int16_t readShort(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

// The four bytes are copied as they lie, in the host's byte order; memcpy avoids an unaligned
// read.
float readFloat(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

// A table of `count` records of `recordSize` bytes at `offset` lies inside the file.
bool inside(size_t size, int32_t offset, int32_t count, int64_t recordSize) {
    // The sum is taken in 64 bits, so a count of up to 2^31 times a record size cannot wrap.
    // Example: offset 68 and 10 records of 12 bytes need a file of at least 188 bytes.
    if (offset < 0 || count < 0) return false;
    return static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) * static_cast<uint64_t>(recordSize) <= size;
}

// Four floats handled as one: the x, y and z of a vertex (and its normal
// index's lane) go through the same IEEE products and sums as one at a time
// would, in a fraction of the instructions.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));
using Byte4 = uint8_t __attribute__((vector_size(4)));

// Decodes `count` packed vertices (x, y, z bytes and a normal index each):
// position = byte * scale + translate, then turned y up, (x, y, z) becomes
// (x, z, -y); the box around them in low and high (count > 0), as a
// running std::min and std::max over the vertices would find it.
void decodeFrame(const uint8_t* packed, size_t count, const float scale[3], const float translate[3], CVector3* out,
                 CVector3& low, CVector3& high) {
    // The fourth lane gets scale 0 and translate 0, so the normal-index byte always decodes to 0
    // there and never moves the box.
    const Float4 s = {scale[0], scale[1], scale[2], 0.0f};
    const Float4 t = {translate[0], translate[1], translate[2], 0.0f};
    const auto decode = [&](size_t v) {
        int32_t word;
        std::memcpy(&word, packed + 4 * v, 4);
#ifdef __SSE2__
        // The four bytes widened to four ints in two unpacks.
        const __m128i zero = _mm_setzero_si128();
        // The word is placed in the low 32 bits, and each unpack with zero doubles the width of
        // the low bytes: 8 to 16 bits, then 16 to 32 bits.
        const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
        const Float4 f = _mm_cvtepi32_ps(wide);
        // Per lane: byte 128 with scale 0.5 and translate -10 gives 54.
        return f * s + t;
#else
        Byte4 bytes;
        std::memcpy(&bytes, &word, 4);
        // The unsigned bytes become ints 0..255, then floats, giving the same values as the SSE2
        // path.
        return __builtin_convertvector(__builtin_convertvector(bytes, Int4), Float4) * s + t;
#endif
    };
    // The bounds start at vertex 0, which is why count must be above 0; decoding it again in the
    // loop only compares it with itself.
    Float4 lo = decode(0), hi = lo;
    for (size_t v = 0; v < count; ++v) {
        const Float4 f = decode(v);
        // The stored y is the file's z, and the stored z is minus the file's y.
        out[v] = CVector3(f[0], f[2], -f[1]);
        // The running bound stays on a tie or a NaN, as with std::min/max.
        lo = f < lo ? f : lo;
        hi = hi < f ? f : hi;
    }
    // Negating is exact: the lowest -y is minus the highest y.
    low = CVector3(lo[0], lo[2], -hi[1]);
    high = CVector3(hi[0], hi[2], -lo[1]);
}

}  // namespace

bool CMD2Loader::fail(const std::string& why) {
    // Only the first refusal is kept, so a later, vaguer failure does not replace a more precise
    // one. Every kept message names the file.
    if (errorText.empty()) errorText = "MD2 file " + name + ": " + why;
    return false;
}

std::string CMD2Loader::skinProgress(const std::string& skinName) {
    if (skinName.empty()) return std::string();
    // The material keeps at most 254 bytes of the name: the second line shows what it kept.
    const std::string kept(skinName.c_str(), std::min(std::strlen(skinName.c_str()), size_t(254)));
    // Name1 shows the name up to its first NUL, and Name2 shows the kept part: a 300-byte name
    // prints 300 bytes, then 254.
    return "STRCPY elott\n" + formatString("Material Name1: %s\n", skinName.c_str()) +
           formatString("Material Name2: %s\n", kept.c_str()) + "STRCPY utan\n";
}

const std::string& CMD2Loader::progress() const {
    // progressMade is false only after a successful import with a skin. The lines are then
    // formatted once, on the first call, and cached until the next import.
    if (!progressMade) {
        progressText = skinProgress(skin);
        progressMade = true;
    }
    return progressText;
}

bool CMD2Loader::readFile(const std::string& fileName, std::vector<uint8_t>& data, std::string& error) {
    FileProblem problem = FileProblem::None;
    if (readFileBytes(fileName, data, kMaxFileBytes, &problem)) return true;
    // Only an over-size file gets the size message; any other failure of readFileBytes is reported
    // as a missing file.
    error = problem == FileProblem::TooLarge ? "MD2 file " + tooLargeMessage(fileName, kMaxFileBytes)
                                             : "Unable to find MD2 file: " + fileName + "!";
    return false;
}

bool CMD2Loader::importMD2(tMD2Model& model, const std::string& fileName, const std::string& skinName) {
    std::vector<uint8_t> data;
    // The model is emptied before the read, so a file that cannot be read leaves it empty; the
    // error goes straight into errorText.
    model = tMD2Model();
    if (!readFile(fileName, data, errorText)) return false;
    return importMD2(model, data.data(), data.size(), fileName, skinName);
}

bool CMD2Loader::importMD2(tMD2Model& model, const uint8_t* data, size_t size, const std::string& fileName,
                           const std::string& skinName) {
    // Every piece of per-import state is reset first, so nothing of an earlier file shows through
    // in the model, error(), progress() or header().
    model = tMD2Model();
    name = fileName;
    errorText.clear();
    skin.clear();
    progressText.clear();
    progressMade = true;
    head = Header();
    texCoords.clear();
    triangles.clear();
    // 68 bytes hold the 17 four-byte header values.
    if (!data || size < 68) return fail("shorter than its header");
    int32_t* fields = &head.ident;
    // The fields are filled in declaration order through a pointer to the first one, taking
    // Header's members as laid out one after another.
    for (int i = 0; i < 17; ++i) fields[i] = readInt(data + 4 * i);
    // The magic is compared after the fields are filled, so header() also shows the values of a
    // refused file.
    if (std::memcmp(data, "IDP2", 4) != 0) return fail("it does not start with \"IDP2\"");
    if (head.version != 8) {
        // This message does not get the "MD2 file" prefix that fail adds.
        errorText = "Invalid file format (Version not 8): " + fileName + ".*!";
        return false;
    }
    // readData may already have filled objects when a later check refuses, so the model is emptied
    // again.
    if (!readData(data, size, model) || !parseAnimations(model)) {
        model = tMD2Model();
        return false;
    }
    // convert works only on validated tables: every triangle index is in range and there is at
    // least one frame.
    convert(model);
    if (!skinName.empty()) {
        tMaterialInfo material;
        // The name is cut to 254 bytes and NUL-terminated, the same part skinProgress shows on its
        // Name2 line.
        const size_t len = std::min(skinName.size(), size_t(254));
        std::memcpy(material.fileName, skinName.data(), len);
        material.fileName[len] = '\0';
        material.textureId = 0;
        material.reserved[0] = 1;
        model.materials.push_back(material);
        model.materialCount = 1;
        skin = skinName;
        // Arms progress() to format the skin lines on its next call.
        progressMade = false;
    }
    // Only convert needs the raw tables, so they are emptied before returning.
    texCoords.clear();
    triangles.clear();
    return true;
}

bool CMD2Loader::readData(const uint8_t* data, size_t size, tMD2Model& model) {
    const Header& h = head;
    // Negative counts are refused before any of them is used as a size.
    if (h.numVertices < 0 || h.numTexCoords < 0 || h.numTriangles < 0 || h.numFrames < 0 || h.numSkins < 0)
        return fail("a negative count");
    if (h.numFrames < 1) return fail("no frames");
    if (h.numFrames > kMaxFrames) return fail(formatString("%d frames, more than %d", h.numFrames, kMaxFrames));
    if (h.frameSize > kMaxFrameBytes)
        return fail(formatString("frames of %d bytes, more than %d", h.frameSize, kMaxFrameBytes));
    // A frame is 40 bytes of header (scale, translate, 16-byte name) plus 4 bytes per vertex, so
    // 8320 bytes fit (8320 - 40) / 4 = 2070 vertices. This check also makes frameSize at least 40,
    // so the frames check below uses a positive record size.
    if (static_cast<int64_t>(h.frameSize) < 40 + 4 * static_cast<int64_t>(h.numVertices))
        return fail(formatString("%d vertices do not fit a frame of %d bytes", h.numVertices, h.frameSize));
    // Record sizes: a 64-byte skin name, two shorts per texture coordinate, six shorts per
    // triangle.
    if (!inside(size, h.offsetSkins, h.numSkins, 64)) return fail("the skins lie outside the file");
    if (!inside(size, h.offsetTexCoords, h.numTexCoords, 4))
        return fail("the texture coordinates lie outside the file");
    if (!inside(size, h.offsetTriangles, h.numTriangles, 12)) return fail("the triangles lie outside the file");
    if (!inside(size, h.offsetFrames, h.numFrames, h.frameSize)) return fail("the frames lie outside the file");
    // convert divides by the skin size, so it must be positive whenever texture coordinates exist.
    if (h.numTexCoords > 0 && (h.skinWidth <= 0 || h.skinHeight <= 0)) return fail("a skin without a size");

    texCoords.resize(2 * static_cast<size_t>(h.numTexCoords));
    // The s, t pairs are read as consecutive shorts, entry i at byte 2 * i of the table.
    for (size_t i = 0; i < texCoords.size(); ++i) texCoords[i] = readShort(data + h.offsetTexCoords + 2 * i);
    triangles.resize(6 * static_cast<size_t>(h.numTriangles));
    for (size_t t = 0; t < triangles.size(); t += 6) {
        // t counts shorts, so each triangle starts 12 bytes after the one before: t = 12 (triangle
        // 2) reads from byte 24.
        const uint8_t* p = data + h.offsetTriangles + 2 * t;
        for (size_t k = 0; k < 6; ++k) {
            const int16_t index = readShort(p + 2 * k);
            triangles[t + k] = index;
            const bool vertex = k < 3;
            // The first three shorts index vertices and the last three index texture coordinates.
            // With no vertices every triangle is refused; index 500 of 400 fails as "triangle 3
            // names vertex 500 of 400".
            const int32_t limit = vertex ? h.numVertices : h.numTexCoords;
            if (index < 0 || index >= limit)
                return fail(formatString("triangle %zu names %s %d of %d", t / 6,
                                         vertex ? "vertex" : "texture coordinate", index, limit));
        }
    }
    model.objects.resize(static_cast<size_t>(h.numFrames));
    const size_t vertexCount = static_cast<size_t>(h.numVertices);
    for (size_t f = 0; f < model.objects.size(); ++f) {
        // Frames lie frameSize bytes apart. The frames check above keeps this address and the
        // frame's vertices inside the file.
        const uint8_t* p = data + h.offsetFrames + f * static_cast<size_t>(h.frameSize);
        float scale[3], translate[3];
        for (int k = 0; k < 3; ++k) {
            scale[k] = readFloat(p + 4 * k);
            translate[k] = readFloat(p + 12 + 4 * k);
        }
        t3DObject& object = model.objects[f];
        const char* n = reinterpret_cast<const char*>(p + 24);
        // The 16-byte name field need not hold a NUL, so at most 16 bytes are copied and a NUL is
        // added.
        const size_t nameLength = strnlen(n, 16);
        std::memcpy(object.name, n, nameLength);
        object.name[nameLength] = '\0';
        // decodeFrame needs at least one vertex; an empty frame keeps only its name and its
        // default box.
        if (vertexCount == 0) continue;
        object.vertices.resize(vertexCount);
        decodeFrame(p + 40, vertexCount, scale, translate, object.vertices.data(), object.boxMin, object.boxMax);
    }
    return true;
}

namespace {

// Where the frame number of `name` starts (only a digit in the last two
// places starts it; `length` when there is none), the number in `number`;
// false when the number does not end the name.
bool findFrameNumber(const char* name, size_t length, size_t& start, int& number) {
    // A name with no number, such as "idle", gives start = length, number 0 and true.
    start = length;
    number = 0;
    for (size_t j = 0; j < length; ++j) {
        // The first digit at index length - 2 or later starts the number; earlier digits are
        // skipped and stay part of the base.
        if (!std::isdigit(static_cast<unsigned char>(name[j])) || j + 2 < length) continue;
        for (size_t k = j; k < length; ++k) {
            // Once the number has started, every remaining character must be a digit. "run1a" is
            // refused, "stand01" gives start 5 and number 1, "a123" gives start 2 and number 23.
            if (!std::isdigit(static_cast<unsigned char>(name[k]))) return false;
            number = number * 10 + (name[k] - '0');
        }
        start = j;
        break;
    }
    return true;
}

}  // namespace

bool CMD2Loader::splitFrameName(const std::string& frameName, std::string& base, int& number) {
    size_t start = 0;
    const bool ok = findFrameNumber(frameName.data(), frameName.size(), start, number);
    // When refused, the whole name becomes the base and the number is 0.
    base.assign(frameName, 0, ok ? start : frameName.size());
    if (!ok) number = 0;
    return ok;
}

bool CMD2Loader::parseAnimations(tMD2Model& model) {
    // The base name of the run so far, compared in place: no string per frame.
    const char* lastName = "";
    size_t lastLength = 0;
    int start = 0;
    const size_t count = model.objects.size();
    for (size_t i = 0; i < count; ++i) {
        // lastName points into the previous object's name; objects is not resized here, so the
        // pointer stays valid.
        const char* frameName = model.objects[i].name;
        const size_t length = strnlen(frameName, sizeof model.objects[i].name);
        size_t baseLength = 0;
        int frameNumber = 0;
        if (!findFrameNumber(frameName, length, baseLength, frameNumber))
            return fail("frame name \"" + std::string(frameName, length) + "\" does not end in its number");
        // Frames with the same base continue a run; a run with an empty base is never recorded.
        const bool sameBase = baseLength == lastLength && std::memcmp(frameName, lastName, baseLength) == 0;
        // A run is closed when the base changes or at the last frame. For stand01, stand02, run01,
        // run02: frame 2 pushes "stand" from 0 to 2, and frame 3 pushes "run" from 2 to 3. A
        // single frame gives no animation, since there is no earlier base.
        if (!sameBase || i + 1 == count) {
            if (lastLength != 0) {
                tAnimationInfo animation;
                const size_t len = std::min(lastLength, size_t(254));
                std::memcpy(animation.name, lastName, len);
                animation.name[len] = '\0';
                animation.startFrame = start;
                animation.endFrame = static_cast<int32_t>(i);
                model.animations.push_back(animation);
                ++model.animationCount;
            }
            // The next run's start is the current index plus the frame's number minus 1: run01 at
            // index 2 gives 2.
            start = frameNumber - 1 + static_cast<int>(i);
        }
        lastName = frameName;
        lastLength = baseLength;
    }
    return true;
}

namespace {

// Each vertex's unit normal (see VertexNormals).
template <typename Corner>
void applyNormals(t3DObject& object, size_t faceCount, Corner corner) {
    // corner(f, k) gives the vertex index of face f's corner k; the summed normals are then made
    // unit one by one.
    VertexNormals::sum(object.vertices, faceCount, corner, object.normals);
    for (CVector3& normal : object.normals) VertexNormals::makeUnit(normal);
}

}  // namespace

void CMD2Loader::convert(tMD2Model& model) {
    model.objectCount = head.numFrames;
    // One face list serves every frame, since all frames are drawn with the same triangles.
    std::vector<tFace> faces(static_cast<size_t>(head.numTriangles));
    for (size_t j = 0; j < faces.size(); ++j)
        for (int k = 0; k < 3; ++k) {
            faces[j].vertIndex[k] = triangles[6 * j + k];
            faces[j].coordIndex[k] = triangles[6 * j + 3 + k];
        }
    const int16_t* corners = triangles.data();
    // Normals read vertex indices straight from the triangle table, six shorts per face.
    const auto corner = [corners](size_t f, int k) { return static_cast<int32_t>(corners[6 * f + k]); };
    for (t3DObject& object : model.objects) {
        object.vertexCount = head.numVertices;
        object.faceCount = head.numTriangles;
        object.texCoordCount = head.numTexCoords;
        // Each frame gets its own normals from its own vertices.
        applyNormals(object, faces.size(), corner);
    }
    // Frame 0 exists, because readData refuses a file with no frames.
    t3DObject& first = model.objects[0];
    first.texCoords.resize(static_cast<size_t>(head.numTexCoords));
    for (size_t k = 0; k < first.texCoords.size(); ++k)
        first.texCoords[k] = CVector2(texCoords[2 * k] / static_cast<float>(head.skinWidth),
                                      1 - texCoords[2 * k + 1] / static_cast<float>(head.skinHeight));
    // The move comes last because the loop above uses faces.size(), which would be 0 after the
    // move.
    first.faces = std::move(faces);
}

void CMD2Loader::computeNormals(t3DObject& object, const std::vector<tFace>& faces) {
    // The same as convert's normals, with the vertex indices read from the faces.
    applyNormals(object, faces.size(), [&faces](size_t f, int k) { return faces[f].vertIndex[k]; });
}
