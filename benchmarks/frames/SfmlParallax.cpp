// marten_sfml_parallax FRAMES
// The engine's `parallax` application's frame drawn with SFML: the same
// pictures from Data/, the same quads at the same places and sizes, the same
// alpha blending, in the same 1024 x 768 window. Per frame: the four level
// tiles (one on screen), the full-window picture fading in and out, the two
// sample sprites, the mouse pointer, the frame-rate text and the three lines
// of title and help in the engine's bitmap font (16 x 16 glyphs, 12 pixels
// apart), and the logo. After FRAMES frames it prints the frame statistics
// line. Run it from the repository root.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SFML/Graphics.hpp>

#include "FrameStats.h"

namespace {
const int kWidth = 1024;
const int kHeight = 768;

bool load(sf::Texture& texture, const std::string& path) {
    if (!texture.loadFromFile(path)) {
        std::fprintf(stderr, "marten_sfml_parallax: cannot load %s\n", path.c_str());
        return false;
    }
    texture.setSmooth(true);
    return true;
}

// One line of text as the engine's font draws it: a 16 x 16 quad per
// character from the 16 x 16 grid of the font sheet, 12 pixels apart,
// scaled; `set` 1 picks the sheet's lower half.
void addText(sf::VertexArray& quads, float x, float y, int set, float scale, const sf::Color& color,
             const std::string& text, const sf::Vector2u& sheet) {
    const float cell = static_cast<float>(sheet.x) / 16.0f;
    float pen = x;
    for (unsigned char c : text) {
        const int glyph = c - 32 + 128 * set;
        const float u = static_cast<float>(glyph % 16) * cell;
        const float v = static_cast<float>(glyph / 16) * cell;
        const float s = 16.0f * scale;
        quads.append(sf::Vertex({pen, y}, color, {u, v}));
        quads.append(sf::Vertex({pen + s, y}, color, {u + cell, v}));
        quads.append(sf::Vertex({pen + s, y + s}, color, {u + cell, v + cell}));
        quads.append(sf::Vertex({pen, y + s}, color, {u, v + cell}));
        pen += 12.0f * scale;
    }
}
}

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 300;
    if (argc > 2 || frames <= 0) {
        std::fprintf(stderr, "usage: marten_sfml_parallax FRAMES\n");
        return 2;
    }
    sf::Texture level[4], fade, sprite, pointer, logo, font;
    const char* levels[4] = {"Data/scroll2/level00.png", "Data/scroll2/level01.png", "Data/scroll2/level02.png",
                             "Data/scroll2/level03.png"};
    sf::RenderWindow window(sf::VideoMode(kWidth, kHeight), "Parallax Scroll Demo (SFML)", sf::Style::Titlebar,
                            sf::ContextSettings(16, 8));
    window.setVerticalSyncEnabled(false);
    for (int i = 0; i < 4; ++i)
        if (!load(level[i], levels[i])) return 1;
    if (!load(fade, "Data/fade/cogclash2.png") || !load(sprite, "Data/Sprite/sample1.png") ||
        !load(pointer, "Data/MousePointer.png") || !load(logo, "Data/Logo/mwxlogo.png") ||
        !load(font, "Data/Font/font.tga"))
        return 1;

    // The tiles where the application places them: one on screen, three off.
    sf::Sprite tiles[4] = {sf::Sprite(level[0]), sf::Sprite(level[1]), sf::Sprite(level[2]), sf::Sprite(level[3])};
    tiles[1].setPosition(1024, 0);
    tiles[2].setPosition(0, -768);
    tiles[3].setPosition(1024, -768);
    sf::Sprite picture(fade);
    sf::Sprite objectA(sprite), objectB(sprite), mouse(pointer), mark(logo);
    objectA.setPosition(100, 200);
    objectB.setPosition(200, 220);
    mark.setPosition(static_cast<float>(kWidth - 5) - static_cast<float>(logo.getSize().x),
                     static_cast<float>(kHeight - 5) - static_cast<float>(logo.getSize().y));

    const sf::Color white(255, 255, 255), title(255, 204, 0), help(51, 51, 255);
    sf::VertexArray text(sf::Quads);
    // The frame-rate text is drawn twice, one pixel apart, as the engine's set 2.
    for (int pass = 0; pass < 2; ++pass) addText(text, 1.0f + static_cast<float>(pass), 5, 0, 1, white, "FPS: 60", font.getSize());
    addText(text, 400, 5, 1, 1.2f, title, "Parallax Scroll Demo", font.getSize());
    addText(text, 10, 30, 1, 1, help, "Press Left/Right keys to scroll left or right.", font.getSize());
    addText(text, 10, 55, 1, 1, help, "Move mouse to sides to scroll left or right.", font.getSize());

    // The fade at the application's speed under a 16 ms step: out, then in, and again.
    float alpha = 1.0f, step = -0.3f * 0.016f;
    FrameStats stats(frames);
    for (long frame = 0; frame < frames && window.isOpen(); ++frame) {
        sf::Event event;
        while (window.pollEvent(event))
            if (event.type == sf::Event::Closed) window.close();
        window.clear(sf::Color::Black);
        for (const sf::Sprite& tile : tiles) window.draw(tile);
        alpha += step;
        if (alpha <= 0.0f || alpha >= 1.0f) {
            alpha = alpha <= 0.0f ? 0.0f : 1.0f;
            step = -step;
        }
        picture.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha * 255.0f)));
        window.draw(picture);
        const sf::Vector2i at = sf::Mouse::getPosition(window);
        mouse.setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
        window.draw(mouse);
        window.draw(objectA);
        window.draw(objectB);
        window.draw(text, &font);
        window.draw(mark);
        window.display();
        stats.swapped();
    }
    stats.print();
    return 0;
}
