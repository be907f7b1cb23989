/*
 * Reads a run's input from its line-based text form into per-pass maps and answers replay queries
 * from those maps. parse and load fill the settings fields and three maps keyed by pass: events,
 * mouse and pointerEvents. lastPass, eventAt and mouseAt then read those maps during a replay.
 * formatEvent writes an event back in the same line syntax that parse reads, so a recorded run can
 * be read in again. parse clears nothing first, so new entries are added to or overwrite what the
 * maps already hold, and a failed parse keeps the lines before the bad one.
 */
#include "input/CInputRecording.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "image/Format.h"

namespace {
// Accepts an optional leading minus followed by digits only, so "+5", " 5" and "5x" are all
// rejected while "007" gives 7.
bool toLong(const std::string& s, long min, long max, long* out) {
    if (s.empty()) return false;
    size_t i = 0;
    if (s[0] == '-') i = 1;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    // Eleven characters is enough for "-4294967295", and the cap keeps the digits within what
    // stoll can convert without throwing.
    if (s.size() > 11) return false;
    const long long v = std::stoll(s);
    // The range check is done on the long long value, so "4294967296" against a maximum of
    // 4294967295 is rejected rather than wrapped.
    if (v < min || v > max) return false;
    *out = static_cast<long>(v);
    return true;
}
}

bool CInputRecording::parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    long number = 0;
    // Starts at -1 so that the first event may be at pass 0; it only tracks events parsed in this
    // call.
    long previousPass = -1;
    // The lambda captures number by reference, so each message names the line currently being
    // read, counted from 1.
    auto fail = [&](const std::string& what) {
        if (error) *error = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // Drops the carriage return of a CRLF line ending, which would otherwise be part of the
        // last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto hash = line.find('#');
        // A '#' anywhere on the line starts a comment, so "120 keydown 276 # left" is parsed as
        // three words.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        long v = 0;
        // Setting lines may appear anywhere and in any order; a repeated setting overwrites the
        // earlier one.
        if (w[0] == "app") {
            if (w.size() != 2) return fail("'app' takes one application name");
            app = w[1];
            continue;
        }
        if (w[0] == "seed") {
            if (w.size() != 2 || !toLong(w[1], 0, 4294967295L, &v)) return fail("'seed' takes a number from 0 to 4294967295");
            hasSeed = true;
            seed = static_cast<uint32_t>(v);
            continue;
        }
        if (w[0] == "fixed-step") {
            if (w.size() != 2 || !toLong(w[1], 0, 60000, &v)) return fail("'fixed-step' takes milliseconds from 0 to 60000");
            hasFixedStep = true;
            fixedStep = static_cast<uint32_t>(v);
            continue;
        }
        if (w[0] == "end") {
            if (w.size() != 2 || !toLong(w[1], 0, 1000000000L, &v)) return fail("'end' takes a pass count");
            endPass = v;
            continue;
        }

        long pass = 0;
        if (!toLong(w[0], 0, 1000000000L, &pass)) return fail("expected a pass number or a setting, got '" + excerpt(w[0]) + "'");
        if (w.size() < 2) return fail("pass " + w[0] + " has no entry");
        const std::string& kind = w[1];
        // Checks that the kind is followed by exactly n words; the message it sets stays in error
        // because callers return false without calling fail again.
        auto args = [&](size_t n, const char* shape) -> bool {
            if (w.size() != n + 2) {
                fail("'" + excerpt(kind) + "' takes " + shape);
                return false;
            }
            return true;
        };
        auto coordinate = [&](size_t k, long* out) -> bool {
            if (!toLong(w[k], 0, 65535, out)) {
                fail("bad coordinate '" + excerpt(w[k]) + "'");
                return false;
            }
            return true;
        };

        // Mouse lines are handled before the ordering check: they may repeat a pass or go
        // backwards, and they do not move previousPass.
        if (kind == "mouse") {
            long x = 0, y = 0;
            if (!args(2, "x y") || !coordinate(2, &x) || !coordinate(3, &y)) return false;
            mouse[pass] = {static_cast<int>(x), static_cast<int>(y)};
            continue;
        }

        // Event passes must strictly increase: "120 keydown 276" followed by "120 keyup 276" fails
        // because 120 <= 120.
        if (pass <= previousPass) return fail("passes must grow and hold one event each");
        SDL_Event e{};
        if (kind == "keydown" || kind == "keyup") {
            long key = 0;
            if (!args(1, "a key code") ) return false;
            // Key codes run up to SDLK_LAST - 1, so every accepted code is a valid SDLKey value.
            if (!toLong(w[2], 0, SDLK_LAST - 1, &key)) return fail("bad key code '" + excerpt(w[2]) + "'");
            e.type = kind == "keydown" ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.type = e.type;
            e.key.state = kind == "keydown" ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = static_cast<SDLKey>(key);
        } else if (kind == "mousemove") {
            long x = 0, y = 0;
            if (!args(2, "x y") || !coordinate(2, &x) || !coordinate(3, &y)) return false;
            e.type = SDL_MOUSEMOTION;
            e.motion.type = SDL_MOUSEMOTION;
            e.motion.x = static_cast<Uint16>(x);
            e.motion.y = static_cast<Uint16>(y);
            // Records where this event leaves the pointer, so that mouseAt has a position before
            // the first mouse line.
            pointerEvents[pass] = {static_cast<int>(x), static_cast<int>(y)};
        } else if (kind == "buttondown" || kind == "buttonup") {
            long button = 0, x = 0, y = 0;
            if (!args(3, "a button and x y")) return false;
            if (!toLong(w[2], 1, 255, &button)) return fail("bad button '" + excerpt(w[2]) + "'");
            if (!coordinate(3, &x) || !coordinate(4, &y)) return false;
            e.type = kind == "buttondown" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.type = e.type;
            e.button.button = static_cast<Uint8>(button);
            e.button.state = kind == "buttondown" ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Uint16>(x);
            e.button.y = static_cast<Uint16>(y);
            pointerEvents[pass] = {static_cast<int>(x), static_cast<int>(y)};
        } else if (kind == "quit") {
            if (!args(0, "nothing")) return false;
            e.type = SDL_QUIT;
        } else if (kind == "event") {
            long type = 0;
            if (!args(1, "an SDL event type")) return false;
            // Type 0 is excluded, and the cap SDL_NUMEVENTS - 1 keeps the value within the Uint8
            // type field.
            if (!toLong(w[2], 1, SDL_NUMEVENTS - 1, &type)) return fail("bad event type '" + excerpt(w[2]) + "'");
            e.type = static_cast<Uint8>(type);
        } else {
            return fail("unknown entry '" + excerpt(kind) + "'");
        }
        events[pass] = e;
        previousPass = pass;
    }
    return true;
}

