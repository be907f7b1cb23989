/*
 * Turns a model file into counts, bounds and texture names, and writes them as one JSON line.
 * modelFormatFor picks a row of kFormats by how the path ends. The caller runs that row's function
 * and passes its result, with the row's format name, to modelJson. The xml and obj functions walk
 * the loaded meshes, adding up counts and widening the bounds through include. include relies on
 * hasBounds to tell the first point from later ones.
 */
#include "ModelSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formats/CLoad3DS.h"
#include "formats/CMD2Loader.h"
#include "formats/CTObjectLoader.h"
#include "formats/ObjParser.h"
#include "image/FileBytes.h"

std::string jsonString(const std::string& text);   // main.cpp

namespace {

// The first point seeds both min and max; later points only widen them. For example, (1,5,0) then
// (3,2,0) gives min (1,2,0) and max (3,5,0). hasBounds is set after the loop, so every axis of the
// first call takes the point as is.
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
    // Records the name straight into the summary's texture list and returns -1 without loading
    // anything.
    int32_t loadTexture(const std::string& fileName) override {
        textures.push_back(fileName);
        return -1;
    }
    std::vector<std::string>& textures;
};

ModelSummary summariseXml(const std::string& path) {
    ModelSummary summary;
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
            // A first u coordinate of -1 is taken to mean the vertex has no texture coordinate, so
            // it is not counted.
            if (v.uv[0][0] != -1.0f) ++summary.texcoords;
            include(summary, v.x, v.y, v.z);
        }
    }
    return summary;
}

ModelSummary summariseObj(const std::string& path) {
    ModelSummary summary;
    const ObjModel model = ObjParser::load(path);
    // On a load error only the message is kept; modelJson then writes every other field as null.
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

// One line per model format.
const ModelFormat kFormats[] = {
    {"3ds", ".3ds", true, summarize3DS},
    {"md2", ".md2", false, summarizeMD2},
    {"obj", ".obj", false, summariseObj},
    {"xml", ".xml", false, summariseXml},
};

// JSON has no infinities or NaNs: they are written as null, and the line
// gets a note saying so.
std::string number(float value, bool& nonFinite) {
    if (!std::isfinite(value)) {
        nonFinite = true;
        return "null";
    }
    char text[32];
    // %.9g gives enough digits to read the same float back; 0.1f prints as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

const ModelFormat* modelFormatFor(const std::string& path) {
    for (const ModelFormat& format : kFormats) {
        const std::string extension = format.extension;
        // A path shorter than the extension cannot end with it, and skipping it keeps substr from
        // starting before the path.
        if (path.size() < extension.size()) continue;
        std::string tail = path.substr(path.size() - extension.size());
        // Only ASCII A to Z is lowered, and only for 3ds. So "MODEL.3DS" matches, but "MODEL.OBJ"
        // matches no row and returns nullptr.
        if (format.anyCase)
            std::transform(tail.begin(), tail.end(), tail.begin(),
                           [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
        if (tail == extension) return &format;
    }
    return nullptr;
}

std::string modelJson(const char* format, const ModelSummary& s) {
    std::string line = std::string("{\"kind\":\"model\",\"format\":\"") + format + "\",";
    // A refused model writes null for every field, whatever counts were partly filled.
    if (!s.error.empty()) {
        return line +
               "\"objects\":null,\"materials\":null,\"vertices\":null,\"faces\":null,\"texcoords\":null,"
               "\"bounds\":null,\"frames\":null,\"animations\":null,\"textures\":null,\"error\":" +
               jsonString(s.error) + "}\n";
    }
    line += "\"objects\":" + std::to_string(s.objects) + ",\"materials\":" + std::to_string(s.materials) +
            ",\"vertices\":" + std::to_string(s.vertices) + ",\"faces\":" + std::to_string(s.faces) +
            ",\"texcoords\":" + std::to_string(s.texcoords) + ",\"bounds\":";
    // number sets this flag through the lambda's capture, and it is read after the textures so the
    // note lands just before "error".
    bool nonFinite = false;
    if (s.hasBounds) {
        const auto triple = [&](const float* p) {
            return "[" + number(p[0], nonFinite) + "," + number(p[1], nonFinite) + "," + number(p[2], nonFinite) + "]";
        };
        line += "{\"min\":" + triple(s.boundsMin) + ",\"max\":" + triple(s.boundsMax) + "}";
    } else {
        line += "null";
    }
    // Only an animated summary prints frames and animations; every other summary writes both as
    // null.
    if (s.animated) {
        line += ",\"frames\":" + std::to_string(s.frames) + ",\"animations\":[";
        for (size_t i = 0; i < s.animations.size(); ++i) {
            if (i) line += ",";
            line += "{\"name\":" + jsonString(s.animations[i].name) + ",\"start\":" +
                    std::to_string(s.animations[i].start) + ",\"end\":" + std::to_string(s.animations[i].end) + "}";
        }
        line += "]";
    } else {
        line += ",\"frames\":null,\"animations\":null";
    }
    line += ",\"textures\":[";
    // The texture list is always an array, empty when no names were recorded.
    for (size_t i = 0; i < s.textures.size(); ++i) line += (i ? "," : "") + jsonString(s.textures[i]);
    line += "]";
    if (nonFinite) line += ",\"note\":\"bounds hold non-finite numbers, written as null\"";
    return line + ",\"error\":null}\n";
}
