#ifndef MARTEN_CEVENTMANAGER_H
#define MARTEN_CEVENTMANAGER_H

#include <functional>

#include "platform/SDL.h"
#include "core/EngineGlobals.h"
#include "input/Keys.h"

// The engine's single source of keyboard and mouse input: once per frame it
// samples the mouse and takes at most one event from the queue.
class CEventManager {
public:
    static constexpr int KEY_COUNT = 400;

    CEventManager();

    void update();
    SDL_Event getEvent() const;
    bool hasEvent() const;
    void updateMouse();
    void warpMouse(int x, int y);
    bool mouseMoved() const;
    int getMouseX() const;
    int getMouseY() const;
    int getMouseDeltaX() const;
    int getMouseDeltaY() const;
    int getClickedId() const;
    void setClickedId(int id);
    bool isKeyDown(int key) const;
    bool isLeftButtonDown() const;
    bool isRightButtonDown() const;
    bool isEvent(eEvents kind) const;
    // The held keys, indexed by key code: SDL's key-state array, or, while a
    // run is recorded or replayed, the keys as the taken events left them,
    // which is what a replay can reproduce.
    const Uint8* getKeyState() const;

    // Where events and the mouse position come from: SDL by default; the
    // runner swaps in a recording or a replay.
    using PollFunction = std::function<int(SDL_Event*)>;
    using MouseFunction = std::function<void(int*, int*)>;
    void setEventSource(PollFunction poll, MouseFunction mouse);
    void setKeyStateFromEvents(bool fromEvents);
    // Makes this pass report the quit event, as if the window's close request
    // had been taken, so that the application's own quit test ends its loop
    // (a run ends so at its frame limit). Keys and buttons stay as they are.
    void requestQuit();

private:
    SDL_Event event;
    bool keys[KEY_COUNT];
    Uint8 keyBytes[KEY_COUNT];
    bool keyStateFromEvents = false;
    eEvents eventId;
    bool eventTaken;
    int mouseX, mouseY;
    int prevMouseX, prevMouseY;
    bool leftButton;
    bool rightButton;
    int clickedId;

    PollFunction pollEvent;
    MouseFunction readMouse;
};

#endif
