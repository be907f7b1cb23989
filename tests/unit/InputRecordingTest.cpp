/*
 * Tests CInputRecording's text format. parse turns setting lines (app, seed, fixed-step, end) and
 * pass-numbered entries into fields and an ordered event list. eventAt and mouseAt answer queries
 * by pass, formatEvent writes an entry back in the same spelling, and load reads a file. Every
 * failure comes back through the error pointer as a message that starts with "line N:" or "cannot
 * read".
 */
#include <gtest/gtest.h>

#include "input/CInputRecording.h"

namespace {

// The text mixes CRLF and LF line ends and has a comment line, a blank line and a trailing "#"
// comment, all of which must parse. A mouse line may share pass 121 with the keyup, although two
// events on one pass are refused below.
TEST(InputRecording, ParsesAHandWrittenFile) {
    CInputRecording r;
    std::string error;
    ASSERT_TRUE(r.parse("# a bug report\r\n"
                        "app territory\n"
                        "seed 7\n"
                        "fixed-step 20\n"
                        "\n"
                        "0 mouse 512 384   # pointer parked\n"
                        "120 keydown 276\n"
                        "121 keyup 276\n"
                        "121 mouse 400 300\n"
                        "122 mousemove 400 300\n"
                        "130 buttondown 1 400 300\n"
                        "131 buttonup 3 10 20\n"
                        "140 event 1\n"
                        "150 quit\n"
                        "end 151\n",
                        &error))
        << error;
    EXPECT_EQ(r.app, "territory");
    EXPECT_EQ(r.seed, 7u);
    EXPECT_EQ(r.fixedStep, 20u);
    EXPECT_EQ(r.lastPass(), 151);
    SDL_Event e;
    // eventAt returns false for a pass that holds no event, and 119 is the pass just before the
    // keydown.
    EXPECT_FALSE(r.eventAt(119, &e));
    ASSERT_TRUE(r.eventAt(120, &e));
    EXPECT_EQ(e.type, SDL_KEYDOWN);
    EXPECT_EQ(e.key.keysym.sym, SDLK_LEFT);
    ASSERT_TRUE(r.eventAt(130, &e));
    EXPECT_EQ(e.type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(e.button.button, 1);
    EXPECT_EQ(e.button.x, 400);
    ASSERT_TRUE(r.eventAt(150, &e));
    EXPECT_EQ(e.type, SDL_QUIT);
    int x = -1, y = -1;
    // At pass 120 only "0 mouse 512 384" has taken effect. At 121 the mouse line of that same pass
    // already applies, so a mouse line counts from its own pass on.
    r.mouseAt(120, &x, &y);
    EXPECT_EQ(x, 512);
    r.mouseAt(121, &x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
}

// Formatting each parsed entry with its pass must give back the input byte for byte, so parse and
// formatEvent share one spelling per event kind.
TEST(InputRecording, EventsFormatAsTheyParse) {
    CInputRecording r;
    ASSERT_TRUE(r.parse("3 keydown 113\n4 buttonup 3 10 20\n5 mousemove 1 2\n6 quit\n7 event 1\n", nullptr));
    std::string text;
    for (const auto& entry : r.events) text += CInputRecording::formatEvent(entry.first, entry.second) + "\n";
    EXPECT_EQ(text, "3 keydown 113\n4 buttonup 3 10 20\n5 mousemove 1 2\n6 quit\n7 event 1\n");
    // Without an end line a replay stops after the last entry.
    EXPECT_EQ(r.lastPass(), 8);
}

TEST(InputRecording, BadLinesNameTheirLineNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"seed x\n", "line 1: 'seed' takes"},
        {"\n\n12 keydown\n", "line 3: 'keydown' takes a key code"},
        {"1 keydown 99999\n", "line 1: bad key code '99999'"},
        {"1 jump\n", "line 1: unknown entry 'jump'"},
        {"5 quit\n4 quit\n", "line 2: passes must grow"},
        {"5 quit\n5 keyup 1\n", "line 2: passes must grow"},
        {"-1 quit\n", "line 1: expected a pass number"},
        {"1 mouse 10\n", "line 1: 'mouse' takes x y"},
        {"1 buttondown 0 1 1\n", "line 1: bad button '0'"},
        {"1 mousemove 1 70000\n", "line 1: bad coordinate '70000'"},
        {"end\n", "line 1: 'end' takes"},
        {"hello\n", "line 1: expected a pass number or a setting, got 'hello'"},
        {"1\n", "line 1: pass 1 has no entry"},
    };
    for (const auto& c : cases) {
        CInputRecording r;
        std::string error;
        EXPECT_FALSE(r.parse(c.first, &error)) << c.first;
        // rfind(prefix, 0) only tries position 0, so it returns 0 exactly when the error begins
        // with the prefix.
        EXPECT_EQ(error.rfind(c.second, 0), 0u) << c.first << " gave: " << error;
    }
}

// An excerpt keeps at most 40 input bytes and then adds "...". It writes non-printable bytes and
// the backslash as \xNN. In the binary case, the four escaped bytes plus 36 'z' make the 40 bytes,
// so the limit counts input rather than output characters.
TEST(InputRecording, BadLinesQuoteAShortEscapedExcerpt) {
    const std::string binary = std::string("\x01\x7f\xe9\\") + std::string(100, 'z');
    const std::pair<std::string, std::string> cases[] = {
        {std::string(1 << 20, 'a') + "\n", "line 1: expected a pass number or a setting, got '" +
                                                 std::string(40, 'a') + "...'"},
        {"3 " + binary + "\n", "line 1: unknown entry '\\x01\\x7f\\xe9\\x5c" + std::string(36, 'z') + "...'"},
        {"3 keydown \x1b[2J\n", "line 1: bad key code '\\x1b[2J'"},
    };
    for (const auto& c : cases) {
        CInputRecording r;
        std::string error;
        EXPECT_FALSE(r.parse(c.first, &error));
        EXPECT_EQ(error, c.second);
    }
    // Text of 40 bytes or fewer comes back unchanged, without "...".
    EXPECT_EQ(CInputRecording::excerpt("plain words"), "plain words");
    EXPECT_EQ(CInputRecording::excerpt(std::string(40, 'x')), std::string(40, 'x'));
}

// Each case gives a file, the pass asked for and the pointer expected. With nothing applied yet,
// as at pass 4, mouseAt writes 0,0 over the -1 start values.
TEST(InputRecording, PointerEventsMoveThePointerOnlyWhereNoMouseLineRules) {
    struct Case {
        const char* file;
        long pass;
        int x, y;
    };
    const Case cases[] = {
        // Written by hand: the pointer goes where the events say, from their pass on.
        {"5 mousemove 40 50\n9 buttondown 1 60 70\n", 4, 0, 0},
        {"5 mousemove 40 50\n9 buttondown 1 60 70\n", 5, 40, 50},
        {"5 mousemove 40 50\n9 buttondown 1 60 70\n", 20, 60, 70},
        {"5 mousemove 40 50\n8 mouse 1 2\n9 buttondown 1 60 70\n", 6, 40, 50},
        // Once a mouse line rules, it alone places the pointer, as in a recording.
        {"5 mousemove 40 50\n8 mouse 1 2\n9 buttondown 1 60 70\n", 9, 1, 2},
        {"0 mouse 512 384\n31 mousemove 400 300\n32 mouse 400 300\n", 31, 512, 384},
        {"0 mouse 512 384\n31 mousemove 400 300\n32 mouse 400 300\n", 32, 400, 300},
    };
    for (const Case& c : cases) {
        CInputRecording r;
        std::string error;
        ASSERT_TRUE(r.parse(c.file, &error)) << error;
        int x = -1, y = -1;
        r.mouseAt(c.pass, &x, &y);
        EXPECT_EQ(x, c.x) << c.file << "pass " << c.pass;
        EXPECT_EQ(y, c.y) << c.file << "pass " << c.pass;
    }
}

// A directory, an endless device and a missing path are each refused with "cannot read <path>: "
// and then a reason.
TEST(InputRecording, OnlyRegularFilesLoad) {
    for (const char* path : {"/tmp", "/dev/zero", "/nonexistent/replay.txt"}) {
        CInputRecording r;
        std::string error;
        EXPECT_FALSE(r.load(path, &error)) << path;
        EXPECT_EQ(error.rfind(std::string("cannot read ") + path + ": ", 0), 0u) << error;
    }
}

}
