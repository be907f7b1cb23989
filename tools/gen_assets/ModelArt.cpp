/*
 * Builds the ground pictures and model texts of the 3D showcase. groundColor and groundHeight
 * sample the same paving over a 4 by 4 grid of tiles, so stones and joints line up in the colour
 * and height maps. planeXml writes an XML plane that names both pictures, and pillarObj writes an
 * OBJ of two boxes. textModelFiles wraps both texts as data files whose checks recount vertices,
 * faces and texture paths.
 */
#include "ModelArt.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Height of the paving at (u, v) in tiles: 1 on a stone, falling to 0 in the joints.
float paving(float u, float v) {
    // edge is the distance in tile units to the nearest joint; dividing by 0.08 ramps it, so fu =
    // 0.04 gives 0.5, and any point 0.08 or more inside a stone gives 1.
    const float fu = u - std::floor(u), fv = v - std::floor(v);
    const float edge = std::fmin(std::fmin(fu, 1 - fu), std::fmin(fv, 1 - fv));
    return std::fmin(1.0f, edge / 0.08f);
}

std::string number(float value) {
    char text[32];
    // %g drops trailing zeros, so 0.8 prints as "0.8" and -120 as "-120".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    // Each search resumes one character after the last hit, so overlapping occurrences are counted
    // as well.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string checkPlane(const std::string& text) {
    // A plane of 8 cells has 9 * 9 = 81 vertices and 8 * 8 = 64 faces, the size textModelFiles
    // requests; an empty result means the check passed.
    if (count(text, "<vertex ") != 81 || count(text, "<face ") != 64) return "not 81 vertices and 64 faces";
    if (text.find("colormap=\"Data/TModel/ground.png\"") == std::string::npos) return "no colour map";
    if (text.find("heightmap=\"Data/TModel/ground_height.png\"") == std::string::npos) return "no height map";
    return "";
}

std::string checkPillar(const std::string& text) {
    // Each tag is matched with the newline before it, so a vertex or face on the very first line
    // would go uncounted. Two boxes give 16 vertices and 24 triangles.
    if (count(text, "\nv ") != 16 || count(text, "\nf ") != 24) return "not 16 vertices and 24 faces";
    return "";
}

void addBox(std::string& out, int first, float x0, float y0, float z0, float x1, float y1, float z1) {
    // Bit 0 of i picks x, bit 1 picks y and bit 2 picks z, so vertex 5 (binary 101) is (x1, y0,
    // z1). first is the 1-based OBJ index of the box's first vertex.
    for (int i = 0; i < 8; ++i)
        out += "v " + number(i & 1 ? x1 : x0) + " " + number(i & 2 ? y1 : y0) + " " + number(i & 4 ? z1 : z0) + "\n";
    // Counter-clockwise seen from outside.
    static const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                     {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : faces)
        out += "f " + std::to_string(first + f[0]) + " " + std::to_string(first + f[1]) + " " +
               std::to_string(first + f[2]) + "\n";
}

}  // namespace

Canvas ModelArt::groundColor(int size) {
    Canvas canvas(size, size);
    const float tiles = 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) * tiles / size, v = (y + 0.5f) * tiles / size;
            const float h = paving(u, v);
            // Gives neighbouring stones different tints: for column 2, row 1 the value is 14 + 3 =
            // 17, 17 % 5 = 2, so the tint is 0.1.
            const int stone = static_cast<int>(std::floor(u)) * 7 + static_cast<int>(std::floor(v)) * 3;
            const float tint = 0.05f * static_cast<float>(stone % 5);
            const float grain = 0.03f * std::sin(x * 1.7f + y * 2.3f);
            // base stays between 0.22 and 0.78, so every channel stays between 0.2 and 0.84.
            const float base = 0.25f + 0.3f * h + tint + grain;
            canvas.setPixel(x, y, Color(base + 0.06f, base + 0.03f, base - 0.02f));
        }
    return canvas;
}

