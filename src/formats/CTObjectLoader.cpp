/*
 * Builds a TModel from a Marten Engine XML model file, read from disk, a stream or bytes in
 * memory. The bytes are parsed by XmlDocument, and convert then walks its elements by position,
 * reading attributes with a small Reader bound to one element. Texture loading and every message
 * go through the sink. A missing attribute is only printed and loading goes on. A missing element,
 * a face corner outside its mesh or an XML error makes load return an empty model that carries
 * fileName and error. computeBounds runs inside load; computeTangents is separate and works on the
 * faces that convert has checked.
 */
#include "formats/CTObjectLoader.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <limits>
#include <stdexcept>
#include <utility>

#include "Basic/C3DMath.h"
#include "Basic/CVector2.h"
#include "formats/XmlError.h"
#include "formats/XmlDocument.h"
#include "image/FileBytes.h"
#include "image/Format.h"

namespace {

// Suffix that ends each message about a missing attribute.
const char* const kNotValid = ": Not a valid Marten Engine 3D Model xml file!";

// Stops loading: an element the counts promise is not there.
struct MissingElement : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Values are converted where they stand in the document's text: each is
// followed there by its closing quote, which ends any number.
int32_t toInt(std::string_view text) {
    // strtoll stops at the first non-digit, here the closing quote in the document's text; text
    // with no number gives 0. Values outside int32 are clamped: 5000000000 gives 2147483647.
    const long long value = std::strtoll(text.data(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Like toInt, parsing stops at the closing quote, and text with no number gives 0.
float toFloat(std::string_view text) { return std::strtof(text.data(), nullptr); }

using Item = XmlDocument::Item;

// Elements are found by position; a missing one ends loading.
Item child(const XmlDocument& document, Item parent, int64_t index, const char* what) {
    // index is 64-bit, so the sums of file counts that callers pass cannot wrap. A negative or
    // too-large index throws, and load turns that into the model's error.
    const size_t count = document.childCount(parent);
    if (index < 0 || index >= static_cast<int64_t>(count))
        throw MissingElement(formatString("Missing %s element: <%s> has %zu children, child %lld wanted", what,
                                          excerpt(std::string(document.name(parent))).c_str(), count,
                                          static_cast<long long>(index)));
    return document.child(parent, static_cast<size_t>(index));
}

std::string missingAt(const std::string& attribute, const std::string& tag) {
    return "\nCannot found " + attribute + " attribute at " + tag + " tag" + kNotValid;
}

class Reader {
public:
    // A Reader is bound to one element: each lookup reads that element's attributes, and messages
    // go to the sink.
    Reader(const XmlDocument& d, Item n, TObjectSink& s) : document(d), node(n), sink(s) {}

    // Stores the attribute when present, otherwise prints `missing`.
    bool text(const char* key, std::string& out, const std::string& missing) {
        std::string_view value;
        // When the attribute is absent, out keeps its value, and an empty message suppresses the
        // print.
        if (!document.findAttribute(node, key, value)) {
            if (!missing.empty()) sink.print(missing);
            return false;
        }
        out.assign(value);
        return true;
    }
    template <typename T>
    bool number(const char* key, T& out, const std::string& missing) {
        std::string_view value;
        if (!document.findAttribute(node, key, value)) {
            if (!missing.empty()) sink.print(missing);
            return false;
        }
        store(value, out);
        return true;
    }
    // The same where the message is "attribute missing at tag" (none when
    // `tag` is null), made only when it is printed.
    template <typename T>
    bool number(const char* key, T& out, const char* tag) {
        std::string_view value;
        if (!document.findAttribute(node, key, value)) {
            if (tag) sink.print(missingAt(key, tag));
            return false;
        }
        store(value, out);
        return true;
    }

    // Many attributes in one pass over the element's: values[k] for keys[k],
    // empty when absent (a value is never empty); the last one of a name holds.
    template <size_t N>
    void gather(const char* const (&keys)[N], const size_t (&lengths)[N], std::string_view (&values)[N]) const {
        // Every value is reset first, so an absent key reads as empty.
        for (std::string_view& v : values) v = std::string_view();
        const size_t count = document.attributeCount(node);
        for (size_t a = 0; a < count; ++a) {
            const std::string_view name = document.attributeName(node, a);
            for (size_t k = 0; k < N; ++k)
                if (name.size() == lengths[k] && name[0] == keys[k][0] &&
                    std::memcmp(name.data(), keys[k], lengths[k]) == 0) {
                    values[k] = document.attributeValue(node, a);
                    break;
                }
        }
    }
    template <typename T>
    bool take(std::string_view value, T& out, const char* key, const char* tag) {
        // An empty view means the attribute was absent; out then keeps its default.
        if (value.empty()) {
            if (tag) sink.print(missingAt(key, tag));
            return false;
        }
        store(value, out);
        return true;
    }

private:
    static void store(std::string_view value, float& out) { out = toFloat(value); }
    static void store(std::string_view value, int32_t& out) { out = toInt(value); }

    const XmlDocument& document;
    Item node;
    TObjectSink& sink;
};

// A refusal names the file it is about.
std::string named(const std::string& fileName, const std::string& why) {
    // With no file name the message stays bare.
    return fileName.empty() ? why : "XML file " + fileName + ": " + why;
}

}  // namespace

CTObjectLoader::CTObjectLoader(TObjectSink& s) : sink(s) {}

TModel CTObjectLoader::load(const std::string& fileName) {
    std::vector<uint8_t> bytes;
    FileProblem problem = FileProblem::None;
    // Only an over-size file gets the size message; every other failure reads "Cannot open".
    if (!readFileBytes(fileName, bytes, kMaxFileBytes, &problem)) {
        TModel model;
        model.fileName = fileName;
        model.error = problem == FileProblem::TooLarge ? "XML file " + tooLargeMessage(fileName, kMaxFileBytes)
                                                       : "Cannot open " + fileName;
        return model;
    }
    return load(std::move(bytes), fileName);
}

TModel CTObjectLoader::load(std::istream& stream, const std::string& fileName) {
    std::vector<uint8_t> bytes;
    try {
        // A stream that cannot be read surfaces as XmlError; the model then carries only its file
        // name and error.
        bytes = XmlDocument::readStream(stream);
    } catch (const XmlError& error) {
        TModel model;
        model.fileName = fileName;
        model.error = named(fileName, error.what());
        return model;
    }
    return load(std::move(bytes), fileName);
}

// The model is read straight from the parsed document, without a tree of
// nodes.
TModel CTObjectLoader::load(std::vector<uint8_t> text, const std::string& fileName) {
    TModel model;
    model.fileName = fileName;
    try {
        // The document takes over the bytes, and the attribute views point into them, which toInt
        // and toFloat rely on.
        XmlDocument document(std::move(text));
        const Item root = document.readDocument();
        convert(document, root, model);
        // Bounds are computed only when conversion has finished.
        computeBounds(model);
    } catch (const XmlError& error) {
        // A partly filled model is discarded: a refused file gives an empty model with fileName
        // and error.
        model = TModel();
        model.fileName = fileName;
        model.error = named(fileName, error.what());
    } catch (const MissingElement& error) {
        model = TModel();
        model.fileName = fileName;
        model.error = named(fileName, error.what());
    }
    return model;
}

void CTObjectLoader::convert(const XmlDocument& document, uint32_t root, TModel& model) {
    // The root's first child is taken as the model element, whatever its name.
    const Item modelNode = child(document, root, 0, "model");
    Reader top(document, modelNode, sink);
    // Missing top-level attributes are only printed; the counts then keep TModel's values and
    // loading goes on.
    top.text("name", model.name, "\nCannot found name attribute. Not a valid Marten Engine 3D Model xml file!");
    top.number("numsubobjects", model.meshCount,
               std::string("\nCannot found numsubobjects attribute") + kNotValid);
    top.number("nummaterials", model.materialCount, std::string("\nCannot found nummaterials attribute") + kNotValid);
    top.number("numofparallaxmap", model.parallaxMapCount,
               std::string("\nCannot found numofparallaxmap attribute") + kNotValid);

    // Materials are the first materialCount children of the model element. A negative count reads
    // none, and a count above the number of children throws.
    for (int64_t i = 0; i < model.materialCount; ++i) {
        const Item node = child(document, modelNode, i, "material");
        TMaterial material;
        Reader m(document, node, sink);
        m.text("name", material.name, missingAt("name", "material"));
        m.number("opacity", material.opacity, "material");
        const char* const parts[3] = {"ambient", "diffuse", "specular"};
        float* const colours[3] = {material.ambient, material.diffuse, material.specular};
        for (int p = 0; p < 3; ++p) {
            // Children 0, 1 and 2 are taken as ambient, diffuse and specular by their position;
            // their names are not checked.
            Reader colour(document, child(document, node, p, parts[p]), sink);
            const std::string tag = std::string("material ") + parts[p];
            const char* const keys[4] = {"r", "g", "b", "a"};
            // r, g, b and a go to slots 0 to 3 of that part's colour array; each missing one
            // prints its own message.
            for (int k = 0; k < 4; ++k) colour.number(keys[k], colours[p][k], tag.c_str());
        }
        // A fourth child is taken as the texture element whatever its name; a material without a
        // colormap gets texture id -1.
        if (document.childCount(node) > 3) {
            Reader texture(document, document.child(node, 3), sink);
            if (texture.text("colormap", material.fileName, missingAt("colormap", "material"))) {
                material.textureId = sink.loadTexture(material.fileName);
                sink.print(formatString("\nMaterial ID: %d", material.textureId));
            } else {
                material.textureId = -1;
            }
        } else {
            sink.print("\nNo colormap information found.");
            material.textureId = -1;
            material.fileName.clear();
        }
        model.materials.push_back(std::move(material));
    }

    // 64-bit, so two large counts cannot overflow the sum.
    const int64_t mapsEnd = int64_t(model.materialCount) + model.parallaxMapCount;
    // The scan starts at child 0, not after the materials: any child among the first materialCount
    // + parallaxMapCount that is named parallaxmap is read, wherever it stands. With 2 materials
    // and 1 map, children 0 to 2 are visited and the two materials are skipped by name.
    for (int64_t i = 0; i < mapsEnd; ++i) {
        const Item node = child(document, modelNode, i, "parallaxmap");
        if (document.name(node) != "parallaxmap") continue;
        TMaterial map;
        Reader p(document, node, sink);
        p.text("name", map.name, missingAt("name", "parallaxmap"));
        // A map's first child holds its heightmap; a map without one is still added, keeping
        // TMaterial's texture id.
        Reader texture(document, child(document, node, 0, "parallaxmap texture"), sink);
        if (texture.text("heightmap", map.fileName, missingAt("heightmap", "parallaxmap texture"))) {
            map.textureId = sink.loadTexture(map.fileName);
            sink.print(formatString("Parallax map tex Id: %d", map.textureId));
        }
        model.parallaxMaps.push_back(std::move(map));
    }

    // The attributes of a vertex and of a face, read in one pass each.
    static const char* const vertexKeys[15] = {"x",  "y",  "z",  "u0", "v0", "u1", "v1", "u2",
                                               "v2", "u3", "v3", "r",  "g",  "b",  "a"};
    // Each length must equal its key's strlen, and a key's index is where take finds its value
    // below: 0 to 2 position, 3 to 10 one u, v pair per texture unit, 11 to 14 colour.
    static const size_t vertexLengths[15] = {1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};
    static const char* const faceKeys[6] = {"a", "b", "c", "d", "materialindex", "parallaxmapindex"};
    // Indices 0 to 3 are the corners, 4 and 5 the material and parallax map indices.
    static const size_t faceLengths[6] = {1, 1, 1, 1, 13, 16};

    // Objects are scanned the same way, from child 0 and picked by name.
    const int64_t objectsEnd = mapsEnd + model.meshCount;
    for (int64_t i = 0; i < objectsEnd; ++i) {
        const Item node = child(document, modelNode, i, "object");
        const std::string_view nodeName = document.name(node);
        // Printed for every visited child, materials and maps included, before the name check.
        sink.print(std::string("Object tomb: ").append(nodeName));
        if (nodeName != "object") continue;
        TMesh mesh;
        Reader o(document, node, sink);
        if (o.text("name", mesh.name, missingAt("name", "object"))) sink.print("Obj:NAME: " + mesh.name);
        if (o.number("numvertices", mesh.vertexCount, "object"))
            sink.print(formatString("Obj vertices num: %d", mesh.vertexCount));
        if (o.number("numfaces", mesh.faceCount, "object"))
            sink.print(formatString("\nNum of faces = %d", mesh.faceCount));

        // Children 0 and 1 are position and orientation; the vertices follow from child 2, and the
        // faces come after the vertices.
        Reader position(document, child(document, node, 0, "position"), sink);
        position.number("x", mesh.position.x, "position");
        position.number("y", mesh.position.y, "position");
        position.number("z", mesh.position.z, "position");
        Reader orientation(document, child(document, node, 1, "orientation"), sink);
        orientation.number("angle", mesh.angle, "orientation");
        orientation.number("x", mesh.axis.x, "orientation");
        orientation.number("y", mesh.axis.y, "orientation");
        orientation.number("z", mesh.axis.z, "orientation");

        // No more than the element really holds is reserved.
        const int64_t present = static_cast<int64_t>(document.childCount(node));
        // The counts come from the file, so the reservation is capped by the children present.
        // Example: 100 children with 98 vertices and 1000 faces reserve 98 vertices and 0 faces;
        // child throws once a wanted element is missing.
        mesh.vertices.reserve(static_cast<size_t>(std::max<int64_t>(0, std::min<int64_t>(mesh.vertexCount, present))));
        // Each pass pushes one vertex or throws, so vertices.size() equals vertexCount after the
        // loop; the corner check on faces relies on that.
        for (int64_t v = 0; v < mesh.vertexCount; ++v) {
            Reader vertex(document, child(document, node, v + 2, "vertex"), sink);
            std::string_view values[15];
            vertex.gather(vertexKeys, vertexLengths, values);
            TVertex out;
            // A missing position is printed; missing texture coordinates and colours stay silent.
            // Either way TVertex's values are kept.
            vertex.take(values[0], out.x, "x", "vertex");
            vertex.take(values[1], out.y, "y", "vertex");
            vertex.take(values[2], out.z, "z", "vertex");
            for (int unit = 0; unit < 4; ++unit) {
                vertex.take(values[3 + 2 * unit], out.uv[unit][0], nullptr, nullptr);
                vertex.take(values[4 + 2 * unit], out.uv[unit][1], nullptr, nullptr);
            }
            vertex.take(values[11], out.r, nullptr, nullptr);
            vertex.take(values[12], out.g, nullptr, nullptr);
            vertex.take(values[13], out.b, nullptr, nullptr);
            vertex.take(values[14], out.a, nullptr, nullptr);
            mesh.vertices.push_back(out);
        }
        mesh.faces.reserve(static_cast<size_t>(
            std::max<int64_t>(0, std::min<int64_t>(mesh.faceCount, present - 2 - int64_t(mesh.vertexCount)))));
        for (int64_t f = 0; f < mesh.faceCount; ++f) {
            // Face f is child vertexCount + 2 + f.
            Reader faceNode(document, child(document, node, int64_t(mesh.vertexCount) + 2 + f, "faces"), sink);
            std::string_view values[6];
            faceNode.gather(faceKeys, faceLengths, values);
            TFace face;
            faceNode.take(values[0], face.a, "a", "faces");
            faceNode.take(values[1], face.b, "b", "faces");
            faceNode.take(values[2], face.c, "c", "faces");
            faceNode.take(values[3], face.d, nullptr, nullptr);
            const int32_t corners[4] = {face.a, face.b, face.c, face.d};
            for (int k = 0; k < 4; ++k) {
                const int32_t index = corners[k];
                // A fourth corner of -1 is accepted without a check. Every other corner, including
                // an absent one that keeps TFace's value, must name an existing vertex, or loading
                // stops.
                if (k == 3 && index == -1) continue;
                if (index < 0 || index >= mesh.vertexCount)
                    throw MissingElement(formatString("Face %lld of object %s uses vertex %d of %d",
                                                      static_cast<long long>(f), excerpt(mesh.name).c_str(), index,
                                                      mesh.vertexCount));
            }
            mesh.faces.push_back(face);
            // The face is pushed before its normal is computed, because computeFaceNormal finds it
            // by index; its corners were checked just above.
            computeFaceNormal(static_cast<unsigned>(mesh.faces.size() - 1), mesh);
            // A face without these indices only gets a warning and keeps TFace's values.
            if (!faceNode.take(values[4], mesh.faces.back().materialIndex, nullptr, nullptr))
                sink.print("\nWarning: No material index at faces tag!");
            if (!faceNode.take(values[5], mesh.faces.back().parallaxMapIndex, nullptr, nullptr))
                sink.print("\nWarning: No parallaxmapindex index at faces tag!");
        }
        model.vertexTotal += static_cast<int64_t>(mesh.vertices.size());
        model.meshes.push_back(std::move(mesh));
    }
}

void CTObjectLoader::computeFaceNormal(unsigned faceIndex, TMesh& mesh) {
    TFace& face = mesh.faces[faceIndex];
    const auto at = [&](int32_t i) {
        const TVertex& v = mesh.vertices[static_cast<size_t>(i)];
        return CVector3(v.x, v.y, v.z);
    };
    // Only corners a, b and c enter the normal; d is ignored.
    const CVector3 a = at(face.a), b = at(face.b), c = at(face.c);
    CVector3 n = cross(b - a, c - a);
    // A degenerate face (collinear or repeated corners) has a zero cross product and keeps that
    // zero vector rather than dividing by zero.
    if (n.length() > 0) n.normalize();
    face.normal = n;
}

void CTObjectLoader::computeBounds(TModel& model) {
    // On each axis the first vertex replaces the ±999999 starting values; a mesh with no vertices
    // keeps them, leaving min above max.
    model.boxMin = CVector3(999999, 999999, 999999);
    model.boxMax = CVector3(-999999, -999999, -999999);
    for (TMesh& mesh : model.meshes) {
        mesh.boxMin = CVector3(999999, 999999, 999999);
        mesh.boxMax = CVector3(-999999, -999999, -999999);
        for (const TVertex& v : mesh.vertices) {
            // Each vertex widens its mesh's box and the model's box in the same pass.
            for (CVector3* box : {&mesh.boxMin, &model.boxMin}) {
                box->x = std::min(box->x, v.x);
                box->y = std::min(box->y, v.y);
                box->z = std::min(box->z, v.z);
            }
            for (CVector3* box : {&mesh.boxMax, &model.boxMax}) {
                box->x = std::max(box->x, v.x);
                box->y = std::max(box->y, v.y);
                box->z = std::max(box->z, v.z);
            }
        }
    }
}

void CTObjectLoader::computeTangents(TModel& model, const TangentSpace& tangentSpace) {
    for (TMesh& mesh : model.meshes) {
        for (TFace& face : mesh.faces) {
            // These are the indices convert checked; a model that load refused has no meshes, so
            // nothing is read.
            const TVertex& v0 = mesh.vertices[static_cast<size_t>(face.a)];
            const TVertex& v1 = mesh.vertices[static_cast<size_t>(face.b)];
            const TVertex& v2 = mesh.vertices[static_cast<size_t>(face.c)];
            // The call gets the positions and unit-0 texture coordinates of the first three
            // corners and writes the face's tangent and binormal; d plays no part.
            tangentSpace(CVector3(v0.x, v0.y, v0.z), CVector3(v1.x, v1.y, v1.z), CVector3(v2.x, v2.y, v2.z),
                                CVector2(v0.uv[0][0], v0.uv[0][1]), CVector2(v1.uv[0][0], v1.uv[0][1]),
                                CVector2(v2.uv[0][0], v2.uv[0][1]), face.tangent, face.binormal);
        }
    }
}
