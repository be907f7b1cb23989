// marten_scene_size 3d box|md2 COUNT [runner options]
// marten_scene_size 2d COUNT TEXTURES [runner options]
// How a frame's cost grows with the number of things in it, on the engine.
//
// 3d: COUNT boxes (10 units a side) or MD2 creatures (Data/Models/MD2, its
// first animation playing), each its own 3D game object, on a square grid
// 30 units apart centred on the origin, lit by one light, no shadows, drawn
// by the 3D game object manager in an 800 x 600 window (16-bit depth, 8-bit
// stencil). The camera stands over the grid's middle at 0.35 of the grid's
// side, looking at the middle of one half: the objects behind and beside
// it are culled by the frustum test, about three quarters of them.
//
// 2d: COUNT sprites in a 1024 x 768 window, each drawn by a CSprite at its
// own place (SceneLayout.h), the 32 x 32 check box pictures drawn 8 x 8;
// TEXTURES 1 draws every one with Data/checkIn1.png, TEXTURES 4 takes
// checkIn1, checkIn2, checkOff1 and checkOff2 in turn, so every sprite binds
// another texture than the one before. The sprites are drawn in one texture
// run (CTexture::Run), as the 2D object manager draws its sprites.
//
// The frame time comes from the runner (--frames, MARTEN_FRAME_REPORT); the
// number of objects drawn in the last frame goes to stderr. Run it from the
// repository root.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineProgram.h"
#include "SceneLayout.h"
#include "engine/Engine.h"
#include "Models/CMeshObject.h"
#include "render/CGraphicsCore.h"
#include "render/CTexture.h"
#include "scene2d/CSprite.h"
#include "scene3d/C3DGameObject.h"
#include "scene3d/C3DGameObjectManager.h"
#include "scene3d/CCamera.h"
#include "scene3d/CLight.h"
#include "scene3d/CLightManager.h"

namespace {
class SceneSizeApp : public FrameLoopApp {
public:
    SceneSizeApp(bool threeD, bool md2, int count, int textures)
        : threeD(threeD), md2(md2), count(count), textures(textures) {}

    void init() override {
        graphicsCore->setDepthSize(16);
        graphicsCore->setStencilSize(8);
        if (threeD) initScene3D();
        else initSprites();
    }

    void render() override {
        if (threeD) {
            graphicsCore->setDepthTest(true);
            graphicsCore->clearBuffers(true, false);
            graphicsCore->resetModelview();
            camera->look();
            engine->update();
        } else {
            graphicsCore->clearBuffers(true, false);
            graphicsCore->resetModelview();
            engine->update();
            // One run of texture draws, as the 2D object manager draws its sprites.
            CTexture::Run run;
            for (int i = 0; i < count; ++i) {
                const scene_layout::Place p = scene_layout::spritePlace(i);
                const int t = i % textures;
                sprites[static_cast<size_t>(t / 2)]->drawFrame(static_cast<unsigned>(t % 2), p.x, p.y);
            }
        }
        engine->swapBuffers();
    }

    // How many objects the last frame drew (3D: those found in view).
    int drawn() const {
        if (!threeD) return count;
        int n = 0;
        for (const auto& o : objects) n += o->isVisible() ? 1 : 0;
        return n;
    }

private:
    void initScene3D() {
        engine->setVideoMode(scene_layout::kWidth3D, scene_layout::kHeight3D, 24, false, false);
        graphicsCore->enableShadows(false);
        objects.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto object = std::make_unique<C3DGameObject>();
            const bool ok = md2 ? object->loadMD2("Data/Models/MD2/tris.md2", "Data/Models/MD2/hobgoblin.bmp")
                                : object->loadMesh(CMeshObject::makeBox(10, 10, 10), 0.85f, 0.3f, 0.2f);
            if (!ok) throw std::runtime_error("cannot load the object's model");
            const scene_layout::Place p = scene_layout::gridPlace(i, count);
            object->setPosition(p.x, 0, p.y);
            if (md2) object->setScale(scene_layout::kMd2Scale, scene_layout::kMd2Scale, scene_layout::kMd2Scale);
            gameObjectManager3D->addObject(*object);
            objects.push_back(std::move(object));
        }
        light = std::make_unique<CLight>();
        lightManager->addLight(*light);
        lightManager->enableLight(1);
        const scene_layout::View v = scene_layout::view(count);
        camera->positionCamera(0, v.eyeY, 0, 0, 0, v.targetZ, 0, 1, 0);
    }

    void initSprites() {
        engine->setVideoMode(scene_layout::kWidth2D, scene_layout::kHeight2D, 16, false, true);
        // The check box pictures in pairs: checkIn1, checkIn2, checkOff1, checkOff2.
        sprites.push_back(std::make_unique<CSprite>("Data/checkIn", textures > 1 ? 2 : 1, 0.0f, 0.0f));
        if (textures > 2) sprites.push_back(std::make_unique<CSprite>("Data/checkOff", 2, 0.0f, 0.0f));
        for (const auto& sprite : sprites)
            for (unsigned f = 0; f < sprite->getFrameCount(); ++f)
                if (CTexture* frame = sprite->getFrame(f)) {
                    frame->setWidth(static_cast<float>(scene_layout::kSprite));
                    frame->setHeight(static_cast<float>(scene_layout::kSprite));
                }
    }

    bool threeD, md2;
    int count, textures;
    std::vector<std::unique_ptr<C3DGameObject>> objects;
    std::unique_ptr<CLight> light;
    std::vector<std::unique_ptr<CSprite>> sprites;
};

const char* kUsage =
    "usage: marten_scene_size 3d box|md2 COUNT [runner options]\n"
    "       marten_scene_size 2d COUNT 1|2|4 [runner options]\n";

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}
}

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    const std::string mode = argv[1];
    bool threeD = false, md2 = false;
    int count = 0, textures = 1;
    if (mode == "3d") {
        threeD = true;
        const std::string kind = argv[2];
        if (kind != "box" && kind != "md2") return usage();
        md2 = kind == "md2";
        count = std::atoi(argv[3]);
    } else if (mode == "2d") {
        count = std::atoi(argv[2]);
        textures = std::atoi(argv[3]);
        if (textures != 1 && textures != 2 && textures != 4) return usage();
    } else {
        return usage();
    }
    if (count <= 0) return usage();
    return runEngineProgram(
        "marten_scene_size", std::vector<std::string>(argv + 4, argv + argc), kUsage,
        [&] { return std::make_unique<SceneSizeApp>(threeD, md2, count, textures); },
        [&](cApp& app) { std::fprintf(stderr, "drawn %d of %d\n", static_cast<SceneSizeApp&>(app).drawn(), count); });
}
