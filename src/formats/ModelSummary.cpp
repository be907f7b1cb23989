/*
 * Builds a ModelSummary for each of the four model formats by running that format's loader without
 * loading textures, then reading counts, bounds and texture names from the result. A loader
 * failure returns early with the loader's error. 3DS and MD2 take the box the loader computed,
 * while OBJ and XML grow it vertex by vertex through include.
 */
#include "formats/ModelSummary.h"

#include <algorithm>
#include <cstring>

#include "formats/CLoad3DS.h"
#include "formats/CMD2Loader.h"
#include "formats/CTObjectLoader.h"
#include "formats/ObjParser.h"

namespace {

// Grows the box by one point. The first point, while hasBounds is still false, sets both min and
// max to itself; for example, (1,2,3) then (0,5,3) gives min (0,2,3) and max (1,5,3).
void include(ModelSummary& summary, float x, float y, float z) {
    const float p[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
        summary.boundsMin[k] = summary.hasBounds ? std::min(summary.boundsMin[k], p[k]) : p[k];
        summary.boundsMax[k] = summary.hasBounds ? std::max(summary.boundsMax[k], p[k]) : p[k];
    }
    summary.hasBounds = true;
}

// Loads no textures: it only notes the names.
class SilentSink : public TObjectSink {
public:
    explicit SilentSink(std::vector<std::string>& t) : textures(t) {}
    void print(const std::string&) override {}
    // Each texture the loader asks for is appended in request order. Returning -1, the material's
    // no-texture value, means nothing is loaded.
    int32_t loadTexture(const std::string& fileName) override {
        textures.push_back(fileName);
        return -1;
    }
    std::vector<std::string>& textures;
};

}  // namespace

ModelSummary summarize3DS(const std::string& path) {
    ModelSummary summary;
    CLoad3DS loader;
    t3DModel model;
    if (!loader.import3DS(model, path, true)) {
        summary.error = loader.error();
        return summary;
    }
    summary.objects = model.numOfObjects;
    summary.materials = model.numOfMaterials;
    // The loader's box is copied only when some object has vertices, so hasBounds stays false for
    // a model with none.
    bool any = false;
    for (const t3DObject& object : model.objects) {
        summary.vertices += object.vertexCount;
        summary.faces += object.faceCount;
        summary.texcoords += object.texCoordCount;
        any = any || !object.vertices.empty();
    }
    if (any) {
        const float* lo = model.boxMin.data();
        const float* hi = model.boxMax.data();
        std::copy(lo, lo + 3, summary.boundsMin);
        std::copy(hi, hi + 3, summary.boundsMax);
        summary.hasBounds = true;
    }
    for (const tMaterialInfo& material : model.materials)
        if (material.fileName[0] != '\0' && static_cast<unsigned char>(material.fileName[0]) != 0xFF)
            summary.textures.push_back(material.fileName);
    return summary;
}

ModelSummary summarizeMD2(const std::string& path) {
    ModelSummary summary;
    CMD2Loader loader;
    tMD2Model model;
    // Read once: the skin names come from the same bytes the loader checked.
    std::vector<uint8_t> data;
    if (!CMD2Loader::readFile(path, data, summary.error)) return summary;
    if (!loader.importMD2(model, data.data(), data.size(), path, "")) {
        summary.error = loader.error();
        return summary;
    }
    const t3DObject& first = model.objects[0];
    summary.objects = model.objectCount;
    summary.materials = model.materialCount;
    summary.vertices = first.vertexCount;
    summary.faces = first.faceCount;
    summary.texcoords = first.texCoordCount;
    std::copy(first.boxMin.data(), first.boxMin.data() + 3, summary.boundsMin);
    std::copy(first.boxMax.data(), first.boxMax.data() + 3, summary.boundsMax);
    summary.hasBounds = true;
    summary.animated = true;
    // Each object is one frame, so the frame count is the object count.
    summary.frames = model.objectCount;
    for (const tAnimationInfo& a : model.animations) summary.animations.push_back({a.name, a.startFrame, a.endFrame});
    // The skin names the file itself lists.
    const CMD2Loader::Header& h = loader.header();
    for (int32_t s = 0; s < h.numSkins; ++s) {
        // Skin names sit in fixed 64-byte slots from offsetSkins; for example, skin 2 at offset 68
        // spans bytes 196 to 259 and needs a file of at least 260 bytes. A negative offset or a
        // slot past the end stops the list, and strnlen caps a name without a terminator at 64
        // characters.
        const size_t at = static_cast<size_t>(h.offsetSkins) + 64 * static_cast<size_t>(s);
        if (h.offsetSkins < 0 || at + 64 > data.size()) break;
        const char* n = reinterpret_cast<const char*>(data.data() + at);
        summary.textures.emplace_back(n, strnlen(n, 64));
    }
    return summary;
}

ModelSummary summarizeObj(const std::string& path) {
    ModelSummary summary;
    const ObjModel model = ObjParser::load(path);
    if (!model.error.empty()) {
        summary.error = model.error;
        return summary;
    }
    summary.objects = static_cast<int64_t>(model.objects.size());
    for (const t3DObject& object : model.objects) {
        summary.vertices += object.vertexCount;
        summary.faces += object.faceCount;
        summary.texcoords += object.texCoordCount;
        for (const CVector3& v : object.vertices) include(summary, v.x, v.y, v.z);
    }
    return summary;
}

ModelSummary summarizeXml(const std::string& path) {
    ModelSummary summary;
    // The sink writes into summary.textures directly, so the names are already in place when load
    // returns.
    SilentSink sink(summary.textures);
    CTObjectLoader loader(sink);
    const TModel model = loader.load(path);
    if (!model.error.empty()) {
        summary.error = model.error;
        return summary;
    }
    summary.objects = static_cast<int64_t>(model.meshes.size());
    summary.materials = static_cast<int64_t>(model.materials.size());
    for (const TMesh& mesh : model.meshes) {
        summary.vertices += static_cast<int64_t>(mesh.vertices.size());
        summary.faces += static_cast<int64_t>(mesh.faces.size());
        for (const TVertex& v : mesh.vertices) {
            // A unit-0 u of -1 is the default for an absent coordinate, so only vertices that
            // carry a first coordinate are counted.
            if (v.uv[0][0] != -1.0f) ++summary.texcoords;
            include(summary, v.x, v.y, v.z);
        }
    }
    return summary;
}