Canvas ModelArt::groundHeight(int size) {
    Canvas canvas(size, size);
    const float tiles = 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float h = paving((x + 0.5f) * tiles / size, (y + 0.5f) * tiles / size);
            canvas.setPixel(x, y, Color(h, h, h));
        }
    return canvas;
}

std::string ModelArt::planeXml(float size, int cells) {
    const int side = cells + 1;
    std::string out = "<?xml version=\"1.0\"?>\n<!-- The ground plane of the 3D showcase. -->\n<martenmodel>\n";
    out += "    <model name=\"plane\" numsubobjects=\"1\" nummaterials=\"1\" numofparallaxmap=\"1\">\n";
    out += "        <material name=\"ground\" opacity=\"1\">\n"
           "            <ambient r=\"0.3\" g=\"0.3\" b=\"0.3\" a=\"1\" />\n"
           "            <diffuse r=\"0.9\" g=\"0.9\" b=\"0.9\" a=\"1\" />\n"
           "            <specular r=\"0.1\" g=\"0.1\" b=\"0.1\" a=\"1\" />\n"
           "            <texture colormap=\"Data/TModel/ground.png\" />\n"
           "        </material>\n";
    out += "        <parallaxmap name=\"groundheight\">\n"
           "            <texture heightmap=\"Data/TModel/ground_height.png\" />\n"
           "        </parallaxmap>\n";
    out += "        <object name=\"ground\" numvertices=\"" + std::to_string(side * side) + "\" numfaces=\"" +
           std::to_string(cells * cells) + "\">\n";
    out += "            <position x=\"0\" y=\"0\" z=\"0\" />\n";
    out += "            <orientation angle=\"0\" x=\"0\" y=\"1\" z=\"0\" />\n";
    // With size 240 and 8 cells the step is 30, so x and z run from -120 to 120, and u0, v0 run
    // from 0 to 8, repeating the texture eight times.
    const float step = size / cells;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            out += "            <vertex x=\"" + number(-size / 2 + i * step) + "\" y=\"0\" z=\"" +
                   number(-size / 2 + j * step) + "\" u0=\"" + number(8.0f * i / cells) + "\" v0=\"" +
                   number(8.0f * j / cells) + "\" />\n";
    // a, b, c, d turn so that (b - a) x (c - a) points up.
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // b is the same column one row on; for the first cell a = 0, b = 9, c = 10, d = 1.
            const int a = j * side + i, b = (j + 1) * side + i, c = b + 1, d = a + 1;
            out += "            <face a=\"" + std::to_string(a) + "\" b=\"" + std::to_string(b) + "\" c=\"" +
                   std::to_string(c) + "\" d=\"" + std::to_string(d) +
                   "\" materialindex=\"0\" parallaxmapindex=\"0\" />\n";
        }
    out += "        </object>\n    </model>\n</martenmodel>\n";
    return out;
}

std::string ModelArt::pillarObj() {
    std::string out = "# A pillar: a wide base and a tall shaft, one object each.\no base\n";
    addBox(out, 1, -1.5f, 0, -1.5f, 1.5f, 0.8f, 1.5f);
    out += "o shaft\n";
    // Indices start at 9 because the base box wrote vertices 1 to 8.
    addBox(out, 9, -0.7f, 0.8f, -0.7f, 0.7f, 6.0f, 0.7f);
    return out;
}

namespace {
// Turns a text maker and checker into a DataFile by converting between std::string and bytes; the
// captureless lambdas in textModelFiles convert to these function pointers.
DataFile textFile(const char* path, std::string (*make)(), std::string (*check)(const std::string& text)) {
    return {path,
            [make] {
                const std::string text = make();
                return std::vector<std::uint8_t>(text.begin(), text.end());
            },
            [check](const std::vector<std::uint8_t>& bytes) { return check(std::string(bytes.begin(), bytes.end())); }};
}
}  // namespace

std::vector<DataFile> ModelArt::textModelFiles() {
    return {
        textFile("TModel/plane_new.xml", [] { return ModelArt::planeXml(240.0f, 8); }, checkPlane),
        textFile("Models/pillar.obj", [] { return ModelArt::pillarObj(); }, checkPillar),
    };
}
