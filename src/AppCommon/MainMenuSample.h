#ifndef MARTEN_MAINMENUSAMPLE_H
#define MARTEN_MAINMENUSAMPLE_H

#include <memory>

class CButton;
class CProgressBar;
class CWindow;
class CWindowManager;

// The main-menu sample GUI: a movable window with four menu buttons and two
// check boxes, a progress bar that follows the window, a stand-alone button
// below it, and status lines for the digit keys 2 and 3 and the mouse buttons.
//
// Start (id 1) and the stand-alone button (id 5) show or hide the window.
// The owner calls initMainMenu once after the window is open, then
// handleMainMenu every frame after the engine's update.
class MainMenuSample {
public:
    // Control ids, as CEventManager::getClickedId reports the clicks: the
    // four menu buttons, the stand-alone button, the two check boxes and the
    // window.
    //@{
    static constexpr int START_ID = 1;
    static constexpr int OPTIONS_ID = 2;
    static constexpr int CREDITS_ID = 3;
    static constexpr int QUIT_ID = 4;
    static constexpr int MENU_TOGGLE_ID = 5;
    static constexpr int CHECK_BOX_1_ID = 986;
    static constexpr int CHECK_BOX_2_ID = 987;
    static constexpr int WINDOW_ID = 100;
    //@}

    // The window is registered with `manager`, or with the engine's window
    // manager when null. The manager keeps a reference to this object's
    // window field: this object must outlive the manager's use of it.
    explicit MainMenuSample(CWindowManager* manager = nullptr);
    ~MainMenuSample();
    MainMenuSample(const MainMenuSample&) = delete;
    MainMenuSample& operator=(const MainMenuSample&) = delete;

    // Sets the caption, loads the demo font and builds the window, its
    // controls, the progress bar and the stand-alone button. Needs the window
    // (after Engine::setVideoMode).
    void initMainMenu();
    // One frame in 2D: the stand-alone button, the show/hide clicks, the
    // progress bar under the window and the status lines; nothing before
    // initMainMenu.
    void handleMainMenu();

    // The parts initMainMenu made (owned here); null before it.
    //@{
    CWindow* getWindow() const { return mainWindow.get(); }
    CButton* getMenuButton() const { return menuButton.get(); }
    CProgressBar* getProgressBar() const { return progressBar.get(); }
    //@}
    // The font manager's number of the demo font (1 before initMainMenu).
    unsigned int getDemoFont() const { return demoFont; }

private:
    CWindowManager* manager;
    std::unique_ptr<CWindow> mainWindow;
    std::unique_ptr<CButton> menuButton;
    std::unique_ptr<CProgressBar> progressBar;
    unsigned int demoFont = 1;
};

#endif
