/*
 * Reads a 3DS model from a byte buffer into a t3DModel by walking its nested chunks.
 * processNextChunk, processNextObjectChunk and processNextMaterialChunk each handle one level of
 * the tree, call one another for sub-chunks, and share the depth count and the file position pos.
 * Every byte is read through readChunk, take or getString, which check it against the file's end
 * and the enclosing chunk's count. A failure records its message and returns false up the chain,
 * and import3DS then hands back an empty model. Only after the whole tree is read are the face
 * indices checked, and normals, bounding boxes and the bounding sphere computed.
 */
#include "formats/CLoad3DS.h"

#include <algorithm>
#include <cstring>

#include "Basic/C3DMath.h"
#include "formats/FaceExpansion.h"
#include "formats/VertexNormals.h"
#include "image/FileBytes.h"
#include "image/Format.h"

namespace {

// Chunk ids.
constexpr uint16_t PRIMARY = 0x4D4D;
constexpr uint16_t VERSION = 0x0002;
constexpr uint16_t OBJECTINFO = 0x3D3D;
constexpr uint16_t MATERIAL = 0xAFFF;
constexpr uint16_t MATNAME = 0xA000;
constexpr uint16_t MATDIFFUSE = 0xA020;
constexpr uint16_t MATMAP = 0xA200;
constexpr uint16_t MATMAPFILE = 0xA300;
constexpr uint16_t OBJECT = 0x4000;
constexpr uint16_t OBJECT_MESH = 0x4100;
constexpr uint16_t OBJECT_VERTICES = 0x4110;
constexpr uint16_t OBJECT_FACES = 0x4120;
constexpr uint16_t OBJECT_MATERIAL = 0x4130;
constexpr uint16_t OBJECT_UV = 0x4140;

// Chunks nest a few levels in real files; a deeper tree is a hostile one.
constexpr int kMaxDepth = 32;

// Copies at most 254 bytes and ends them with a NUL, so the output needs room for 255; longer
// input is cut short.
void copyName(char* out, const uint8_t* in, size_t n) {
    const size_t len = std::min(n, size_t(254));
    std::memcpy(out, in, len);
    out[len] = '\0';
    // a shorter name ends at its own NUL
}

// Counts one nesting level for as long as a processNext call runs, and gives it back on every
// return, failing or not.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

}  // namespace

// Only the first message is kept; callers that see the false only pass it up.
bool CLoad3DS::fail(const std::string& why) {
    if (errorText.empty()) errorText = "3DS file " + name + ": " + why;
    return false;
}

// Both limits are checked, the chunk's remaining() and what the file has left, so a chunk length
// that lies cannot read past the buffer; a null out just skips n bytes, and pos and the chunk's
// count always move together.
bool CLoad3DS::take(void* out, uint32_t n, tChunk& chunk) {
    if (n > remaining(chunk) || n > size - pos) return fail(formatString("chunk 0x%04X is too short", chunk.id));
    if (out && n) std::memcpy(out, bytes + pos, n);
    pos += n;
    chunk.bytesRead += n;
    return true;
}

// kMaxSkipBytes bounds every skip, so a huge unknown chunk fails instead of being passed over.
bool CLoad3DS::skipRest(tChunk& chunk) {
    if (remaining(chunk) > kMaxSkipBytes)
        return fail(formatString("skipped chunk 0x%04X holds %u bytes, more than %u", chunk.id, remaining(chunk),
                                 kMaxSkipBytes));
    return take(nullptr, remaining(chunk), chunk);
}

bool CLoad3DS::import3DS(t3DModel& model, const std::string& fileName, bool swap) {
    std::vector<uint8_t> data;
    // The model is emptied first, so a file that cannot be read leaves it empty.
    model = t3DModel();
    FileProblem problem = FileProblem::None;
    if (!readFileBytes(fileName, data, kMaxFileBytes, &problem)) {
        errorText = problem == FileProblem::TooLarge ? "3DS file " + tooLargeMessage(fileName, kMaxFileBytes)
                                                     : "Unable to find the file: " + fileName + "!";
        return false;
    }
    return import3DS(model, data.data(), data.size(), fileName, swap);
}

