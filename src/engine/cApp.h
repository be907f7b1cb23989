#ifndef MARTEN_CAPP_H
#define MARTEN_CAPP_H

#include <memory>
#include <string>

class Engine;

// Base of every application: constructing one brings the engine up.
class cApp {
public:
    cApp();
    virtual ~cApp();
    cApp(const cApp&) = delete;
    cApp& operator=(const cApp&) = delete;

    // One-time set-up: open the window (Engine::setVideoMode), load assets.
    virtual void init() = 0;
    // The main loop: render, read the input, return when the user quits.
    virtual void run() = 0;
    // One frame: clear, draw, Engine::update, overlay, swap the buffers.
    virtual void render() = 0;

protected:
    // A default window configuration (1024 x 768, 16 bits, "Engine Demo");
    // applications pass their own to Engine::setVideoMode.
    int width;
    int height;  // see width
    int bpp;  // see width
    std::string caption;  // see width
    bool flag;  // see width

private:
    std::unique_ptr<Engine> ownedEngine;
};

#endif
