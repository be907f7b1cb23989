#ifndef MARTEN_CINPUTRECORDING_H
#define MARTEN_CINPUTRECORDING_H

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/SDL.h"

// A run's input as plain text, one entry per line, so that a run can be
// recorded, replayed exactly, or written by hand:
//
//   # comment
//   app territory          application (optional)
//   seed 1                 random seed
//   fixed-step 20          milliseconds per frame (0: wall clock)
//   0 mouse 512 384        from pass 0 on, the pointer is at (512, 384)
//   120 keydown 276        the event taken in pass 120
//   121 keyup 276
//   130 mousemove 400 300
//   131 buttondown 1 400 300
//   132 buttonup 1 400 300
//   140 quit
//   150 event 1            any other SDL event type, by number
//   end 200                the run ends after 200 passes
//
// Passes count the event manager's updates from 0. At most one event a pass.
class CInputRecording {
public:
    // Parses a recording; false with "line N: what is wrong" in `error`.
    bool parse(const std::string& text, std::string* error);
    // Reads a regular file and parses it; false with "cannot read PATH: why"
    // or the parse error in `error` (when given).
    bool load(const std::string& path, std::string* error);

    // The `app` line's application name; empty when there is none.
    std::string app;
    // The `seed` line: whether there is one, and the engine random seed.
    //@{
    bool hasSeed = false;
    uint32_t seed = 0;
    //@}
    // The `fixed-step` line: whether there is one, and the milliseconds each
    // frame advances the engine clock (0: the wall clock).
    //@{
    bool hasFixedStep = false;
    uint32_t fixedStep = 0;
    //@}
    long endPass = -1;                   // -1: after the last entry
    std::map<long, SDL_Event> events;    // by pass
    std::map<long, std::pair<int, int>> mouse;  // pointer position from a pass on
    // Where pointer events put the pointer, for passes no `mouse` line covers
    // (files written by hand); recordings always start with a `mouse` line.
    std::map<long, std::pair<int, int>> pointerEvents;

    // The pass after which a replay ends.
    long lastPass() const;
    // The event of `pass`, if one was recorded.
    bool eventAt(long pass, SDL_Event* out) const;
    // The pointer position in `pass`: the last `mouse` line's; before the
    // first one, the last pointer event's; else (0, 0).
    void mouseAt(long pass, int* x, int* y) const;

    // One line of the text form for an event taken in `pass`.
    static std::string formatEvent(long pass, const SDL_Event& event);
    // At most 40 bytes of `text` for a message, control and non-ASCII bytes
    // written as `\xNN`, "..." when cut.
    static std::string excerpt(const std::string& text);
};

#endif
