#include "Models/CObjLoader.h"

#include <cstdio>
#include <cstring>

#include "core/CConsole.h"
#include "platform/GL.h"

namespace {

void copyName(char (&to)[255], const std::string& from) {
    const size_t n = std::min(from.size(), sizeof to - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

}  // namespace

bool CObjLoader::importObj(tObjModel* model, const char* fileName) {
    if (!model || !fileName) return false;
    ObjModel read = ObjParser::load(fileName, [](const char* line) { CConsole::progressf("%s\n", line); });
    if (read.fileRead) *model = tObjModel();
    if (!read.error.empty()) {
        std::printf("%s\n", read.error.c_str());
        return false;
    }
    model->objects = std::move(read.objects);
    model->objectCount = static_cast<int32_t>(model->objects.size());
    model->boxMin = read.boxMin;
    model->boxMax = read.boxMax;
    createBuffers(*model);
    return true;
}

void CObjLoader::setObjectMaterial(tObjModel& model, int objectIndex, int materialIndex) {
    if (objectIndex < 0 || static_cast<size_t>(objectIndex) >= model.objects.size()) return;
    model.objects[static_cast<size_t>(objectIndex)].materialId = materialIndex;
}

void CObjLoader::addMaterial(tObjModel& model, const std::string& name, const std::string& file, unsigned char red,
                             unsigned char green, unsigned char blue) {
    tMaterialInfo material;
    copyName(material.name, name);
    copyName(material.fileName, file);
    material.color[0] = red;
    material.color[1] = green;
    material.color[2] = blue;
    model.materials.push_back(material);
    model.materialCount = static_cast<int32_t>(model.materials.size());
}

void CObjLoader::createBuffers(tObjModel& model) {
    for (t3DObject& object : model.objects) {
        std::vector<float> positions, normals, coords;
        for (const tFace& face : object.faces) {
            for (int k = 0; k < 3; ++k) {
                const CVector3& p = object.vertices[static_cast<size_t>(face.vertIndex[k])];
                const CVector3& n = object.normals[static_cast<size_t>(face.vertIndex[k])];
                positions.insert(positions.end(), {p.x, p.y, p.z});
                normals.insert(normals.end(), {n.x, n.y, n.z});
                if (object.hasTexture) {
                    const CVector2& t = object.texCoords[static_cast<size_t>(face.coordIndex[k])];
                    coords.insert(coords.end(), {t.x, t.y});
                } else {
                    coords.insert(coords.end(), {0.0f, 0.0f});
                }
            }
        }
        object.drawCount = 3 * static_cast<int64_t>(object.faceCount);
        if (!glGenBuffersARB) continue;
        const auto upload = [](uint32_t& name, const std::vector<float>& data) {
            GLuint id = 0;
            glGenBuffersARB(1, &id);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, id);
            glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(data.size() * sizeof(float)),
                            data.data(), GL_STATIC_DRAW_ARB);
            name = id;
        };
        upload(object.vertexBuffer, positions);
        upload(object.normalBuffer, normals);
        upload(object.texCoordBuffer, coords);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    }
}
