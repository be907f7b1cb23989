// marten_sfml_sprites COUNT TEXTURES FRAMES
// The scene-size 2D scene (SceneLayout.h) drawn with SFML: COUNT sf::Sprite
// of the 32 x 32 check box pictures drawn 8 x 8, each drawn with its own window.draw at
// the engine's places, in the same order, with the same alpha blending, in
// a 1024 x 768 window with a 16-bit depth and an 8-bit stencil buffer as the
// engine's 2D applications ask for. TEXTURES 1 draws every sprite with
// Data/checkIn1.png; 2 and 4 take checkIn1, checkIn2 (, checkOff1,
// checkOff2) in turn. After FRAMES frames it prints the frame statistics
// line. Run it from the repository root.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <SFML/Graphics.hpp>

#include "FrameStats.h"
#include "SceneLayout.h"

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    const int textures = argc > 2 ? std::atoi(argv[2]) : 0;
    const long frames = argc > 3 ? std::atol(argv[3]) : 0;
    if (argc != 4 || count <= 0 || (textures != 1 && textures != 2 && textures != 4) || frames <= 0) {
        std::fprintf(stderr, "usage: marten_sfml_sprites COUNT 1|2|4 FRAMES\n");
        return 2;
    }
    sf::RenderWindow window(sf::VideoMode(scene_layout::kWidth2D, scene_layout::kHeight2D), "Sprites (SFML)",
                            sf::Style::Titlebar, sf::ContextSettings(16, 8));
    window.setVerticalSyncEnabled(false);
    const char* files[4] = {"Data/checkIn1.png", "Data/checkIn2.png", "Data/checkOff1.png", "Data/checkOff2.png"};
    std::vector<sf::Texture> pictures(static_cast<size_t>(textures));
    for (int t = 0; t < textures; ++t) {
        if (!pictures[static_cast<size_t>(t)].loadFromFile(files[t])) {
            std::fprintf(stderr, "marten_sfml_sprites: cannot load %s\n", files[t]);
            return 1;
        }
        pictures[static_cast<size_t>(t)].setSmooth(true);
    }
    std::vector<sf::Sprite> sprites;
    sprites.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const scene_layout::Place p = scene_layout::spritePlace(i);
        sprites.emplace_back(pictures[static_cast<size_t>(i % textures)]);
        sprites.back().setPosition(p.x, p.y);
        sprites.back().setScale(scene_layout::kSpriteScale, scene_layout::kSpriteScale);
    }

    FrameStats stats(frames);
    for (long frame = 0; frame < frames && window.isOpen(); ++frame) {
        sf::Event event;
        while (window.pollEvent(event))
            if (event.type == sf::Event::Closed) window.close();
        window.clear(sf::Color::Black);
        for (const sf::Sprite& sprite : sprites) window.draw(sprite);
        window.display();
        stats.swapped();
    }
    stats.print();
    return 0;
}
