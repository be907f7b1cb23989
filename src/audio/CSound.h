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

    bool init(const std::string& fileName);
    bool load(const std::string& fileName);
    void free();
    void play(int loops);

private:
    Mix_Chunk* chunk = nullptr;
    std::string fileName;
};

#endif
