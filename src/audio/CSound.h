#ifndef MARTEN_CSOUND_H
#define MARTEN_CSOUND_H

#include <string>

#include <SDL/SDL_mixer.h>

// One sound effect, decoded by the mixer and played on any free channel.
class CSound {
public:
    CSound() = default;
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Does nothing and returns true; load does the work.
    bool init(const std::string& fileName);
    // Decodes a WAV (or other format the mixer reads) from a regular file (a
    // relative name under the resource root), replacing the sample held, and
    // appends this sound to the engine's CSoundManager (each successful load
    // appends it again), so the sound must outlive the manager's use of it. On failure prints "Failed to load
    // sound: NAME", keeps the old sample and returns false.
    bool load(const std::string& fileName);
    // Does nothing: the sample is released by the destructor.
    void free();
    // Plays the sample on the first free channel, `loops` extra times after
    // the first (0: once), -1 for ever. Prints "Failed to play sound: NAME"
    // when no channel is free; does nothing when nothing is loaded.
    void play(int loops);

private:
    Mix_Chunk* chunk = nullptr;
    std::string fileName;
};

#endif
