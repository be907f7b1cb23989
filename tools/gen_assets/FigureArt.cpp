#include "FigureArt.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace FigureArt {

namespace {

constexpr float kPi = 3.14159265f;

// A box as 24 vertices (4 per side, for texture coordinates) and 12
// counter-clockwise triangles seen from outside; z up.
struct Box {
    float cx, cy, z0;     // centre of the bottom
    float w, d, h;        // extent along x, y, z
};

void addBox(const Box& b, std::vector<float>& verts, std::vector<float>& uvs, std::vector<std::uint16_t>& faces,
            float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    const float c[3] = {b.cx, b.cy, b.z0 + b.h / 2};
    const float half[3] = {b.w / 2, b.d / 2, b.h / 2};
    // Each side: its normal axis n and sign, and axes u, v with u x v along the normal.
    for (int n = 0; n < 3; ++n) {
        for (int sign : {1, -1}) {
            int ua = (n + 1) % 3, va = (n + 2) % 3;
            if (sign < 0) std::swap(ua, va);
            const std::uint16_t base = static_cast<std::uint16_t>(verts.size() / 3);
            const float cu[4] = {-1, 1, 1, -1}, cv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                float p[3];
                p[n] = c[n] + sign * half[n];
                p[ua] = c[ua] + cu[k] * half[ua];
                p[va] = c[va] + cv[k] * half[va];
                verts.insert(verts.end(), p, p + 3);
                uvs.push_back(cu[k] < 0 ? u0 : u1);
                uvs.push_back(cv[k] < 0 ? v0 : v1);
            }
            for (int k : {0, 1, 2, 0, 2, 3}) faces.push_back(static_cast<std::uint16_t>(base + k));
        }
    }
}

// The boxes' sizes and places are multiplied by `scale`.
Writer3DS::Mesh boxMesh(const std::string& name, const std::string& material, std::initializer_list<Box> boxes,
                        float scale) {
    Writer3DS::Mesh m;
    m.name = name;
    m.material = material;
    for (const Box& b : boxes)
        addBox({b.cx * scale, b.cy * scale, b.z0 * scale, b.w * scale, b.d * scale, b.h * scale}, m.vertices,
               m.texCoords, m.faces);
    return m;
}

}  // namespace

Knight crusader() {
    Knight k;
    // Plain colours in mid tones, so a bright light shades them instead of
    // burning them to white; textured parts show their picture.
    Writer3DS::Material armour{"Armour", {200, 200, 210}, "crusader.jpg"};
    Writer3DS::Material tabard{"Tabard", {150, 146, 136}, ""};
    Writer3DS::Material cross{"Cross", {150, 16, 20}, ""};
    Writer3DS::Material steel{"Steel", {115, 118, 130}, ""};
    Writer3DS::Material shield{"Shield", {230, 230, 230}, "crusader.jpg"};
    k.materials = {armour, tabard, cross, steel, shield};
    // Laid out 2.4 units tall and stored ten times that: about the creature's height.
    const float s = 10;
    k.meshes.push_back(boxMesh("Legs", "Armour", {{-0.25f, 0, 0, 0.3f, 0.35f, 1.0f}, {0.25f, 0, 0, 0.3f, 0.35f, 1.0f}}, s));
    k.meshes.push_back(boxMesh("Body", "Tabard", {{0, 0, 1.0f, 0.9f, 0.5f, 0.9f}}, s));
    k.meshes.push_back(boxMesh("Emblem", "Cross", {{0, -0.26f, 1.35f, 0.1f, 0.04f, 0.45f},
                                                   {0, -0.26f, 1.55f, 0.4f, 0.04f, 0.1f}}, s));
    k.meshes.push_back(boxMesh("Arms", "Armour", {{-0.6f, 0, 1.1f, 0.25f, 0.3f, 0.8f}, {0.6f, 0, 1.1f, 0.25f, 0.3f, 0.8f}}, s));
    k.meshes.push_back(boxMesh("Helm", "Steel", {{0, 0, 1.9f, 0.45f, 0.45f, 0.5f}, {0, -0.2f, 2.1f, 0.3f, 0.08f, 0.06f}}, s));
    k.meshes.push_back(boxMesh("Sword", "Steel", {{0.85f, -0.35f, 0.9f, 0.08f, 0.08f, 1.3f},
                                                  {0.85f, -0.35f, 1.0f, 0.3f, 0.08f, 0.06f}}, s));
    k.meshes.push_back(boxMesh("Shield", "Shield", {{-0.85f, -0.2f, 0.9f, 0.08f, 0.7f, 0.9f}}, s));
    return k;
}

