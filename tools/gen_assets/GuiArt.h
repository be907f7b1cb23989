#ifndef MARTEN_GEN_GUIART_H
#define MARTEN_GEN_GUIART_H

#include <string>
#include <vector>

#include "Canvas.h"
#include "FontSet.h"

// Pictures of the GUI: buttons, check boxes, progress bar, window backgrounds.
// Buttons are sprite animations that play once while the pointer is over
// them, so their last frame is the full hover look.
class GuiArt {
public:
    static constexpr int kButtonWidth = 150;
    static constexpr int kButtonHeight = 60;
    static constexpr int kCheckSize = 32;

    // Frame 1 at rest, frame 2 hovered.
    static std::vector<Canvas> menuButton(const FontSet& fonts, const std::string& label);
    // Five frames brightening from rest to hovered.
    static std::vector<Canvas> glowButton(const FontSet& fonts, const std::string& label, int frames);
    // Frame 1 at rest, frame 2 hovered.
    static std::vector<Canvas> checkBox(bool checked);
    // The full bar; the engine shows its left part in proportion to the value.
    static Canvas progressBar();
    // 1024 x 600 main menu window with a title bar.
    static Canvas mainWindow(const FontSet& fonts);
    // 380 x 140 information console; the engine prints the frame rate at
    // (1, 5) and the vertex count at (1, 80) over it.
    static Canvas infoConsole(const FontSet& fonts);

private:
    static Canvas button(const FontSet& fonts, const std::string& label, float hover);
};

#endif
