/*
 * Turns ObjParser's result into a tObjModel, keeping objectCount and materialCount equal to their
 * vectors' sizes, and makes one buffer set per object. importObj resets the model only when the
 * file could be read, returns false on any parser error, and otherwise moves in the objects and
 * box and calls createBuffers. Materials are appended separately by addMaterial and assigned to
 * objects by setObjectMaterial.
 */
#include "Models/CObjLoader.h"

#include <cstdio>
#include <cstring>

#include "core/CConsole.h"
#include "formats/FaceExpansion.h"

namespace {

// Copies at most 254 characters and always ends the string, so a 300-character name keeps its
// first 254.
void copyName(char (&to)[255], const std::string& from) {
    const size_t n = std::min(from.size(), sizeof to - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

}  // namespace

bool CObjLoader::importObj(tObjModel* model, const char* fileName) {
    if (!model || !fileName) return false;
    ObjModel read = ObjParser::load(fileName, [](const char* line) { CConsole::progressf("%s\n", line); });
    // A file read but refused ends as an empty model; one that could not be read leaves the model
    // as it was.
    if (read.fileRead) *model = tObjModel();
    if (!read.error.empty()) {
        std::printf("%s\n", read.error.c_str());
        return false;
    }
    model->objects = std::move(read.objects);
    // Kept equal to the vector's size after each change.
    model->objectCount = static_cast<int32_t>(model->objects.size());
    model->boxMin = read.boxMin;
    model->boxMax = read.boxMax;
    createBuffers(*model);
    return true;
}

void CObjLoader::setObjectMaterial(tObjModel& model, int objectIndex, int materialIndex) {
    if (objectIndex < 0 || static_cast<size_t>(objectIndex) >= model.objects.size()) return;
    // The material index is stored unchecked; CObj's materialColour checks it at draw time.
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
    // Each append updates the count, so the new material's index is materialCount - 1.
    model.materialCount = static_cast<int32_t>(model.materials.size());
}

void CObjLoader::createBuffers(tObjModel& model) {
    model.buffers.clear();
    model.buffers.resize(model.objects.size());
    for (size_t i = 0; i < model.objects.size(); ++i) {
        t3DObject& object = model.objects[i];
        // Set even where buffers are unavailable, so vertex counts also hold for immediate-mode
        // drawing.
        object.drawCount = 3 * static_cast<int64_t>(object.faceCount);
        if (!MeshBuffer::available()) continue;
        // Objects without texture coordinates get (0, 0) at every corner.
        const FaceExpansion flat = FaceExpansion::expand(object, FaceExpansion::BY_COORD_INDEX);
        MeshBuffer& buffer = model.buffers[i];
        buffer.make(flat.positions, flat.normals, flat.texCoords);
        // The names are also kept in the object record, which CObj::releaseGL zeroes.
        object.vertexBuffer = buffer.name(MeshBuffer::POSITIONS);
        object.normalBuffer = buffer.name(MeshBuffer::NORMALS);
        object.texCoordBuffer = buffer.name(MeshBuffer::TEXCOORDS);
    }
}