Canvas crusaderTexture() {
    // Chain mail: rows of rings, lit from above.
    Canvas c(64, 64, Color::hex(0x505560));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float ox = (y / 4) % 2 ? 2.0f : 0.0f;
            const float dx = std::fmod(x + ox, 4.0f) - 1.5f, dy = std::fmod(static_cast<float>(y), 4.0f) - 1.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float ring = std::fabs(r - 1.3f) < 0.7f ? 1.0f : 0.0f;
            c.setPixel(x, y, mix(Color::hex(0x404450), Color::hex(0xC8CCD8), ring * (0.6f + 0.4f * (1 - y / 64.0f))));
        }
    return c;
}

WriterMD2::Model hobgoblin() {
    WriterMD2::Model m;
    m.skinWidth = 64;
    m.skinHeight = 64;
    m.skinName = "hobgoblin.bmp";
    // Parts: body, head, two arms, two legs, each with its own patch of the skin.
    struct Part {
        Box box;
        float u0, v0, u1, v1;
        int swing;   // 0 still, +1/-1 swings one way or the other when running
        float pivotZ;
    };
    const Part parts[] = {
        {{0, 0, 12, 12, 8, 12}, 0, 0, 0.5f, 0.5f, 0, 0},          // body
        {{0, 0, 24, 9, 9, 8}, 0.5f, 0, 1, 0.5f, 0, 0},            // head
        {{0, -7.5f, 13, 3, 3, 10}, 0, 0.5f, 0.25f, 1, 1, 23},     // arms
        {{0, 7.5f, 13, 3, 3, 10}, 0, 0.5f, 0.25f, 1, -1, 23},
        {{0, -3, 0, 4, 4, 12}, 0.25f, 0.5f, 0.5f, 1, -1, 12},     // legs
        {{0, 3, 0, 4, 4, 12}, 0.25f, 0.5f, 0.5f, 1, 1, 12},
    };
    std::vector<float> rest;
    std::vector<float> uvs;
    std::vector<std::uint16_t> faces;
    std::vector<int> swing;
    std::vector<float> pivot;
    for (const Part& p : parts) {
        const std::size_t before = rest.size() / 3;
        addBox(p.box, rest, uvs, faces, p.u0, p.v0, p.u1, p.v1);
        for (std::size_t v = before; v < rest.size() / 3; ++v) {
            swing.push_back(p.swing);
            pivot.push_back(p.pivotZ);
        }
    }
    // The creature faces +x; skin coordinates in pixels, t down the picture.
    for (std::size_t i = 0; i < uvs.size(); i += 2) {
        m.texCoords.push_back(static_cast<std::int16_t>(std::lround(uvs[i] * 63)));
        m.texCoords.push_back(static_cast<std::int16_t>(std::lround((1 - uvs[i + 1]) * 63)));
    }
    // MD2 triangles wind clockwise seen from outside, as Quake's models do.
    for (std::size_t f = 0; f < faces.size(); f += 3)
        for (int k : {0, 2, 1, 0, 2, 1}) m.triangles.push_back(static_cast<std::int16_t>(faces[f + k]));
    auto frame = [&](const std::string& name, float bob, float angle) {
        WriterMD2::Frame fr;
        fr.name = name;
        for (std::size_t v = 0; v < rest.size() / 3; ++v) {
            float x = rest[3 * v], y = rest[3 * v + 1], z = rest[3 * v + 2];
            if (swing[v] != 0) {
                // Limbs swing about their shoulder or hip, in the x-z plane.
                const float a = swing[v] * angle, dz = z - pivot[v];
                const float nx = x * std::cos(a) - dz * std::sin(a), nz = x * std::sin(a) + dz * std::cos(a);
                x = nx;
                z = nz + pivot[v];
            }
            fr.vertices.insert(fr.vertices.end(), {x, y, z + bob});
        }
        m.frames.push_back(fr);
    };
    char name[16];
    for (int i = 1; i <= 20; ++i) {
        std::snprintf(name, sizeof name, "stand%02d", i);
        frame(name, 0.6f * std::sin(2 * kPi * (i - 1) / 20.0f), 0);
    }
    for (int i = 1; i <= 8; ++i) {
        std::snprintf(name, sizeof name, "run%02d", i);
        frame(name, 0.8f * std::fabs(std::sin(2 * kPi * (i - 1) / 8.0f)), 0.6f * std::sin(2 * kPi * (i - 1) / 8.0f));
    }
    return m;
}

Canvas hobgoblinSkin() {
    Canvas c(64, 64, Color::hex(0x5E7F3A));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color base = Color::hex(0x5E7F3A);                          // green hide
            if (x < 32 && y < 32) base = Color::hex(0x6B4A2B);          // leather jerkin
            if (x >= 16 && x < 32 && y >= 32) base = Color::hex(0x4A3A28);   // breeches
            const float speck = ((x * 7 + y * 13) % 11) / 40.0f;
            c.setPixel(x, y, mix(base, Color(0, 0, 0), speck));
        }
    // Eyes on the head patch.
    for (int y = 10; y < 14; ++y)
        for (int x : {40, 41, 52, 53}) c.setPixel(x, y, Color::hex(0xF2D22E));
    return c;
}

}  // namespace FigureArt
