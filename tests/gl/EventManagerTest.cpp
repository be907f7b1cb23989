/*
 * Drives CEventManager through setEventSource with a poll function that pops a scripted deque and
 * a mouse function that reports mx and my. Each update takes at most one event, sets the event
 * kind and key or button state from it, and samples the mouse to work out deltas. Key and button
 * state persists across updates until the matching release is taken, while the clicked id lasts
 * only until the next update. A last test uses a manager with no injected source against the real
 * SDL queue.
 */
#include <gtest/gtest.h>

#include <deque>

#include "input/CEventManager.h"

namespace {

// e.type and e.key.type name the same byte of SDL's event union; everything else is zero from the
// value-initialisation.
SDL_Event keyEvent(Uint8 type, SDLKey key) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event buttonEvent(Uint8 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    return e;
}

SDL_Event simpleEvent(Uint8 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// An event manager fed from a scripted queue and a scripted mouse.
class EventManagerTest : public testing::Test {
protected:
    void SetUp() override {
        events.setEventSource(
            [this](SDL_Event* e) {
                // Mirrors SDL_PollEvent: 0 when nothing is queued, otherwise copy the front event,
                // remove it and return 1.
                if (queue.empty()) return 0;
                *e = queue.front();
                queue.pop_front();
                return 1;
            },
            [this](int* x, int* y) {
                *x = mx;
                *y = my;
            });
    }
    CEventManager events;
    std::deque<SDL_Event> queue;
    int mx = 0, my = 0;
};

TEST_F(EventManagerTest, TakesOneEventPerUpdateInQueueOrder) {
    queue = {simpleEvent(SDL_MOUSEMOTION), keyEvent(SDL_KEYDOWN, SDLK_LEFT)};
    events.update();
    EXPECT_TRUE(events.hasEvent());
    // A mouse motion counts as an event but sets no kind, and the queued key down is not taken
    // until the next pass.
    EXPECT_TRUE(events.isEvent(EVENT_NONE));
    EXPECT_FALSE(events.isKeyDown(KEY_LEFT));
    events.update();
    EXPECT_TRUE(events.isEvent(EVENT_KEYDOWN));
    EXPECT_TRUE(events.isKeyDown(KEY_LEFT));
    events.update();
    // With the queue empty, the pass reports no event and the kind falls back to none.
    EXPECT_FALSE(events.hasEvent());
    EXPECT_TRUE(events.isEvent(EVENT_NONE));
    // Held until its release is taken, however many passes go by.
    for (int i = 0; i < 5; ++i) events.update();
    EXPECT_TRUE(events.isKeyDown(KEY_LEFT));
    queue = {keyEvent(SDL_KEYUP, SDLK_LEFT)};
    events.update();
    EXPECT_TRUE(events.hasEvent());
    // A key release is an event without a kind of its own; it only clears the held key.
    EXPECT_TRUE(events.isEvent(EVENT_NONE));
    EXPECT_FALSE(events.isKeyDown(KEY_LEFT));
}

TEST_F(EventManagerTest, MouseButtonsAndQuitSetTheirKinds) {
    struct Step {
        SDL_Event event;
        eEvents kind;
        bool left, right;
    };
    // Left and right button flags are tracked separately; middle and wheel presses give no kind
    // and leave both flags as they were.
    const Step steps[] = {
        {buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), EVENT_LEFT_DOWN, true, false},
        {buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), EVENT_RIGHT_DOWN, true, true},
        {buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), EVENT_NONE, true, true},
        {buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP), EVENT_NONE, true, true},
        {buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), EVENT_LEFT_UP, false, true},
        {buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), EVENT_RIGHT_UP, false, false},
        {simpleEvent(SDL_QUIT), EVENT_QUIT, false, false},
        {simpleEvent(SDL_ACTIVEEVENT), EVENT_NONE, false, false},
    };
    for (const Step& s : steps) {
        queue = {s.event};
        events.update();
        EXPECT_TRUE(events.hasEvent());
        EXPECT_TRUE(events.isEvent(s.kind)) << int(s.event.type);
        EXPECT_EQ(events.isLeftButtonDown(), s.left);
        EXPECT_EQ(events.isRightButtonDown(), s.right);
    }
}

TEST_F(EventManagerTest, MouseIsSampledEveryPassWithDeltas) {
    mx = 10; my = 20;
    events.update();
    mx = 15; my = 18;
    events.update();
    EXPECT_EQ(events.getMouseX(), 15);
    // Deltas are against the previous pass's sample: 15 - 10 = 5 and 18 - 20 = -2; the next pass
    // at the same spot gives 0.
    EXPECT_EQ(events.getMouseDeltaX(), 5);
    EXPECT_EQ(events.getMouseDeltaY(), -2);
    EXPECT_TRUE(events.mouseMoved());
    events.update();
    EXPECT_EQ(events.getMouseDeltaX(), 0);
    EXPECT_FALSE(events.mouseMoved());
}

TEST_F(EventManagerTest, ClickedIdLastsOnePass) {
    events.update();
    events.setClickedId(7);
    EXPECT_EQ(events.getClickedId(), 7);
    events.update();
    // The next update resets the clicked id to -1.
    EXPECT_EQ(events.getClickedId(), -1);
}

TEST_F(EventManagerTest, KeysOutsideTheTableAreNeverDown) {
    // Codes below zero or past the key table read as not down rather than being looked up.
    EXPECT_FALSE(events.isKeyDown(-1));
    EXPECT_FALSE(events.isKeyDown(400));
    EXPECT_FALSE(events.isKeyDown(100000));
}

TEST(EventManagerSdl, ReadsTheRealSdlQueue) {
    CEventManager events;
    // SDL_PollEvent with null only reports whether an event is pending, so each pass removes one
    // until the queue is empty.
    while (SDL_PollEvent(nullptr)) {
        SDL_Event drop;
        SDL_PollEvent(&drop);
    }
    SDL_Event down = keyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    ASSERT_EQ(SDL_PushEvent(&down), 0);
    events.update();
    EXPECT_TRUE(events.hasEvent());
    EXPECT_TRUE(events.isKeyDown(KEY_ESCAPE));
}

}
