/*
 * Tests for buttons, check boxes, the progress bar and static text, run one GUI frame at a time. A
 * ScriptedInput feeds pointer positions and queued SDL button events to the global event manager.
 * guiFrame then runs the manager's step, clears the frame and calls the control's draw. Each test
 * reads back pixels or asks for the hover, checked and clicked-id state. The fixture pins the tick
 * source to a fixed step and a known time, so sprite animations advance only when
 * nextAnimationStep moves the clock.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "GuiTestSupport.h"
#include "GUI/CButton.h"
#include "GUI/CCheckBox.h"
#include "GUI/CProgressBar.h"
#include "GUI/CStaticText.h"
#include "core/CTickSource.h"
#include "render/CTexture.h"
#include "scene2d/CSprite.h"

namespace {

using guitest::fixture;
using guitest::guiFrame;
using guitest::isColour;

// Each test gets a fresh ScriptedInput, so its queue and pointer start empty and at (0, 0).
class GuiControlsTest : public testing::Test {
protected:
    // fixtureDir is called first so the solid-colour PNGs exist before any control loads them. The
    // starting tick of 1000 gives every animation the same known start.
    void SetUp() override {
        guitest::fixtureDir();
        savedStep = CTickSource::getFixedStep();
        CTickSource::setFixedStep(20);
        CTickSource::setTicks(1000);
    }
    // The clicked id is cleared so a click reported in one test cannot be read by the next one.
    void TearDown() override {
        CTickSource::setFixedStep(savedStep);
        eventManager->setClickedId(-1);
    }
    // Moves the clock on by more than one frame interval of a 20 fps sprite.
    static void nextAnimationStep() { CTickSource::setTicks(CTickSource::getTicks() + 60); }

    // The fixed step that was in force before SetUp, put back by TearDown.
    uint32_t savedStep = 0;
    guitest::ScriptedInput input;
};

TEST_F(GuiControlsTest, ButtonHitTestEdgesAreInclusive) {
    // The "btn" fixtures are 150 x 60 (red frame 1, green frame 2), placed at (150, 300) with id
    // 1. With the window corner at (0, 80), the box spans x 150..300 and y 380..440. Both edges
    // count, so the box is 151 pixels wide.
    CButton button(fixture("btn"), 2, 150, 300, 1);
    ASSERT_EQ(button.getWidth(), 150);
    ASSERT_EQ(button.getHeight(), 60);
    struct Case {
        int x, y;
        bool over;
    };
    // Drawn by a window whose corner is (0, 80): the button covers 150..300 x 380..440.
    const Case cases[] = {{150, 380, true}, {300, 440, true},  {301, 440, false}, {149, 380, false},
                          {150, 379, false}, {300, 441, false}, {225, 410, true}};
    // Each case checks the hover state left by drawAt against a direct isMouseOver call with the
    // same offset, so both hit tests must agree.
    for (const Case& c : cases) {
        input.mouseX = c.x;
        input.mouseY = c.y;
        guiFrame([&] { button.drawAt(0, 80); });
        EXPECT_EQ(button.isHovered(), c.over) << "pointer at " << c.x << ", " << c.y;
        EXPECT_EQ(button.isMouseOver(0, 80), c.over) << "pointer at " << c.x << ", " << c.y;
    }
    // The picture is drawn where the hit test looks.
    input.mouseX = 10;
    // The pointer is moved away so the unhovered first frame (red) is drawn. The pixels just
    // inside and just outside the top-left edge show that the picture sits on the hit box.
    guiFrame([&] { button.drawAt(0, 80); });
    EXPECT_TRUE(isColour(readPixel(151, 381), 255, 0, 0));
    EXPECT_TRUE(isColour(readPixel(297, 437), 255, 0, 0));
    EXPECT_TRUE(isColour(readPixel(149, 381), 0, 0, 0));
    EXPECT_TRUE(isColour(readPixel(151, 379), 0, 0, 0));
}

TEST_F(GuiControlsTest, ClickIsReportedInThePressFrameOnly) {
    CButton button(fixture("btn"), 2, 150, 300, 1);
    // settleAt drains two empty passes. The queued press then reaches the event manager in the
    // next guiFrame's update, while the pointer is on the button.
    input.settleAt(200, 400);
    input.press();
    guiFrame([&] { button.drawAt(0, 80); });
    EXPECT_EQ(eventManager->getClickedId(), 1);
    // Still held, no new event.
    guiFrame([&] { button.drawAt(0, 80); });
    EXPECT_TRUE(eventManager->isLeftButtonDown());
    EXPECT_EQ(eventManager->getClickedId(), -1);
    // An event that is not a press, with the button held.
    input.motion();
    // A motion event counts as an event but not as a press, so it reports no click.
    guiFrame([&] { button.drawAt(0, 80); });
    EXPECT_TRUE(eventManager->hasEvent());
    EXPECT_EQ(eventManager->getClickedId(), -1);
    input.release();
    guiFrame([&] { button.drawAt(0, 80); });
    EXPECT_EQ(eventManager->getClickedId(), -1);
    // The right button does not click.
    input.press(SDL_BUTTON_RIGHT);
    // Only the left button reports a click.
    guiFrame([&] { button.drawAt(0, 80); });
    EXPECT_EQ(eventManager->getClickedId(), -1);
    input.release(SDL_BUTTON_RIGHT);
    // Plain draw hit-tests at the button's own position.
    input.settleAt(151, 301);
    input.press();
    guiFrame([&] { button.draw(); });
    EXPECT_EQ(eventManager->getClickedId(), 1);
}

TEST_F(GuiControlsTest, PressesBesideOrOnAHiddenButtonReportNothing) {
    CButton button(fixture("btn"), 2, 150, 300, 1);
    // One pixel right of the right edge (300) in window coordinates, so the press misses.
    input.settleAt(301, 440);
    input.press();
    guiFrame([&] { button.drawAt(0, 80); });
    EXPECT_EQ(eventManager->getClickedId(), -1);
    input.release();
    // An empty frame lets the queued release be consumed before the next press.
    guiFrame([] {});

    button.setVisible(false);
    input.settleAt(200, 400);
    input.press();
    guiFrame([&] { button.drawAt(0, 80); });
    EXPECT_EQ(eventManager->getClickedId(), -1);
    EXPECT_FALSE(button.isHovered());
    // A hidden button reports no click and no hover, and draws nothing, so the pixel keeps the
    // black clear colour.
    EXPECT_TRUE(isColour(readPixel(200, 400), 0, 0, 0));
}

TEST_F(GuiControlsTest, HoverAnimationPlaysOnceAndRestartsOnEntry) {
    // The button covers 100..250 x 100..160, and (110, 110) lies on both frames.
    CButton button(fixture("btn"), 2, 100, 100, 1);
    input.settleAt(120, 120);
    // Entering shows frame 1, then the frames run once and stay on the last
    // (each draw shows the frame that was current before its clock step).
    guiFrame([&] { button.draw(); });
    EXPECT_TRUE(isColour(readPixel(110, 110), 255, 0, 0));
    // The clock moves 60 ticks, but this draw still shows the frame that was current before its
    // clock step, so the result is still red.
    nextAnimationStep();
    guiFrame([&] { button.draw(); });
    EXPECT_TRUE(isColour(readPixel(110, 110), 255, 0, 0));
    for (int i = 0; i < 3; ++i) {
        nextAnimationStep();
        guiFrame([&] { button.draw(); });
        EXPECT_TRUE(isColour(readPixel(110, 110), 0, 255, 0)) << "pass " << i;
    }
    // The sprite has stopped on its last frame (2) rather than wrapping back to 1.
    EXPECT_EQ(button.getSprite()->getCurrentFrame(), 2u);
    // Leaving shows the first frame and rewinds.
    input.mouseX = 400;
    nextAnimationStep();
    guiFrame([&] { button.draw(); });
    EXPECT_FALSE(button.isHovered());
    EXPECT_TRUE(isColour(readPixel(110, 110), 255, 0, 0));
    EXPECT_EQ(button.getSprite()->getCurrentFrame(), 1u);
    // Coming back plays it again from the start (the clock has long run out,
    // so the first step comes right after the first frame).
    input.mouseX = 120;
    // The ticks elapsed since the last frame change are long past one interval. The first green
    // frame therefore comes on the second draw after re-entering.
    nextAnimationStep();
    guiFrame([&] { button.draw(); });
    EXPECT_TRUE(isColour(readPixel(110, 110), 255, 0, 0));
    nextAnimationStep();
    guiFrame([&] { button.draw(); });
    EXPECT_TRUE(isColour(readPixel(110, 110), 0, 255, 0));
}

TEST_F(GuiControlsTest, DisabledButtonAnimatesButReportsNothing) {
    CButton button(fixture("btn"), 2, 100, 100, 1);
    // Disabling stops the click but not the hover tracking or the hover animation.
    button.setEnabled(false);
    input.settleAt(120, 120);
    input.press();
    guiFrame([&] { button.draw(); });
    EXPECT_EQ(eventManager->getClickedId(), -1);
    EXPECT_TRUE(button.isHovered());
    for (int i = 0; i < 2; ++i) {
        nextAnimationStep();
        guiFrame([&] { button.draw(); });
    }
    // After two clock steps the animation shows frame 2 (green), just as it does for an enabled
    // button.
    EXPECT_TRUE(isColour(readPixel(110, 110), 0, 255, 0));
}

TEST_F(GuiControlsTest, TooltipIsPrintedOnlyWhileHovered) {
    // The tooltip "####" is printed at (20, 20). The button sits far away at (300, 300), so the
    // pointer at (10, 10) does not hover it.
    CButton button(fixture("btn"), 2, 300, 300, 1);
    button.setTooltip("####", 1, Color4f(1, 1, 1, 1), 20, 20, 1);
    // The check scans the 48 x 16 block from (20, 20) and reports any pixel that differs from the
    // grey clear colour.
    auto tooltipRegionChanged = [] {
        for (int y = 20; y < 36; ++y)
            for (int x = 20; x < 68; ++x)
                if (!isColour(readPixel(x, y), 128, 128, 128)) return true;
        return false;
    };
    // Clearing to 128/255 reads back as 128, within isColour's tolerance of 2.
    const float grey = 128.0f / 255.0f;
    input.settleAt(10, 10);
    guiFrame([&] { button.draw(); }, grey);
    EXPECT_FALSE(tooltipRegionChanged());
    input.settleAt(310, 310);
    guiFrame([&] { button.draw(); }, grey);
    EXPECT_TRUE(tooltipRegionChanged());
    // The tooltip is switched off while the pointer still hovers the button, so only this switch
    // hides it.
    button.setTooltipEnabled(false);
    guiFrame([&] { button.draw(); }, grey);
    EXPECT_FALSE(tooltipRegionChanged());
}

TEST_F(GuiControlsTest, SetSizeStretchesTheFramesAndTheHitArea) {
    // The "small" fixtures are 128 x 32.
    CButton button(fixture("small"), 2, 100, 100, 1);
    ASSERT_EQ(button.getWidth(), 128);
    ASSERT_EQ(button.getHeight(), 32);
    // setSize resizes the frames as well, so the width reported for frame 1 becomes 150.
    button.setSize(150, 60);
    EXPECT_EQ(button.getWidth(), 150);
    EXPECT_EQ(button.getHeight(), 60);
    EXPECT_EQ(button.getFrame(1)->getWidth(), 150);
    // The stretched box spans x 100..250, so 250 hits and 251 misses.
    input.settleAt(250, 160);
    guiFrame([&] { button.draw(); });
    EXPECT_TRUE(button.isHovered());
    input.settleAt(251, 160);
    guiFrame([&] { button.draw(); });
    EXPECT_FALSE(button.isHovered());
    // x 245 lies past the original right edge (100 + 128 = 228), so red there shows the picture
    // was stretched, not just the hit box.
    EXPECT_TRUE(isColour(readPixel(245, 155), 255, 0, 0));
}

TEST_F(GuiControlsTest, ControlsWithMissingPicturesStillDrawAndHitTest) {
    // Nothing loads, so the size stays 0. The inclusive box then shrinks to the single point (100,
    // 100), which still hovers and clicks (id 7).
    CButton button("/nonexistent/button", 2, 100, 100, 7);
    EXPECT_EQ(button.getWidth(), 0);
    input.settleAt(100, 100);
    input.press();
    guiFrame([&] { button.draw(); });
    EXPECT_TRUE(button.isHovered());
    EXPECT_EQ(eventManager->getClickedId(), 7);
    input.settleAt(101, 100);
    guiFrame([&] { button.draw(); });
    EXPECT_FALSE(button.isHovered());

    // A check box with missing pictures still toggles when pressed at its own corner.
    CCheckBox box("/nonexistent/off", 2, "/nonexistent/on", 2, 50, 50, 9);
    input.settleAt(50, 50);
    input.press();
    guiFrame([&] { box.drawAt(0, 0); });
    EXPECT_TRUE(box.isChecked());

    // Built without arguments and never loaded: drawing must not crash.
    CButton bare;
    CCheckBox bareBox;
    CProgressBar bareBar;
    guiFrame([&] {
        bare.draw();
        bare.drawAt(5, 5);
        bareBox.draw();
        bareBar.draw();
        bareBar.drawImage(0, 0);
    });
    // load records the requested frame count (3) even when no file is found.
    bare.load("/nonexistent/button", 3);
    EXPECT_EQ(bare.getSprite()->getFrameCount(), 3u);
    guiFrame([&] { bare.draw(); });
}

TEST_F(GuiControlsTest, CheckBoxTogglesOnEachPressAndShowsItsState) {
    // The off pictures are blue and the on pictures yellow, 32 x 32, at (40, 50). With the (0, 30)
    // offset the box spans 40..72 x 80..112, and (60, 100) and (45, 85) both fall inside.
    CCheckBox box(fixture("off"), 2, fixture("on"), 2, 40, 50, 986);
    box.setTooltip("tip", 1, Color4f(1, 1, 1, 1), 0, 450, 1);
    input.settleAt(60, 100);
    guiFrame([&] { box.drawAt(0, 30); });
    EXPECT_TRUE(box.isHovered());
    EXPECT_TRUE(isColour(readPixel(45, 85), 0, 0, 255));

    input.press();
    guiFrame([&] { box.drawAt(0, 30); });
    EXPECT_EQ(eventManager->getClickedId(), 986);
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(isColour(readPixel(45, 85), 255, 255, 0));
    // Held down: no second toggle.
    guiFrame([&] { box.drawAt(0, 30); });
    EXPECT_TRUE(box.isChecked());
    input.release();
    guiFrame([&] { box.drawAt(0, 30); });
    EXPECT_TRUE(box.isChecked());
    // Checked and not hovered: still the on picture.
    input.mouseX = 300;
    guiFrame([&] { box.drawAt(0, 30); });
    EXPECT_TRUE(isColour(readPixel(45, 85), 255, 255, 0));

    input.settleAt(60, 100);
    input.press();
    guiFrame([&] { box.drawAt(0, 30); });
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(isColour(readPixel(45, 85), 0, 0, 255));
    input.release();
    guiFrame([&] { box.drawAt(0, 30); });

    // A disabled box neither toggles nor reports its id.
    box.setEnabled(false);
    input.press();
    guiFrame([&] { box.drawAt(0, 30); });
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(eventManager->getClickedId(), -1);
}

TEST_F(GuiControlsTest, CheckBoxHitTestIsMeasuredOnTheOffPicture) {
    // The on picture is 64 x 16, the off one 32 x 32.
    CCheckBox box(fixture("off"), 2, fixture("wide"), 1, 100, 100, 5);
    // Checking the box makes it show the wide picture, but getWidth still reports the off
    // picture's 32.
    box.setChecked(true);
    EXPECT_EQ(box.getWidth(), 32);
    // (150, 105) would lie inside the 64 x 16 on picture, yet misses the 32 x 32 box 100..132.
    input.settleAt(150, 105);
    guiFrame([&] { box.draw(); });
    EXPECT_FALSE(box.isHovered());
    input.settleAt(132, 132);
    guiFrame([&] { box.draw(); });
    EXPECT_TRUE(box.isHovered());
    // Moving the box moves both pictures.
    box.setPosition(200, 200);
    EXPECT_EQ(box.getX(), 200);
    input.mouseX = 10;
    guiFrame([&] { box.draw(); });
    // (260, 205) is covered only by the wide on picture (200..264 x 200..216) after the move, so
    // magenta there shows that it moved too.
    EXPECT_TRUE(isColour(readPixel(260, 205), 255, 0, 255));
}

TEST_F(GuiControlsTest, ProgressBarAddClampsAtTheMaximum) {
    // The maximum is 15.
    CProgressBar bar(fixture("bar.png"), 0, 0, 15);
    bar.add(10);
    EXPECT_EQ(bar.getValue(), 10u);
    bar.add(10);
    EXPECT_EQ(bar.getValue(), 15u);
    bar.setValue(5);
    // Adding UINT_MAX to 5 ends at the maximum rather than wrapping round to 4.
    bar.add(UINT_MAX);
    EXPECT_EQ(bar.getValue(), 15u);
    // setValue does not clamp, so a value above the maximum is stored as given.
    bar.setValue(20);
    EXPECT_EQ(bar.getValue(), 20u);
}

TEST_F(GuiControlsTest, ProgressBarShowsTheLeftPartInProportion) {
    // The bar picture is 200 x 24 at (100, 200) with maximum 50.
    CProgressBar bar(fixture("bar.png"), 100, 200, 50);
    auto whiteAt = [](int x) { return isColour(readPixel(x, 210), 255, 255, 255); };
    // 30 / 50 = 0.6 of 200 px gives 120 px, so x 100..219 is drawn. 218 is white and 222 is not,
    // and rows 200..223 cover the picture's height.
    bar.setValue(30);
    guiFrame([&] { bar.draw(); });
    EXPECT_FLOAT_EQ(bar.getClipRect().right, 0.6f);
    EXPECT_TRUE(whiteAt(100));
    EXPECT_TRUE(whiteAt(218));
    EXPECT_FALSE(whiteAt(222));
    EXPECT_FALSE(whiteAt(99));
    EXPECT_TRUE(isColour(readPixel(150, 223), 255, 255, 255));
    EXPECT_FALSE(isColour(readPixel(150, 225), 255, 255, 255));

    // Past the maximum: full, never wider than the picture.
    bar.setValue(80);
    guiFrame([&] { bar.draw(); });
    EXPECT_TRUE(whiteAt(298));
    EXPECT_FALSE(whiteAt(302));

    bar.setValue(0);
    guiFrame([&] { bar.draw(); });
    EXPECT_FALSE(whiteAt(100));

    // No scale: nothing to show, and no division by zero.
    CProgressBar empty(fixture("bar.png"), 100, 200, 0);
    empty.setValue(3);
    guiFrame([&] { empty.draw(); });
    EXPECT_FALSE(whiteAt(100));

    // drawImage draws the whole picture at (10, 300), covering 10..209 x 300..323, even though the
    // bar's value is 0.
    guiFrame([&] { bar.drawImage(10, 300); });
    EXPECT_TRUE(isColour(readPixel(11, 301), 255, 255, 255));
    EXPECT_TRUE(isColour(readPixel(208, 322), 255, 255, 255));
}

TEST_F(GuiControlsTest, StaticTextPrintsAtWholePixels) {
    // glReadPixels counts rows from the bottom. Reading 40 rows from kGlTestHeight - 60 takes the
    // block 20..59 from the top, which holds the text printed at y 30.
    auto snapshot = [] {
        std::vector<unsigned char> pixels(100 * 40 * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, kGlTestHeight - 60, 100, 40, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    const float grey = 128.0f / 255.0f;
    CStaticText text;
    text.setText("#|#");
    guiFrame([&] { text.draw(10, 30); }, grey);
    const auto whole = snapshot();
    // Fractional positions are cut to whole pixels, so (10.9, 30.9) prints exactly like (10, 30).
    guiFrame([&] { text.draw(10.9f, 30.9f); }, grey);
    EXPECT_EQ(snapshot(), whole);
    // drawAt adds the window corner to the text's own position (0, 0).
    guiFrame([&] { text.drawAt(10.5f, 30.2f); }, grey);
    EXPECT_EQ(snapshot(), whole);
    // Three whole pixels to the right must change the snapshot, which shows it does capture the
    // text.
    guiFrame([&] { text.draw(13, 30); }, grey);
    EXPECT_NE(snapshot(), whole);
}

}