bool CLoad3DS::import3DS(t3DModel& model, const uint8_t* data, size_t dataSize, const std::string& fileName,
                         bool swap) {
    // All parser state is reset here, so one CLoad3DS can load file after file; a null data
    // pointer counts as size 0 and fails the check below.
    model = t3DModel();
    bytes = data;
    size = data ? dataSize : 0;
    pos = 0;
    name = fileName;
    swapYZ = swap;
    errorText.clear();
    progressLog.clear();
    progressText.clear();
    progressWritten = 0;
    warningLines.clear();
    depth = 0;
    // The first two bytes, little-endian, must form the primary id (0x4D then 0x4D gives 0x4D4D);
    // under 6 bytes there is no whole header.
    if (size < 6 || (bytes[0] | bytes[1] << 8) != PRIMARY) {
        errorText = "Unable to find the file: " + fileName + "!";
        return false;
    }
    if (!readChunk(currentChunk)) return false;
    // Real files are one primary chunk; one that ends early would silently
    // drop the data after it (a 6-byte one: the whole model).
    if (currentChunk.length < size)
        return fail(formatString("the primary chunk holds %u of the file's %zu bytes", currentChunk.length, size));
    // readChunk already refused a length beyond the file, so at this point the primary chunk spans
    // exactly the file.
    bool ok = processNextChunk(model, currentChunk);
    // Each index is checked against its object's final vertexCount, whatever order the chunks came
    // in; with vertexCount 3, index 3 fails. The break leaves only the innermost loop, but fail
    // keeps the first message.
    if (ok) {
        for (const t3DObject& object : model.objects)
            for (const tFace& face : object.faces)
                for (int32_t index : face.vertIndex)
                    if (index < 0 || index >= object.vertexCount) {
                        ok = fail(formatString("a face of object \"%s\" names vertex %d of %d", object.name, index,
                                               object.vertexCount));
                        break;
                    }
    }
    // A partly built model is never handed back.
    if (!ok) {
        model = t3DModel();
        return false;
    }
    // Normals, boxes and the sphere are computed only for a model that passed every check.
    computeNormals(model);
    computeBoundingBoxes(model);
    computeBoundingSphere(model);
    return true;
}

const std::string& CLoad3DS::progress() const {
    // Only the entries logged since the last call are appended, so repeated calls do no work for
    // old ones; a value follows its text in decimal.
    for (; progressWritten < progressLog.size(); ++progressWritten) {
        const ProgressEntry& entry = progressLog[progressWritten];
        progressText += entry.text;
        if (entry.hasValue) progressText += std::to_string(entry.value);
    }
    return progressText;
}

bool CLoad3DS::readChunk(tChunk& chunk) {
    // The chunk is cleared first, so a failure leaves no stale id or length in it.
    chunk = tChunk();
    // pos never passes size, so size - pos cannot wrap.
    if (size - pos < 6) return fail(formatString("a chunk header at byte %zu runs past the end", pos));
    // The header is a 16-bit id and then a 32-bit length, both little-endian; the length counts
    // the 6 header bytes themselves.
    chunk.id = static_cast<uint16_t>(bytes[pos] | bytes[pos + 1] << 8);
    chunk.length = static_cast<uint32_t>(bytes[pos + 2]) | static_cast<uint32_t>(bytes[pos + 3]) << 8 |
                   static_cast<uint32_t>(bytes[pos + 4]) << 16 | static_cast<uint32_t>(bytes[pos + 5]) << 24;
    // A length under 6 cannot even hold its header, and a length of exactly 6 is an empty chunk.
    if (chunk.length < 6 || chunk.length > size - pos)
        return fail(formatString("chunk 0x%04X at byte %zu has length %u, outside the file", chunk.id, pos,
                                 chunk.length));
    pos += 6;
    // The header counts as read, matching the length's inclusion of it.
    chunk.bytesRead = 6;
    return true;
}

// Looks for the NUL within both limit and the file's end; if none is found it returns 0, which
// every caller treats as a failure. The return counts the NUL ("Box" gives 4), and pos moves by
// all of it even when copyName keeps only 254 characters.
uint32_t CLoad3DS::getString(char* buffer, uint32_t limit) {
    const size_t avail = std::min<size_t>(limit, size - pos);
    const void* nul = std::memchr(bytes + pos, 0, avail);
    if (!nul) return 0;
    const size_t len = static_cast<const uint8_t*>(nul) - (bytes + pos);
    copyName(buffer, bytes + pos, len);
    pos += len + 1;
    return static_cast<uint32_t>(len + 1);
}

