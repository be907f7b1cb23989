#ifndef MARTEN_GUITESTSUPPORT_H
#define MARTEN_GUITESTSUPPORT_H

// Shared by the GUI tests: solid-colour picture fixtures written with
// ImageMagick, and scripted input for the engine's event manager.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>

#include "GlTestSupport.h"
#include "input/CEventManager.h"
#include "render/CGraphicsCore.h"

namespace guitest {

// A folder of PNG fixtures, written once per process and removed at exit.
class FixtureDir {
public:
    FixtureDir() {
        path = (std::filesystem::temp_directory_path() / ("marten-gui-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(path);
        struct Picture {
            const char* name;
            const char* size;
            const char* colour;
        };
        const Picture pictures[] = {
            {"btn1.png", "150x60", "#ff0000"},  {"btn2.png", "150x60", "#00ff00"},
            {"small1.png", "128x32", "#ff0000"}, {"small2.png", "128x32", "#00ff00"},
            {"off1.png", "32x32", "#0000ff"},   {"off2.png", "32x32", "#0000ff"},
            {"on1.png", "32x32", "#ffff00"},    {"on2.png", "32x32", "#ffff00"},
            {"wide1.png", "64x16", "#ff00ff"},  {"grey.png", "200x100", "#808080"},
            {"teal.png", "200x100", "#008080"}, {"bar.png", "200x24", "#ffffff"},
            {"cursor.png", "8x8", "#ff00ff"},
        };
        for (const Picture& p : pictures) {
            const std::string cmd = std::string("convert -size ") + p.size + " 'xc:" + p.colour + "' PNG32:'" +
                                    path + "/" + p.name + "'";
            if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "could not write fixture " << p.name;
        }
    }
    ~FixtureDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

inline const std::string& fixtureDir() {
    static const FixtureDir dir;
    return dir.path;
}

inline std::string fixture(const std::string& name) { return fixtureDir() + "/" + name; }

inline SDL_Event buttonEvent(Uint8 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    return e;
}

inline SDL_Event motionEvent() {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    return e;
}

// Feeds the engine's event manager from a queue and a settable pointer;
// puts SDL back and releases the mouse buttons when it goes.
class ScriptedInput {
public:
    ScriptedInput() {
        eventManager->setEventSource(
            [this](SDL_Event* e) {
                if (queue.empty()) return 0;
                *e = queue.front();
                queue.pop_front();
                return 1;
            },
            [this](int* x, int* y) {
                *x = mouseX;
                *y = mouseY;
            });
    }
    ~ScriptedInput() {
        queue = {buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT)};
        eventManager->update();
        eventManager->update();
        eventManager->update();
        eventManager->setEventSource(nullptr, nullptr);
    }
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Places the pointer and takes an empty pass, so the next delta starts here.
    void settleAt(int x, int y) {
        mouseX = x;
        mouseY = y;
        eventManager->update();
        eventManager->update();
    }
    void press(Uint8 button = SDL_BUTTON_LEFT) { queue.push_back(buttonEvent(SDL_MOUSEBUTTONDOWN, button)); }
    void release(Uint8 button = SDL_BUTTON_LEFT) { queue.push_back(buttonEvent(SDL_MOUSEBUTTONUP, button)); }
    void motion() { queue.push_back(motionEvent()); }

    std::deque<SDL_Event> queue;
    int mouseX = 0;
    int mouseY = 0;
};

// One pass of the frame: the event manager's step, then `draw` in 2D state
// on a cleared frame (the back buffer stays readable afterwards).
template <typename Draw>
void guiFrame(Draw draw, float grey = 0.0f) {
    eventManager->update();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(grey, grey, grey, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    graphicsCore->push2D();
    draw();
    graphicsCore->end2D();
    glClearColor(0, 0, 0, 0);
}

inline bool isColour(const std::array<int, 4>& p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
}

}

#endif
