// marten_irrlicht_scene box|md2 COUNT FRAMES
// The scene-size 3D scene (SceneLayout.h) drawn by Irrlicht's OpenGL driver:
// COUNT boxes (one shared 10-unit cube mesh) or MD2 creatures (one shared
// animated mesh from Data/Models/MD2 with its skin, the first animation
// playing), each its own scene node with Irrlicht's automatic box culling
// against the frustum, lit by one light, in an 800 x 600 window with a
// 16-bit depth and an 8-bit stencil buffer, the camera as the engine's (60
// degrees vertical, 0.1 to 3000). After FRAMES frames it prints the frame
// statistics line, and to stderr how many nodes the last frame drew. Run it
// from the repository root.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <irrlicht.h>

#include "FrameStats.h"
#include "SceneLayout.h"

using namespace irr;

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    const int count = argc > 2 ? std::atoi(argv[2]) : 0;
    const long frames = argc > 3 ? std::atol(argv[3]) : 0;
    if (argc != 4 || (kind != "box" && kind != "md2") || count <= 0 || frames <= 0) {
        std::fprintf(stderr, "usage: marten_irrlicht_scene box|md2 COUNT FRAMES\n");
        return 2;
    }
    SIrrlichtCreationParameters params;
    params.DriverType = video::EDT_OPENGL;
    params.WindowSize = core::dimension2d<u32>(scene_layout::kWidth3D, scene_layout::kHeight3D);
    params.Bits = 24;
    params.ZBufferBits = 16;
    params.Stencilbuffer = true;
    params.Vsync = false;
    params.LoggingLevel = ELL_ERROR;
    IrrlichtDevice* device = createDeviceEx(params);
    if (!device) {
        std::fprintf(stderr, "marten_irrlicht_scene: no OpenGL device\n");
        return 1;
    }
    video::IVideoDriver* driver = device->getVideoDriver();
    scene::ISceneManager* smgr = device->getSceneManager();

    scene::IMesh* box = nullptr;
    scene::IAnimatedMesh* creature = nullptr;
    video::ITexture* skin = nullptr;
    if (kind == "box") {
        box = smgr->getGeometryCreator()->createCubeMesh(core::vector3df(10, 10, 10));
    } else {
        creature = smgr->getMesh("Data/Models/MD2/tris.md2");
        skin = driver->getTexture("Data/Models/MD2/hobgoblin.bmp");
        if (!creature || !skin) {
            std::fprintf(stderr, "marten_irrlicht_scene: cannot load the creature\n");
            device->drop();
            return 1;
        }
    }
    std::vector<scene::ISceneNode*> nodes;
    for (int i = 0; i < count; ++i) {
        const scene_layout::Place p = scene_layout::gridPlace(i, count);
        scene::ISceneNode* node = nullptr;
        if (box) {
            // The cube is centred on its origin; the engine's box stands on it.
            node = smgr->addMeshSceneNode(box, nullptr, -1, core::vector3df(p.x, 5, p.y));
            node->getMaterial(0).DiffuseColor = video::SColor(255, 217, 77, 51);
            node->getMaterial(0).AmbientColor = video::SColor(255, 217, 77, 51);
            node->getMaterial(0).ColorMaterial = video::ECM_NONE;
        } else {
            scene::IAnimatedMeshSceneNode* animated =
                smgr->addAnimatedMeshSceneNode(creature, nullptr, -1, core::vector3df(p.x, 0, p.y));
            animated->setMD2Animation(scene::EMAT_STAND);
            animated->setMaterialTexture(0, skin);
            animated->setScale(core::vector3df(scene_layout::kMd2Scale, scene_layout::kMd2Scale, scene_layout::kMd2Scale));
            node = animated;
        }
        node->setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
        node->setMaterialFlag(video::EMF_LIGHTING, true);
        nodes.push_back(node);
    }
    if (box) box->drop();
    smgr->addLightSceneNode(nullptr, core::vector3df(0, 1000, 0), video::SColorf(1, 1, 1), 5000);
    smgr->setAmbientLight(video::SColorf(0.2f, 0.2f, 0.2f));

    const scene_layout::View v = scene_layout::view(count);
    scene::ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, core::vector3df(0, v.eyeY, 0), core::vector3df(0, 0, v.targetZ));
    camera->setFOV(60.0f * core::DEGTORAD);
    camera->setAspectRatio(static_cast<f32>(scene_layout::kWidth3D) / scene_layout::kHeight3D);
    camera->setNearValue(0.1f);
    camera->setFarValue(3000.0f);

    FrameStats stats(frames);
    for (long frame = 0; frame < frames && device->run(); ++frame) {
        driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        smgr->drawAll();
        driver->endScene();
        stats.swapped();
    }
    stats.print();
    int drawn = 0;
    for (scene::ISceneNode* node : nodes) drawn += smgr->isCulled(node) ? 0 : 1;
    std::fprintf(stderr, "drawn %d of %d\n", drawn, count);
    device->drop();
    return 0;
}