bool CLoad3DS::processNextChunk(t3DModel& model, tChunk& parent) {
    // All three processNext levels count against one kMaxDepth, since they recurse into one
    // another.
    DepthGuard guard(depth);
    if (depth > kMaxDepth) return fail("chunks nested too deeply");
    // Each pass reads one child, refuses it if it overruns the parent, handles it, and then adds
    // all it read to the parent's count; the loop ends once the parent is used up.
    while (parent.bytesRead < parent.length) {
        tChunk current;
        if (!readChunk(current)) return false;
        if (current.length > remaining(parent))
            return fail(formatString("chunk 0x%04X overruns chunk 0x%04X", current.id, parent.id));
        switch (current.id) {
        // A 4-byte little-endian version: a value above 3 only warns, and any bytes after it are
        // skipped.
        case VERSION: {
            uint8_t v[4];
            if (!take(v, 4, current)) return false;
            const uint32_t version = v[0] | v[1] << 8 | v[2] << 16 | static_cast<uint32_t>(v[3]) << 24;
            if (version > 3) warningLines.push_back("This 3DS file is over version 3 so it may load incorrectly");
            if (!take(nullptr, remaining(current), current)) return false;
            break;
        }
        // The first child, whatever its id, is taken as the mesh version and skipped; the rest of
        // this chunk is then parsed as its children by this same function.
        case OBJECTINFO: {
            tChunk meshVersion;
            if (!readChunk(meshVersion)) return false;
            if (meshVersion.length > remaining(current)) return fail("the mesh version overruns its chunk");
            if (!skipRest(meshVersion)) return false;
            current.bytesRead += meshVersion.bytesRead;
            if (!processNextChunk(model, current)) return false;
            break;
        }
        // The material is appended before its chunks are read, because processNextMaterialChunk
        // fills model.materials.back().
        case MATERIAL:
            if (model.numOfMaterials >= kMaxMaterials)
                return fail(formatString("more than %d materials", kMaxMaterials));
            model.materials.emplace_back();
            ++model.numOfMaterials;
            if (!processNextMaterialChunk(model, current)) return false;
            break;
        case OBJECT: {
            // An empty object takes 7 bytes of the file and hundreds of memory.
            if (model.numOfObjects >= kMaxObjects) return fail(formatString("more than %d objects", kMaxObjects));
            model.objects.emplace_back();
            ++model.numOfObjects;
            t3DObject& object = model.objects.back();
            // The object chunk starts with its name; the name's length, NUL included, is counted
            // before the sub-chunks.
            const uint32_t n = getString(object.name, remaining(current));
            if (n == 0) return fail("an object name has no end");
            current.bytesRead += n;
            if (!processNextObjectChunk(model, object, current)) return false;
            break;
        }
        default:  // the keyframer data and everything else
            if (!skipRest(current)) return false;
            break;
        }
        parent.bytesRead += current.bytesRead;
    }
    say("\nDelete chunk 2...");
    return true;
}

bool CLoad3DS::processNextObjectChunk(t3DModel& model, t3DObject& object, tChunk& parent) {
    DepthGuard guard(depth);
    if (depth > kMaxDepth) return fail("chunks nested too deeply");
    while (parent.bytesRead < parent.length) {
        tChunk current;
        if (!readChunk(current)) return false;
        if (current.length > remaining(parent))
            return fail(formatString("chunk 0x%04X overruns chunk 0x%04X", current.id, parent.id));
        switch (current.id) {
        case OBJECT_MESH:
            // The mesh chunk's children fill this same object, so vertices, faces and texture
            // coordinates inside it all land on it.
            if (!processNextObjectChunk(model, object, current)) return false;
            break;
        case OBJECT_VERTICES:
            if (!readVertices(object, current)) return false;
            say("\nVertex beolvas\xE1s ut\xE1n: OBJECT VERTICES.");
            break;
        case OBJECT_FACES:
            // readVertexIndices leaves the bytes after the face list unread, so this loop reads
            // them next, as further children of the parent.
            if (!readVertexIndices(object, current)) return false;
            say("\nVertex beolvas\xE1s ut\xE1n: OBJECT FACES...");
            break;
        case OBJECT_MATERIAL:
            say("\nOBJ MATERIAL...");
            if (!readObjectMaterial(model, object, current)) return false;
            say("\nOBJ MATERIAL...END");
            break;
        case OBJECT_UV:
            say("\nUV READ...");
            if (!readUVCoordinates(object, current)) return false;
            say("\nUV READ...END");
            break;
        default:
            say("\nDEFAULT \xC1G...");
            if (!skipRest(current)) return false;
            say("\nDEFAULT \xC1G...END");
            break;
        }
        say("\nChunk add...");
        say("\nChunk prev...", static_cast<int32_t>(parent.bytesRead), true);
        parent.bytesRead += current.bytesRead;
        say("\nChunk add...", static_cast<int32_t>(current.bytesRead), true);
        say("\nChunk add...END");
    }
    say("\ndelete chunk");
    say("\nF\xFCgg v\xE9ge");
    return true;
}

