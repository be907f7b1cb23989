/*
 * Builds a 3DS file as nested chunks, each a 16-bit id and a 32-bit length that includes its own
 * 6-byte header. Every chunk is therefore assembled as a complete byte vector before its parent
 * wraps it. write places a version chunk and an editor block inside the outermost chunk; the
 * editor block holds a mesh version, every material and then every mesh. Meshes refer to materials
 * only by name.
 */
#include "Writer3DS.h"

#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putFloat(Bytes& b, float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(b, v);
}

void putString(Bytes& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
}

// A chunk: id, length including the 6-byte header, then the data.
Bytes chunk(std::uint16_t id, const Bytes& data) {
    Bytes b;
    put16(b, id);
    // An empty data block gives a length of 6; a 4-byte version gives 10.
    put32(b, static_cast<std::uint32_t>(data.size() + 6));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

Bytes material(const Writer3DS::Material& m) {
    Bytes data, name, rgb, file;
    putString(name, m.name);
    append(data, chunk(0xA000, name));
    // The colour is written as three raw bytes inside a nested sub-chunk, so it adds 6 + 6 + 3 =
    // 15 bytes to the material.
    rgb.assign(m.color, m.color + 3);
    append(data, chunk(0xA020, chunk(0x0011, rgb)));
    if (!m.texture.empty()) {
        putString(file, m.texture);
        append(data, chunk(0xA200, chunk(0xA300, file)));
    }
    return chunk(0xAFFF, data);
}

Bytes mesh(const Writer3DS::Mesh& m) {
    Bytes tri, verts, uvs, faces;
    const std::size_t vertexCount = m.vertices.size() / 3;
    // Counts are written as 16 bits, which limits a mesh to 65535 vertices, texture coordinates
    // and faces.
    put16(verts, static_cast<std::uint16_t>(vertexCount));
    for (float f : m.vertices) putFloat(verts, f);
    append(tri, chunk(0x4110, verts));
    if (!m.texCoords.empty()) {
        put16(uvs, static_cast<std::uint16_t>(m.texCoords.size() / 2));
        for (float f : m.texCoords) putFloat(uvs, f);
        append(tri, chunk(0x4140, uvs));
    }
    const std::size_t faceCount = m.faces.size() / 3;
    put16(faces, static_cast<std::uint16_t>(faceCount));
    for (std::size_t i = 0; i < faceCount; ++i) {
        for (int k = 0; k < 3; ++k) put16(faces, m.faces[3 * i + k]);
        put16(faces, 7);   // edge flags
    }
    if (!m.material.empty()) {
        Bytes group;
        putString(group, m.material);
        put16(group, static_cast<std::uint16_t>(faceCount));
        // Every face of the mesh is listed, so the one material covers the whole mesh.
        for (std::size_t i = 0; i < faceCount; ++i) put16(group, static_cast<std::uint16_t>(i));
        append(faces, chunk(0x4130, group));
    }
    append(tri, chunk(0x4120, faces));
    Bytes object;
    putString(object, m.name);
    // The object's name is a zero-terminated string placed before its mesh chunk, inside the
    // object chunk.
    append(object, chunk(0x4100, tri));
    return chunk(0x4000, object);
}

}  // namespace

std::vector<std::uint8_t> Writer3DS::write(const std::vector<Material>& materials, const std::vector<Mesh>& meshes,
                                           std::uint32_t version) {
    Bytes versionData, meshVersion, info, primary, keyframer;
    put32(versionData, version);
    put32(meshVersion, 3);
    append(info, chunk(0x3D3E, meshVersion));
    for (const Material& m : materials) append(info, material(m));
    for (const Mesh& m : meshes) append(info, mesh(m));
    append(primary, chunk(0x0002, versionData));
    append(primary, chunk(0x3D3D, info));
    // An empty keyframer block, as modelling tools write one.
    Bytes header;
    put16(header, 5);
    keyframer = chunk(0xB00A, header);
    append(primary, chunk(0xB000, keyframer));
    return chunk(0x4D4D, primary);
}
