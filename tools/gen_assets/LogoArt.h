#ifndef MARTEN_GEN_LOGOART_H
#define MARTEN_GEN_LOGOART_H

#include "Canvas.h"
#include "FontSet.h"

// The engine logo every application shows in the bottom-right corner.
class LogoArt {
public:
    static Canvas logo(const FontSet& fonts);
};

#endif
