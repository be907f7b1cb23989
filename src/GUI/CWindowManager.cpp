/*
 * Keeps slots that point at the owners' window variables, raw or unique_ptr, and reads through
 * them on every call. An empty variable is skipped, and a window swapped into a variable is the
 * one used from then on.
 */
#include "GUI/CWindowManager.h"

#include "GUI/CWindow.h"
#include "render/CGraphicsCore.h"

CWindowManager::CWindowManager() = default;
CWindowManager::~CWindowManager() = default;

void CWindowManager::drawWindows() {
    // This is gathered over all windows and applied once after the loop, because each movable
    // window's isMouseOverTitleBar turns the move cursor off whenever the pointer is outside its
    // own bar.
    bool overTitleBar = false;
    for (const WindowSlot& slot : windows) {
        CWindow* window = slot.get();
        if (!window || !window->isVisible()) continue;
        window->draw();
        if (window->isVisible() && window->isMovable() && window->wasTitleBarHovered()) overTitleBar = true;
    }
    // Each movable window sets the cursor for its own title bar; a later
    // window must not take the move cursor away from an earlier one.
    if (overTitleBar && graphicsCore) graphicsCore->useMoveCursor(true);
}

void CWindowManager::addWindow(CWindow*& window) {
    WindowSlot slot;
    slot.raw = &window;
    windows.push_back(slot);
}

void CWindowManager::addWindow(std::unique_ptr<CWindow>& window) {
    WindowSlot slot;
    slot.owned = &window;
    windows.push_back(slot);
}

void CWindowManager::deactivateAll() {
    for (const WindowSlot& slot : windows)
        if (CWindow* window = slot.get()) window->setActive(false);
}

void CWindowManager::activateWindow(int id) {
    for (const WindowSlot& slot : windows) {
        CWindow* window = slot.get();
        if (window && window->getId() == id) window->setActive(true);
    }
}

CWindow* CWindowManager::getWindow(unsigned int index) const {
    // An index past the end gives null, the same as a registered variable that is empty.
    return index < windows.size() ? windows[index].get() : nullptr;
}