bool CInputRecording::load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot read " + path + ": " + why;
        return false;
    };
    // Only a regular file: a directory opens but reads nothing, and a device
    // or pipe may never end.
    struct stat info {};
    // stat comes before opening the file so that directories and special files are rejected with a
    // message of their own.
    if (stat(path.c_str(), &info) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail("it is a directory");
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    std::ifstream in(path, std::ios::binary);
    // Falls back to EACCES when the open failed without setting errno, so the message is never
    // "Success".
    if (!in) return fail(std::strerror(errno ? errno : EACCES));
    std::stringstream text;
    text << in.rdbuf();
    // Only bad() counts as a failure here; reading an empty file sets other stream flags but still
    // parses as an empty recording.
    if (in.bad()) return fail("read error");
    return parse(text.str(), error);
}

long CInputRecording::lastPass() const {
    // An end line wins; otherwise the run lasts one pass past the last entry. With events up to
    // 140 and mouse lines at 0, the result is 141, and an empty recording gives 0.
    if (endPass >= 0) return endPass;
    long last = 0;
    // pointerEvents is not consulted because its keys are always passes that also hold an event.
    if (!events.empty()) last = events.rbegin()->first + 1;
    if (!mouse.empty()) last = std::max(last, mouse.rbegin()->first + 1);
    return last;
}

bool CInputRecording::eventAt(long pass, SDL_Event* out) const {
    const auto it = events.find(pass);
    if (it == events.end()) return false;
    *out = it->second;
    return true;
}

void CInputRecording::mouseAt(long pass, int* x, int* y) const {
    *x = 0;
    *y = 0;
    // upper_bound finds the first mouse line after pass, and the entry before it is the one in
    // force. With mouse {10: (5, 5)}, pass 12 gives (5, 5), while pass 3 finds begin and falls
    // back to pointer events.
    auto it = mouse.upper_bound(pass);
    if (it == mouse.begin()) {
        it = pointerEvents.upper_bound(pass);
        if (it == pointerEvents.begin()) return;
    }
    // Both maps have the same type, so the reused iterator steps back within whichever map was
    // searched last.
    --it;
    *x = it->second.first;
    *y = it->second.second;
}

// Writes the same syntax parse reads, so each line it returns parses back to an event with the
// same fields; mouse lines are never produced here.
std::string CInputRecording::formatEvent(long pass, const SDL_Event& e) {
    const std::string p = std::to_string(pass) + " ";
    switch (e.type) {
        case SDL_KEYDOWN: return p + "keydown " + std::to_string(e.key.keysym.sym);
        case SDL_KEYUP: return p + "keyup " + std::to_string(e.key.keysym.sym);
        case SDL_MOUSEMOTION: return p + "mousemove " + std::to_string(e.motion.x) + " " + std::to_string(e.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return p + (e.type == SDL_MOUSEBUTTONDOWN ? "buttondown " : "buttonup ") + std::to_string(e.button.button) +
                   " " + std::to_string(e.button.x) + " " + std::to_string(e.button.y);
        case SDL_QUIT: return p + "quit";
        // Any other type is written by number, which parse reads back through its "event" kind.
        default: return p + "event " + std::to_string(e.type);
    }
}

// Delegates to the excerpt function at global scope.
std::string CInputRecording::excerpt(const std::string& text) { return ::excerpt(text); }
