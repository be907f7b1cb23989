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
    // Key codes 0 to KEY_COUNT - 1 are tracked (every eKey is below it).
    static constexpr int KEY_COUNT = 400;

    // No key or button held, the pointer at (0, 0). The engine makes one
    // (the global eventManager).
    CEventManager();

    // One pass: samples the mouse, clears the clicked id, then takes at most
    // one event and updates the held keys and buttons from it. Engine::update
    // calls it once a frame; an application does not call it itself then.
    void update();
    // The event taken by the last update (zeroed when none; check hasEvent).
    SDL_Event getEvent() const;
    // True when the last update took an event.
    bool hasEvent() const;
    // Reads the pointer position; the delta is against the previous read.
    // update calls it.
    void updateMouse();
    // Moves the pointer to (x, y) in window pixels; the next update reads it
    // there.
    void warpMouse(int x, int y);
    // True when the pointer moved between the last two reads.
    bool mouseMoved() const;
    // Pointer position in window pixels, from the top left corner.
    //@{
    int getMouseX() const;
    int getMouseY() const;
    //@}
    // Pointer movement in pixels since the previous read (x right, y down).
    //@{
    int getMouseDeltaX() const;
    int getMouseDeltaY() const;
    //@}
    // The id of the GUI button or check box clicked in this pass; -1 when
    // none. Read it after Engine::update.
    int getClickedId() const;
    // Set by the GUI widgets when clicked; update resets it to -1.
    void setClickedId(int id);
    // True while `key` (an eKey or other SDL key code) is held, as the
    // events taken so far tell; false for codes outside 0 to KEY_COUNT - 1.
    bool isKeyDown(int key) const;
    // True while the left or right mouse button is held.
    //@{
    bool isLeftButtonDown() const;
    bool isRightButtonDown() const;
    //@}
    // True when the event taken this pass is of `kind` (EVENT_KEYDOWN,
    // EVENT_QUIT, a button press or release...).
    bool isEvent(eEvents kind) const;
    // The held keys, indexed by key code: SDL's key-state array, or, while a
    // run is recorded or replayed, the keys as the taken events left them,
    // which is what a replay can reproduce.
    const Uint8* getKeyState() const;

    // Where events and the mouse position come from: SDL by default; the
    // runner swaps in a recording or a replay.
    //@{
    using PollFunction = std::function<int(SDL_Event*)>;
    using MouseFunction = std::function<void(int*, int*)>;
    //@}
    // Replaces the event and pointer sources; an empty function puts SDL's
    // back (SDL_PollEvent, SDL_GetMouseState).
    void setEventSource(PollFunction poll, MouseFunction mouse);
    // True: getKeyState reports the keys as the taken events left them (for
    // recording and replay) instead of SDL's array.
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
