#ifndef MARTEN_BENCH_SCENELAYOUT_H
#define MARTEN_BENCH_SCENELAYOUT_H

// The scene-size scenes, the same for the engine (SceneSize.cpp) and its
// peers (IrrlichtScene.cpp, SfmlSprites.cpp): where each object stands and
// where the camera looks, so that every program draws the same thing.
#include <cmath>
#include <cstdint>

namespace scene_layout {

struct Place {
    float x, y;
};

// 3D: an 800 x 600 window, objects on a square grid kSpacing apart centred
// on the origin (x and z; y up), the creature scaled to about the box's size.
const int kWidth3D = 800;
const int kHeight3D = 600;
const float kSpacing = 30.0f;
const float kMd2Scale = 0.25f;

// Object i of count: (x, z) on the grid.
inline Place gridPlace(int i, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float half = static_cast<float>(side - 1) * kSpacing / 2;
    return {static_cast<float>(i % side) * kSpacing - half, static_cast<float>(i / side) * kSpacing - half};
}

// The eye stands over the grid's middle, 0.35 of its side high, and looks at
// the middle of the half towards -z: the objects behind and beside it fall
// out of the frustum.
struct View {
    float eyeY, targetZ;
};
inline View view(int count) {
    const float side = std::ceil(std::sqrt(static_cast<float>(count))) * kSpacing;
    return {0.35f * side, -0.25f * side};
}

// 2D: a 1024 x 768 window, the 32 x 32 pictures drawn 8 x 8 (100,000 of
// them cover the window about eight times over, which llvmpipe still fills
// in a fraction of a second), placed over it by a fixed sequence (top left
// corners, pixels, y down).
const int kWidth2D = 1024;
const int kHeight2D = 768;
const int kSprite = 8;
const float kSpriteScale = 0.25f;

inline Place spritePlace(int i) {
    const uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    return {static_cast<float>((h >> 8) % static_cast<uint32_t>(kWidth2D - kSprite)),
            static_cast<float>((h >> 20) % static_cast<uint32_t>(kHeight2D - kSprite))};
}

}  // namespace scene_layout

#endif
