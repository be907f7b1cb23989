/*
 * Maps model file paths to their format entry and writes one JSON line summarising a model.
 * modelFormatFor tries the entries of kFormats in order against the path's ending. modelJson turns
 * a ModelSummary into an object with a fixed set of keys, using the Json helpers for strings and
 * numbers.
 */
#include "ModelReport.h"

#include <algorithm>

#include "Json.h"

namespace {

// One line per model format.
const ModelFormat kFormats[] = {
    {"3ds", ".3ds", true, summarize3DS},
    {"md2", ".md2", false, summarizeMD2},
    {"obj", ".obj", false, summarizeObj},
    {"xml", ".xml", false, summarizeXml},
};

}  // namespace

const ModelFormat* modelFormatFor(const std::string& path) {
    for (const ModelFormat& format : kFormats) {
        const std::string extension = format.extension;
        if (path.size() < extension.size()) continue;
        std::string tail = path.substr(path.size() - extension.size());
        // Only entries with anyCase compare case-blind, and only ASCII letters are lowered:
        // "TREE.3DS" finds the 3ds entry while "tree.OBJ" finds nothing.
        if (format.anyCase)
            std::transform(tail.begin(), tail.end(), tail.begin(),
                           [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
        if (tail == extension) return &format;
    }
    return nullptr;
}

std::string modelJson(const char* format, const ModelSummary& s) {
    std::string line = std::string("{\"kind\":\"model\",\"format\":\"") + format + "\",";
    if (!s.error.empty()) {
        // A failed summary still lists every key, as null, so each line has the same shape as a
        // successful one.
        return line +
               "\"objects\":null,\"materials\":null,\"vertices\":null,\"faces\":null,\"texcoords\":null,"
               "\"bounds\":null,\"frames\":null,\"animations\":null,\"textures\":null,\"error\":" +
               jsonString(s.error) + "}\n";
    }
    line += "\"objects\":" + std::to_string(s.objects) + ",\"materials\":" + std::to_string(s.materials) +
            ",\"vertices\":" + std::to_string(s.vertices) + ",\"faces\":" + std::to_string(s.faces) +
            ",\"texcoords\":" + std::to_string(s.texcoords) + ",\"bounds\":";
    // One flag gathers the state of all six bound numbers, so a single note covers any of them.
    bool nonFinite = false;
    if (s.hasBounds) {
        const auto triple = [&](const float* p) {
            return "[" + jsonNumber(p[0], nonFinite) + "," + jsonNumber(p[1], nonFinite) + "," + jsonNumber(p[2], nonFinite) + "]";
        };
        line += "{\"min\":" + triple(s.boundsMin) + ",\"max\":" + triple(s.boundsMax) + "}";
    } else {
        line += "null";
    }
    if (s.animated) {
        line += ",\"frames\":" + std::to_string(s.frames) + ",\"animations\":[";
        for (size_t i = 0; i < s.animations.size(); ++i) {
            if (i) line += ",";
            line += "{\"name\":" + jsonString(s.animations[i].name) + ",\"start\":" +
                    std::to_string(s.animations[i].start) + ",\"end\":" + std::to_string(s.animations[i].end) + "}";
        }
        line += "]";
    } else {
        // Models without animation write null rather than zero frames or an empty list.
        line += ",\"frames\":null,\"animations\":null";
    }
    line += ",\"textures\":[";
    for (size_t i = 0; i < s.textures.size(); ++i) line += (i ? "," : "") + jsonString(s.textures[i]);
    line += "]";
    if (nonFinite) line += ",\"note\":\"bounds hold non-finite numbers, written as null\"";
    return line + ",\"error\":null}\n";
}
