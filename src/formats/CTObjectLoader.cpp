#include "formats/CTObjectLoader.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "Basic/C3DMath.h"
#include "Basic/CVector2.h"
#include "formats/XmlError.h"
#include "formats/XmlNode.h"
#include "image/FileBytes.h"
#include "image/Format.h"

namespace {

const char* const kNotValid = ": Not a valid Marten Engine 3D Model xml file!";

// Stops loading: an element the counts promise is not there.
struct MissingElement : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int32_t toInt(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

float toFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// Elements are found by position; a missing one ends loading.
const XmlNode& child(const XmlNode& parent, int64_t index, const char* what) {
    const auto& children = parent.getChildren();
    if (index < 0 || index >= static_cast<int64_t>(children.size()))
        throw MissingElement(formatString("Missing %s element: <%s> has %zu children, child %lld wanted", what,
                                          excerpt(parent.getName()).c_str(), children.size(),
                                          static_cast<long long>(index)));
    return *children[static_cast<size_t>(index)];
}

class Reader {
public:
    Reader(const XmlNode& n, TObjectSink& s) : node(n), sink(s) {}

    // Stores the attribute when present, otherwise prints `missing`.
    bool text(const char* key, std::string& out, const std::string& missing) {
        if (!node.hasAttribute(key)) {
            if (!missing.empty()) sink.print(missing);
            return false;
        }
        out = node.getAttribute(key);
        return true;
    }
    template <typename T>
    bool number(const char* key, T& out, const std::string& missing) {
        std::string value;
        if (!text(key, value, missing)) return false;
        if constexpr (std::is_same<T, float>::value) out = toFloat(value);
        else out = toInt(value);
        return true;
    }

private:
    const XmlNode& node;
    TObjectSink& sink;
};

// A refusal names the file it is about.
std::string named(const std::string& fileName, const std::string& why) {
    return fileName.empty() ? why : "XML file " + fileName + ": " + why;
}

std::string missingAt(const std::string& attribute, const std::string& tag) {
    return "\nCannot found " + attribute + " attribute at " + tag + " tag" + kNotValid;
}

}  // namespace

CTObjectLoader::CTObjectLoader(TObjectSink& s) : sink(s) {}

TModel CTObjectLoader::load(const std::string& fileName) {
    std::vector<uint8_t> bytes;
    FileProblem problem = FileProblem::None;
    if (!readFileBytes(fileName, bytes, kMaxFileBytes, &problem)) {
        TModel model;
        model.fileName = fileName;
        model.error = problem == FileProblem::TooLarge ? "XML file " + tooLargeMessage(fileName, kMaxFileBytes)
                                                       : "Cannot open " + fileName;
        return model;
    }
    // One copy of the text while the tree is built, not three.
    std::istringstream stream;
    {
        const std::string text(bytes.begin(), bytes.end());
        std::vector<uint8_t>().swap(bytes);
        stream.str(text);
    }
    return load(stream, fileName);
}

TModel CTObjectLoader::load(std::istream& stream, const std::string& fileName) {
    TModel model;
    model.fileName = fileName;
    try {
        const std::unique_ptr<XmlNode> root = readDocument(stream);
        convert(*root, model);
        computeBounds(model);
    } catch (const XmlError& error) {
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

void CTObjectLoader::convert(const XmlNode& root, TModel& model) {
    const XmlNode& modelNode = child(root, 0, "model");
    Reader top(modelNode, sink);
    top.text("name", model.name, "\nCannot found name attribute. Not a valid Marten Engine 3D Model xml file!");
    top.number("numsubobjects", model.meshCount,
               std::string("\nCannot found numsubobjects attribute") + kNotValid);
    top.number("nummaterials", model.materialCount, std::string("\nCannot found nummaterials attribute") + kNotValid);
    top.number("numofparallaxmap", model.parallaxMapCount,
               std::string("\nCannot found numofparallaxmap attribute") + kNotValid);

    for (int64_t i = 0; i < model.materialCount; ++i) {
        const XmlNode& node = child(modelNode, i, "material");
        TMaterial material;
        Reader m(node, sink);
        m.text("name", material.name, missingAt("name", "material"));
        m.number("opacity", material.opacity, missingAt("opacity", "material"));
        const char* const parts[3] = {"ambient", "diffuse", "specular"};
        float* const colours[3] = {material.ambient, material.diffuse, material.specular};
        for (int p = 0; p < 3; ++p) {
            Reader colour(child(node, p, parts[p]), sink);
            const char* const keys[4] = {"r", "g", "b", "a"};
            for (int k = 0; k < 4; ++k)
                colour.number(keys[k], colours[p][k], missingAt(keys[k], std::string("material ") + parts[p]));
        }
        if (node.getChildren().size() > 3) {
            Reader texture(*node.getChildren()[3], sink);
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

    const int64_t mapsEnd = int64_t(model.materialCount) + model.parallaxMapCount;
    for (int64_t i = 0; i < mapsEnd; ++i) {
        const XmlNode& node = child(modelNode, i, "parallaxmap");
        if (node.getName() != "parallaxmap") continue;
        TMaterial map;
        Reader p(node, sink);
        p.text("name", map.name, missingAt("name", "parallaxmap"));
        Reader texture(child(node, 0, "parallaxmap texture"), sink);
        if (texture.text("heightmap", map.fileName, missingAt("heightmap", "parallaxmap texture"))) {
            map.textureId = sink.loadTexture(map.fileName);
            sink.print(formatString("Parallax map tex Id: %d", map.textureId));
        }
        model.parallaxMaps.push_back(std::move(map));
    }

    const int64_t objectsEnd = mapsEnd + model.meshCount;
    for (int64_t i = 0; i < objectsEnd; ++i) {
        const XmlNode& node = child(modelNode, i, "object");
        sink.print("Object tomb: " + node.getName());
        if (node.getName() != "object") continue;
        TMesh mesh;
        Reader o(node, sink);
        if (o.text("name", mesh.name, missingAt("name", "object"))) sink.print("Obj:NAME: " + mesh.name);
        if (o.number("numvertices", mesh.vertexCount, missingAt("numvertices", "object")))
            sink.print(formatString("Obj vertices num: %d", mesh.vertexCount));
        if (o.number("numfaces", mesh.faceCount, missingAt("numfaces", "object")))
            sink.print(formatString("\nNum of faces = %d", mesh.faceCount));

        Reader position(child(node, 0, "position"), sink);
        position.number("x", mesh.position.x, missingAt("x", "position"));
        position.number("y", mesh.position.y, missingAt("y", "position"));
        position.number("z", mesh.position.z, missingAt("z", "position"));
        Reader orientation(child(node, 1, "orientation"), sink);
        orientation.number("angle", mesh.angle, missingAt("angle", "orientation"));
        orientation.number("x", mesh.axis.x, missingAt("x", "orientation"));
        orientation.number("y", mesh.axis.y, missingAt("y", "orientation"));
        orientation.number("z", mesh.axis.z, missingAt("z", "orientation"));

        for (int64_t v = 0; v < mesh.vertexCount; ++v) {
            Reader vertex(child(node, v + 2, "vertex"), sink);
            TVertex out;
            vertex.number("x", out.x, missingAt("x", "vertex"));
            vertex.number("y", out.y, missingAt("y", "vertex"));
            vertex.number("z", out.z, missingAt("z", "vertex"));
            const char* const uv[4][2] = {{"u0", "v0"}, {"u1", "v1"}, {"u2", "v2"}, {"u3", "v3"}};
            for (int unit = 0; unit < 4; ++unit) {
                vertex.number(uv[unit][0], out.uv[unit][0], "");
                vertex.number(uv[unit][1], out.uv[unit][1], "");
            }
            vertex.number("r", out.r, "");
            vertex.number("g", out.g, "");
            vertex.number("b", out.b, "");
            vertex.number("a", out.a, "");
            mesh.vertices.push_back(out);
        }
        for (int64_t f = 0; f < mesh.faceCount; ++f) {
            Reader faceNode(child(node, int64_t(mesh.vertexCount) + 2 + f, "faces"), sink);
            TFace face;
            faceNode.number("a", face.a, missingAt("a", "faces"));
            faceNode.number("b", face.b, missingAt("b", "faces"));
            faceNode.number("c", face.c, missingAt("c", "faces"));
            faceNode.number("d", face.d, "");
            const int32_t corners[4] = {face.a, face.b, face.c, face.d};
            for (int k = 0; k < 4; ++k) {
                const int32_t index = corners[k];
                if (k == 3 && index == -1) continue;
                if (index < 0 || index >= mesh.vertexCount)
                    throw MissingElement(formatString("Face %lld of object %s uses vertex %d of %d",
                                                      static_cast<long long>(f), excerpt(mesh.name).c_str(), index,
                                                      mesh.vertexCount));
            }
            mesh.faces.push_back(face);
            computeFaceNormal(static_cast<unsigned>(mesh.faces.size() - 1), mesh);
            if (!faceNode.number("materialindex", mesh.faces.back().materialIndex, ""))
                sink.print("\nWarning: No material index at faces tag!");
            if (!faceNode.number("parallaxmapindex", mesh.faces.back().parallaxMapIndex, ""))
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
    const CVector3 a = at(face.a), b = at(face.b), c = at(face.c);
    CVector3 n = cross(b - a, c - a);
    if (n.length() > 0) n.normalize();
    face.normal = n;
}

void CTObjectLoader::computeBounds(TModel& model) {
    model.boxMin = CVector3(999999, 999999, 999999);
    model.boxMax = CVector3(-999999, -999999, -999999);
    for (TMesh& mesh : model.meshes) {
        mesh.boxMin = CVector3(999999, 999999, 999999);
        mesh.boxMax = CVector3(-999999, -999999, -999999);
        for (const TVertex& v : mesh.vertices) {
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
            const TVertex& v0 = mesh.vertices[static_cast<size_t>(face.a)];
            const TVertex& v1 = mesh.vertices[static_cast<size_t>(face.b)];
            const TVertex& v2 = mesh.vertices[static_cast<size_t>(face.c)];
            tangentSpace(CVector3(v0.x, v0.y, v0.z), CVector3(v1.x, v1.y, v1.z), CVector3(v2.x, v2.y, v2.z),
                                CVector2(v0.uv[0][0], v0.uv[0][1]), CVector2(v1.uv[0][0], v1.uv[0][1]),
                                CVector2(v2.uv[0][0], v2.uv[0][1]), face.tangent, face.binormal);
        }
    }
}
