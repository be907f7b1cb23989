#ifndef MARTEN_CWINDOWMANAGER_H
#define MARTEN_CWINDOWMANAGER_H

// Keeps the GUI windows and draws the visible ones every frame.
class CWindowManager {
public:
    CWindowManager();

    void drawWindows();
};

#endif