bool CLoad3DS::processNextMaterialChunk(t3DModel& model, tChunk& parent) {
    DepthGuard guard(depth);
    if (depth > kMaxDepth) return fail("chunks nested too deeply");
    // MATMAP recursion appends no material, so back() there is this same one, and the map's file
    // name lands on it.
    tMaterialInfo& material = model.materials.back();
    while (parent.bytesRead < parent.length) {
        tChunk current;
        if (!readChunk(current)) return false;
        if (current.length > remaining(parent))
            return fail(formatString("chunk 0x%04X overruns chunk 0x%04X", current.id, parent.id));
        switch (current.id) {
        case MATNAME:
        case MATMAPFILE: {
            // The name is the rest of the chunk; copyName keeps at most 254 bytes, and the file's
            // own NUL, if it comes within them, ends the name sooner.
            const uint32_t n = remaining(current);
            copyName(current.id == MATNAME ? material.name : material.fileName, bytes + pos, n);
            if (!take(nullptr, n, current)) return false;
            break;
        }
        case MATDIFFUSE:
            if (!readColorChunk(material, current)) return false;
            break;
        case MATMAP:
            if (!processNextMaterialChunk(model, current)) return false;
            break;
        default:
            if (!skipRest(current)) return false;
            break;
        }
        parent.bytesRead += current.bytesRead;
    }
    return true;
}

bool CLoad3DS::readColorChunk(tMaterialInfo& material, tChunk& chunk) {
    // Reads one colour sub-chunk into the member tempChunk and keeps its first three bytes; the
    // rest of that sub-chunk is skipped.
    if (!readChunk(tempChunk)) return false;
    if (tempChunk.length > remaining(chunk)) return fail("a colour overruns its material chunk");
    if (!take(material.color, 3, tempChunk)) return false;
    if (!take(nullptr, remaining(tempChunk), tempChunk)) return false;
    chunk.bytesRead += tempChunk.bytesRead;
    return true;
}

bool CLoad3DS::readVertexIndices(t3DObject& object, tChunk& chunk) {
    uint8_t c[2];
    if (!take(c, 2, chunk)) return false;
    const uint32_t count = c[0] | c[1] << 8;
    // All faces are checked to fit before any is read, so the takes in the loop cannot fail: 2
    // faces need 16 bytes. Each face is 8 bytes, three 16-bit little-endian indices and two bytes
    // that are not used.
    if (uint64_t(count) * 8 > remaining(chunk)) return fail(formatString("%u faces do not fit their chunk", count));
    object.faces.assign(count, tFace());
    for (tFace& face : object.faces) {
        uint8_t f[8];
        take(f, 8, chunk);
        // The texture coordinate index is set to the vertex index, so the coordinates are indexed
        // like the vertices.
        for (int k = 0; k < 3; ++k) face.vertIndex[k] = face.coordIndex[k] = f[2 * k] | f[2 * k + 1] << 8;
    }
    object.faceCount = static_cast<int32_t>(count);
    return true;
}

bool CLoad3DS::readUVCoordinates(t3DObject& object, tChunk& chunk) {
    uint8_t c[2];
    if (!take(c, 2, chunk)) return false;
    const uint32_t count = c[0] | c[1] << 8;
    // The count is capped, and all pairs must fit before any is read; each pair is two 4-byte
    // floats copied as raw bytes.
    if (count > kMaxTexCoords) return fail(formatString("%u texture coordinates, more than %u", count, kMaxTexCoords));
    if (uint64_t(count) * 8 > remaining(chunk))
        return fail(formatString("%u texture coordinates do not fit their chunk", count));
    object.texCoords.assign(count, CVector2());
    for (CVector2& t : object.texCoords) {
        float uv[2];
        take(uv, 8, chunk);
        t = CVector2(uv[0], uv[1]);
    }
    object.texCoordCount = static_cast<int32_t>(count);
    return take(nullptr, remaining(chunk), chunk);
}

bool CLoad3DS::readVertices(t3DObject& object, tChunk& chunk) {
    uint8_t c[2];
    if (!take(c, 2, chunk)) return false;
    const uint32_t count = c[0] | c[1] << 8;
    if (count > kMaxVertices) return fail(formatString("%u vertices, more than %u", count, kMaxVertices));
    if (uint64_t(count) * 12 > remaining(chunk)) return fail(formatString("%u vertices do not fit their chunk", count));
    object.vertices.assign(count, CVector3());
    for (CVector3& v : object.vertices) {
        float p[3];
        take(p, 12, chunk);
        // With swapYZ the file's (x, y, z) becomes (x, z, -y): (1, 2, 3) turns into (1, 3, -2).
        v = swapYZ ? CVector3(p[0], p[2], -p[1]) : CVector3(p[0], p[1], p[2]);
    }
    object.vertexCount = static_cast<int32_t>(count);
    // Any bytes in this chunk after the vertex list are skipped.
    return take(nullptr, remaining(chunk), chunk);
}

