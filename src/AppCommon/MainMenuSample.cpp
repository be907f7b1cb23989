/*
 * Builds the sample main-menu GUI once in initMainMenu and drives it every frame in
 * handleMainMenu. initMainMenu creates the window, its buttons and check boxes, a stand-alone
 * toggle button and a progress bar, then registers the window with a manager. Each frame,
 * handleMainMenu draws the toggle button and flips the window's visibility on a Start or toggle
 * click. It keeps the bar under the window and prints status lines, all between push2D and end2D.
 */
#include "AppCommon/MainMenuSample.h"

#include "GUI/CButton.h"
#include "GUI/CCheckBox.h"
#include "GUI/CProgressBar.h"
#include "GUI/CWindow.h"
#include "GUI/CWindowManager.h"
#include "input/CEventManager.h"
#include "render/CFont.h"
#include "render/CFontManager.h"
#include "render/CGraphicsCore.h"

namespace {
// Window placement: 1024 x 600 under an 80-pixel strip for the status lines.
constexpr int kWindowLeft = 0;
constexpr int kWindowTop = 80;
constexpr int kWindowRight = 1024;
// The window is 1024 x 600, from y 80 to 680.
constexpr int kWindowBottom = 680;
// The title bar painted in Data/Main2.png is 30 pixels high.
constexpr unsigned int kTitleBarHeight = 30;
// Tooltips share a status line at the bottom of a 768-pixel screen.
constexpr float kTooltipX = 0;
constexpr float kTooltipY = 750;
// The progress bar, relative to the window's top-left corner.
constexpr float kBarX = 150;
constexpr float kBarY = 500;
// The bar is created with maximum 20 and set to value 10.
constexpr unsigned int kBarMaximum = 20;

void printWith(unsigned int fontNumber, float x, float y, const char* text) {
    // An unloaded font number prints nothing.
    if (CFont* font = fontManager->getFont(fontNumber)) font->print(x, y, 0, 1, 1, 1, text);
}
}

MainMenuSample::MainMenuSample(CWindowManager* manager_) : manager(manager_) {}

MainMenuSample::~MainMenuSample() = default;

void MainMenuSample::initMainMenu() {
    graphicsCore->setCaption("Marten Engine");
    fontManager->loadFont("Data/Font/fontDemo.tga");
    // The new font's number is taken to be the font count after loading. For example, with one
    // font already loaded, demoFont becomes 2.
    demoFont = static_cast<unsigned int>(fontManager->getFontCount());

    const Color4f white(1, 1, 1, 1);
    mainWindow = std::make_unique<CWindow>(kWindowLeft, kWindowTop, kWindowRight, kWindowBottom, "Data/Main2.png",
                                           false, 1.0f, kTitleBarHeight, WINDOW_ID, true);
    mainWindow->setTooltip("Sample window tooltip", 1, white, kTooltipX, kTooltipY, 1);

    struct MenuEntry {
        const char* sprite;
        unsigned int x;
        int id;
        const char* tooltip;
    };
    const MenuEntry entries[] = {
        {"Data/MainMenuSample/Start", 150, START_ID, "Start New Game"},
        {"Data/MainMenuSample/Options", 300, OPTIONS_ID, "Options"},
        {"Data/MainMenuSample/Credits", 450, CREDITS_ID, "Credits"},
        {"Data/MainMenuSample/Quit", 598, QUIT_ID, "Quit"},
    };
    for (const MenuEntry& e : entries) {
        // The tooltip goes to getButtons().back(), so this relies on addButton appending each new
        // button at the end.
        mainWindow->addButton(e.sprite, 2, e.x, 300, e.id);
        mainWindow->getButtons().back()->setTooltip(e.tooltip, 1, white, kTooltipX, kTooltipY, 1);
    }

    mainWindow->addCheckBox("Data/checkOff", 2, "Data/checkIn", 2, 150, 400, CHECK_BOX_1_ID);
    mainWindow->addCheckBox("Data/checkOff", 2, "Data/checkIn", 2, 200, 400, CHECK_BOX_2_ID);
    // Every check box in the window gets the shared tooltip, at the same bottom status line as the
    // buttons.
    for (CCheckBox* box : mainWindow->getCheckBoxes())
        box->setTooltip("CheckBox tooltip", 1, white, kTooltipX, kTooltipY, 1);

    // Outside the window, so that a hidden window can be brought back.
    menuButton = std::make_unique<CButton>("Data/Sprite/GombOn", 5, 10.0f, 690.0f, MENU_TOGGLE_ID);

    // The bar's first position is window-relative, (0 + 150, 80 + 500) = (150, 580);
    // handleMainMenu moves it each frame.
    progressBar = std::make_unique<CProgressBar>("Data/samplepbar.png", kWindowLeft + kBarX, kWindowTop + kBarY,
                                                 kBarMaximum);
    progressBar->setValue(10);

    mainWindow->setVisible(true);
    // With no manager passed to the constructor, the engine's global window manager is used.
    CWindowManager* target = manager ? manager : windowManager;
    target->addWindow(mainWindow);
}

void MainMenuSample::handleMainMenu() {
    // Before initMainMenu there is no window, so the call does nothing.
    if (!mainWindow) return;
    graphicsCore->push2D();

    menuButton->draw();
    // The clicked id is read once per frame; Start and the stand-alone button both toggle the
    // window.
    const int clicked = eventManager->getClickedId();
    if (clicked == START_ID || clicked == MENU_TOGGLE_ID) mainWindow->setVisible(!mainWindow->isVisible());

    if (mainWindow->isVisible()) {
        // The bar is placed from the window's current corner, so it follows a dragged window. For
        // example, a window at (100, 50) puts the bar at (250, 550).
        progressBar->setPosition(mainWindow->getLeft() + kBarX, mainWindow->getTop() + kBarY);
        progressBar->draw();
    }

    if (eventManager->isKeyDown(KEY_2)) printWith(demoFont, 10, 30, "Key 2 pressed");
    if (eventManager->isKeyDown(KEY_3)) printWith(demoFont, 250, 30, "Key 3 pressed");
    if (eventManager->isLeftButtonDown()) printWith(1, 10, 55, "Left Mouse Button pressed");
    if (eventManager->isRightButtonDown()) printWith(1, 350, 55, "Right Mouse Button pressed");

    // This closes the 2D state opened by push2D above.
    graphicsCore->end2D();
}
