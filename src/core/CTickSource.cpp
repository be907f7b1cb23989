/*
 * A millisecond clock that follows either SDL's wall clock or a fixed clock moved only by
 * advanceFrame. The frame counter counts in both modes.
 */
#include "core/CTickSource.h"

#include <SDL/SDL.h>

namespace {
uint32_t fixedStep = 0;
uint32_t fixedTicks = 0;
uint64_t frames = 0;
}

uint32_t CTickSource::getTicks() { return fixedStep ? fixedTicks : SDL_GetTicks(); }

// The fixed tick count is not reset here. Switching back to a fixed step resumes from its earlier
// value.
void CTickSource::setFixedStep(uint32_t milliseconds) { fixedStep = milliseconds; }

uint32_t CTickSource::getFixedStep() { return fixedStep; }

bool CTickSource::isFixed() { return fixedStep != 0; }

void CTickSource::advanceFrame() {
    ++frames;
    if (fixedStep) fixedTicks += fixedStep;
}

uint64_t CTickSource::getFrame() { return frames; }

void CTickSource::setTicks(uint32_t ticks) { fixedTicks = ticks; }
