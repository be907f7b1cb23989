#ifndef MARTEN_CWINDOWMANAGER_H
#define MARTEN_CWINDOWMANAGER_H

#include <memory>
#include <vector>

class CWindow;

// Keeps the GUI windows and draws the visible ones every frame, in the order
// they were added (later ones on top).
//
// It remembers the owner's variable, not the window: every use reads the
// variable anew, so an owner that puts another window in it replaces the one
// drawn, and an empty variable is skipped. The variable must outlive the
// manager's use of it (in practice it is a field of the application).
class CWindowManager {
public:
    // No windows. The engine makes one (the global windowManager).
    CWindowManager();
    virtual ~CWindowManager();

    // Draws every visible window in the order added; Engine::update calls it
    // each frame.
    virtual void drawWindows();
    // Registers the variable holding a window (see the class comment).
    virtual void addWindow(CWindow*& window);
    // Makes every window inactive (they stay visible).
    virtual void deactivateAll();
    // Makes the windows with this id active, which also shows them.
    virtual void activateWindow(int id);

    // For owners that keep their window in a unique_ptr.
    void addWindow(std::unique_ptr<CWindow>& window);
    // How many variables are registered.
    unsigned int getWindowCount() const { return static_cast<unsigned int>(windows.size()); }
    // The window now in the index-th registered variable, or null.
    CWindow* getWindow(unsigned int index) const;

private:
    struct WindowSlot {
        CWindow** raw = nullptr;
        std::unique_ptr<CWindow>* owned = nullptr;
        CWindow* get() const { return raw ? *raw : (owned ? owned->get() : nullptr); }
    };

    std::vector<WindowSlot> windows;
};

#endif
