#ifndef MARTEN_DEMOSETUP_H
#define MARTEN_DEMOSETUP_H

#include <memory>
#include <string>

class CTexture;
class CParallaxScroll;
class CGameObject2D;
class CLight;

// The set-up and frame pieces every 2D demo shares.
namespace DemoSetup {
// Depth, stencil, filtering, the 1024 x 768 2D window, shadows, cursors and
// the frame-rate display.
void common();
// The logo with its bottom-right corner 5 pixels inside the window's.
std::unique_ptr<CTexture> loadLogo();
// Draws the logo in 2D state and shows the frame.
void finishFrame(CTexture& logo);
// The two sample sprite objects of the scrolling demos, added to the 2D
// object manager.
void addSampleObjects(std::unique_ptr<CGameObject2D>& objectA, std::unique_ptr<CGameObject2D>& objectB);
// The three help lines of the scrolling demos.
void printScrollTexts(const std::string& title);
// True when the pass took an event and it was Escape or the quit request.
bool quitRequested();
// The input handling of the scrolling-level demos after a frame: arrows
// scroll (UP/DOWN also move `mover`), Q toggles wireframe, the mouse at an
// edge scrolls. True when the demo must quit.
bool levelInput(CParallaxScroll& scroller, CGameObject2D& mover);
// The 3D scenes' light on the arrow keys: 15 units per pass while held, so
// its speed follows the frame rate.
void moveLightWithArrows(CLight& light);
}

#endif
