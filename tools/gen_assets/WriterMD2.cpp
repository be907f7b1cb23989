/*
 * Serialises an MD2 model in one pass. The 68-byte header of seventeen 32-bit fields comes first,
 * with its offsets computed from the counts. Then come the skin name, texture coordinates,
 * triangles, the frames and a command list holding only a terminating zero, which the count of 1
 * in the header covers. Each frame stores its vertices as bytes scaled within that frame's own
 * bounding box, so positions keep 1/255 of each extent. Every frame must hold as many vertices as
 * the first, since the vertex count and frame size come from frame 0.
 */
#include "WriterMD2.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put16(Bytes& b, std::int16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
}

void putFloat(Bytes& b, float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(b, v);
}

void putName(Bytes& b, const std::string& s, std::size_t width) {
    Bytes field(width, 0);
    // Names are cut to width - 1 bytes so that the field always ends with a zero.
    std::memcpy(field.data(), s.data(), std::min(s.size(), width - 1));
    b.insert(b.end(), field.begin(), field.end());
}

}  // namespace

std::vector<std::uint8_t> WriterMD2::write(const Model& m) {
    const int vertexCount = m.frames.empty() ? 0 : static_cast<int>(m.frames[0].vertices.size() / 3);
    // A frame is 12 bytes of scale, 12 of translation and a 16-byte name, then 4 bytes per vertex.
    const int frameSize = 40 + 4 * vertexCount;
    const int skins = m.skinName.empty() ? 0 : 1;
    const int texCoordCount = static_cast<int>(m.texCoords.size() / 2);
    const int triangleCount = static_cast<int>(m.triangles.size() / 6);
    const int offsetSkins = 68;
    const int offsetTexCoords = offsetSkins + 64 * skins;
    const int offsetTriangles = offsetTexCoords + 4 * texCoordCount;
    const int offsetFrames = offsetTriangles + 12 * triangleCount;
    const int offsetGl = offsetFrames + frameSize * static_cast<int>(m.frames.size());
    const int offsetEnd = offsetGl + 4;   // an empty command list: one 0
    Bytes b;
    for (std::uint32_t v :
         {0x32504449u /* IDP2 */, 8u, std::uint32_t(m.skinWidth), std::uint32_t(m.skinHeight), std::uint32_t(frameSize),
          std::uint32_t(skins), std::uint32_t(vertexCount), std::uint32_t(texCoordCount), std::uint32_t(triangleCount),
          1u, std::uint32_t(m.frames.size()), std::uint32_t(offsetSkins), std::uint32_t(offsetTexCoords),
          std::uint32_t(offsetTriangles), std::uint32_t(offsetFrames), std::uint32_t(offsetGl),
          std::uint32_t(offsetEnd)})
        put32(b, v);
    if (skins) putName(b, m.skinName, 64);
    for (std::int16_t v : m.texCoords) put16(b, v);
    for (std::int16_t v : m.triangles) put16(b, v);
    for (const Frame& f : m.frames) {
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (std::size_t i = 0; i < f.vertices.size(); ++i) {
            lo[i % 3] = std::min(lo[i % 3], f.vertices[i]);
            hi[i % 3] = std::max(hi[i % 3], f.vertices[i]);
        }
        float scale[3];
        for (int k = 0; k < 3; ++k) {
            if (f.vertices.empty()) lo[k] = hi[k] = 0;
            // A flat or empty axis gets scale 1, so the division below stays finite and every
            // value on that axis stores 0.
            scale[k] = hi[k] > lo[k] ? (hi[k] - lo[k]) / 255.0f : 1.0f;
        }
        for (float s : scale) putFloat(b, s);
        for (float t : lo) putFloat(b, t);
        putName(b, f.name, 16);
        for (std::size_t v = 0; v + 2 < f.vertices.size(); v += 3) {
            for (int k = 0; k < 3; ++k) {
                // With x from -1 to 1.55 the scale is 0.01, so x = 0 stores lround(1 / 0.01) = 100
                // and x = 1.55 stores 255.
                const long q = std::lround((f.vertices[v + k] - lo[k]) / scale[k]);
                b.push_back(static_cast<std::uint8_t>(std::clamp(q, 0L, 255L)));
            }
            b.push_back(0);   // normal index
        }
    }
    put32(b, 0);
    return b;
}