bool CLoad3DS::readObjectMaterial(t3DModel& model, t3DObject& object, tChunk& chunk) {
    char materialName[255];
    const uint32_t n = getString(materialName, remaining(chunk));
    if (n == 0) return fail("a face material name has no end");
    chunk.bytesRead += n;
    // The first material with the same name wins; it counts as textured only if its file name is
    // not empty and does not start with byte 0xFF.
    for (int32_t i = 0; i < static_cast<int32_t>(model.materials.size()); ++i) {
        if (std::strcmp(materialName, model.materials[i].name) == 0) {
            object.materialId = i;
            object.hasTexture = model.materials[i].fileName[0] != '\0' &&
                                static_cast<unsigned char>(model.materials[i].fileName[0]) != 0xFF;
            break;
        }
        object.materialId = -1;
    }
    // The rest of the chunk after the name is skipped.
    return take(nullptr, remaining(chunk), chunk);
}

// Each vertex's normal from its faces' (see VertexNormals), negated: the
// faces' normals point to the back, the vertices' to the front.
void CLoad3DS::computeNormals(t3DModel& model) {
    for (t3DObject& object : model.objects) {
        // Three corners are counted for each face, summed over all objects.
        model.vertexTotal += 3 * static_cast<int64_t>(object.faceCount);
        const tFace* faces = object.faces.data();
        VertexNormals::sum(object.vertices, object.faces.size(),
                           [faces](size_t f, int k) { return faces[f].vertIndex[k]; }, object.normals);
        for (CVector3& n : object.normals) {
            n = CVector3(-n.x, -n.y, -n.z);
            VertexNormals::makeUnit(n);
        }
    }
}

void CLoad3DS::computeBoundingBoxes(t3DModel& model) {
    // The bounds start at plus and minus 999999 so the first vertex replaces them; an object with
    // no vertices keeps them and so leaves the model's bounds unchanged.
    model.boxMin = CVector3(999999, 999999, 999999);
    model.boxMax = CVector3(-999999, -999999, -999999);
    for (t3DObject& object : model.objects) {
        object.boxMin = CVector3(999999, 999999, 999999);
        object.boxMax = CVector3(-999999, -999999, -999999);
        for (const CVector3& v : object.vertices) {
            object.boxMin = CVector3(std::min(object.boxMin.x, v.x), std::min(object.boxMin.y, v.y),
                                     std::min(object.boxMin.z, v.z));
            object.boxMax = CVector3(std::max(object.boxMax.x, v.x), std::max(object.boxMax.y, v.y),
                                     std::max(object.boxMax.z, v.z));
        }
        model.boxMin = CVector3(std::min(model.boxMin.x, object.boxMin.x), std::min(model.boxMin.y, object.boxMin.y),
                                std::min(model.boxMin.z, object.boxMin.z));
        model.boxMax = CVector3(std::max(model.boxMax.x, object.boxMax.x), std::max(model.boxMax.y, object.boxMax.y),
                                std::max(model.boxMax.z, object.boxMax.z));
    }
}

void CLoad3DS::computeBoundingSphere(t3DModel& model) {
    CVector3 sum;
    int64_t count = 0;
    for (const t3DObject& object : model.objects)
        for (const CVector3& v : object.vertices) {
            sum += v;
            ++count;
        }
    // The centre is the mean of all objects' vertices; an empty model gets the origin and keeps
    // the -1e9 radius. Vertices (0,0,0) and (2,0,0) give centre (1,0,0) and radius 1.
    model.center = count > 0 ? sum / static_cast<float>(count) : CVector3();
    model.radius = -1000000000.0f;
    for (const t3DObject& object : model.objects)
        for (const CVector3& v : object.vertices) model.radius = std::max(model.radius, distance(model.center, v));
}

std::vector<float> CLoad3DS::expandPositions(const t3DObject& object) {
    return FaceExpansion::expand(object, FaceExpansion::NO_TEXCOORDS, false).positions;
}

std::vector<float> CLoad3DS::expandNormals(const t3DObject& object) {
    return FaceExpansion::expand(object, FaceExpansion::NO_TEXCOORDS).normals;
}

std::vector<float> CLoad3DS::expandTexCoords(const t3DObject& object) {
    // One texture coordinate per vertex; a vertex without one gets (0, 0).
    return FaceExpansion::expand(object, FaceExpansion::BY_VERTEX, false).texCoords;
}
