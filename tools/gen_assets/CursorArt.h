#ifndef MARTEN_GEN_CURSORART_H
#define MARTEN_GEN_CURSORART_H

#include "Canvas.h"

// Mouse cursors. The engine draws a cursor with the picture's top-left
// corner at the pointer, so the arrow's tip sits in that corner.
class CursorArt {
public:
    static Canvas arrow();
    // Four-way cross shown while a window is dragged by its title bar.
    static Canvas move();
};

#endif
