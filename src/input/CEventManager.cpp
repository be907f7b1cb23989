/*
 * Keeps input state across frames. Each update first samples the pointer through a replaceable
 * reader, then pulls at most one event through a replaceable poller and folds it into held keys,
 * button flags and a per-pass event kind. Two key tables are kept in step: a bool table for
 * isKeyDown, and a byte table that getKeyState can return instead of SDL's array.
 */
#include "input/CEventManager.h"

#include <cstring>

CEventManager::CEventManager()
    : eventId(EVENT_NONE), eventTaken(false), mouseX(0), mouseY(0), prevMouseX(0), prevMouseY(0),
      leftButton(false), rightButton(false), clickedId(-1) {
    std::memset(&event, 0, sizeof event);
    std::memset(keys, 0, sizeof keys);
    std::memset(keyBytes, 0, sizeof keyBytes);
    // Installs the SDL defaults, so pollEvent and readMouse are set before the first update.
    setEventSource(nullptr, nullptr);
}

void CEventManager::setEventSource(PollFunction poll, MouseFunction mouse) {
    // An empty function restores SDL's source; the lambdas adapt SDL's calls to the std::function
    // signatures.
    pollEvent = poll ? std::move(poll) : PollFunction([](SDL_Event* e) { return SDL_PollEvent(e); });
    readMouse = mouse ? std::move(mouse) : MouseFunction([](int* x, int* y) { SDL_GetMouseState(x, y); });
}

void CEventManager::update() {
    updateMouse();
    // Cleared before polling, so a value set by setClickedId lasts only until the next update.
    clickedId = -1;
    eventTaken = false;
    if (!pollEvent(&event)) {
        eventTaken = false;
        // With no event taken, isEvent matches no kind this pass.
        eventId = EVENT_NONE;
        return;
    }
    eventTaken = true;
    eventId = EVENT_NONE;
    switch (event.type) {
        case SDL_KEYDOWN:
            eventId = EVENT_KEYDOWN;
            // Codes outside 0 to KEY_COUNT - 1 still report EVENT_KEYDOWN but leave both key
            // tables unchanged.
            if (event.key.keysym.sym >= 0 && event.key.keysym.sym < KEY_COUNT) {
                keys[event.key.keysym.sym] = true;
                keyBytes[event.key.keysym.sym] = 1;
            }
            break;
        // A release sets no event kind, so it shows only as isKeyDown turning false.
        case SDL_KEYUP:
            if (event.key.keysym.sym >= 0 && event.key.keysym.sym < KEY_COUNT) {
                keys[event.key.keysym.sym] = false;
                keyBytes[event.key.keysym.sym] = 0;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Buttons other than left and right leave the kind at EVENT_NONE.
            if (event.button.button == SDL_BUTTON_LEFT) {
                leftButton = true;
                eventId = EVENT_LEFT_DOWN;
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                rightButton = true;
                eventId = EVENT_RIGHT_DOWN;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                leftButton = false;
                eventId = EVENT_LEFT_UP;
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                rightButton = false;
                eventId = EVENT_RIGHT_UP;
            }
            break;
        case SDL_QUIT:
            eventId = EVENT_QUIT;
            break;
        default:
            break;
    }
}

void CEventManager::requestQuit() {
    // Zeroing first means getEvent returns a quit event with no fields left from the previously
    // taken event.
    std::memset(&event, 0, sizeof event);
    event.type = SDL_QUIT;
    eventTaken = true;
    eventId = EVENT_QUIT;
}

SDL_Event CEventManager::getEvent() const { return event; }

bool CEventManager::hasEvent() const { return eventTaken; }

void CEventManager::updateMouse() {
    // Saves the previous position first, so reads of (10, 5) then (13, 2) give a delta of (3, -3).
    prevMouseX = mouseX;
    prevMouseY = mouseY;
    readMouse(&mouseX, &mouseY);
}

void CEventManager::warpMouse(int x, int y) {
    // The casts to Uint16 make negative coordinates wrap to large values.
    SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
    // X reports the warp as a motion event: pump it now, so that the next
    // update reads the new position rather than the one just left.
    SDL_PumpEvents();
}

void CEventManager::setKeyStateFromEvents(bool fromEvents) { keyStateFromEvents = fromEvents; }

const Uint8* CEventManager::getKeyState() const {
    if (keyStateFromEvents) return keyBytes;
    int count = 0;
    const Uint8* state = SDL_GetKeyState(&count);
    // SDL's array is shorter than the key table before the video is up.
    return (state && count >= static_cast<int>(SDLK_LAST)) ? state : keyBytes;
}

bool CEventManager::mouseMoved() const { return mouseX != prevMouseX || mouseY != prevMouseY; }
int CEventManager::getMouseX() const { return mouseX; }
int CEventManager::getMouseY() const { return mouseY; }
int CEventManager::getMouseDeltaX() const { return mouseX - prevMouseX; }
int CEventManager::getMouseDeltaY() const { return mouseY - prevMouseY; }
int CEventManager::getClickedId() const { return clickedId; }
void CEventManager::setClickedId(int id) { clickedId = id; }

// The bounds check keeps out-of-range codes from indexing past keys.
bool CEventManager::isKeyDown(int key) const { return key >= 0 && key < KEY_COUNT && keys[key]; }

bool CEventManager::isLeftButtonDown() const { return leftButton; }
bool CEventManager::isRightButtonDown() const { return rightButton; }
bool CEventManager::isEvent(eEvents kind) const { return eventId == kind; }
