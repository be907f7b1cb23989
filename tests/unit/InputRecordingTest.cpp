#include <gtest/gtest.h>

#include "input/CInputRecording.h"

namespace {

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
    r.mouseAt(120, &x, &y);
    EXPECT_EQ(x, 512);
    r.mouseAt(121, &x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
}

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
        EXPECT_EQ(error.rfind(c.second, 0), 0u) << c.first << " gave: " << error;
    }
}

}
