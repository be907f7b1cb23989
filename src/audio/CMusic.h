#ifndef MARTEN_CMUSIC_H
#define MARTEN_CMUSIC_H

#include <string>

#include <SDL/SDL_mixer.h>

// One music track, streamed by the mixer on its music channel.
class CMusic {
public:
    CMusic() = default;
    ~CMusic();
    CMusic(const CMusic&) = delete;
    CMusic& operator=(const CMusic&) = delete;

    bool init(const std::string& fileName);
    bool load(const std::string& fileName);
    void free();
    void play(int loops);

private:
    Mix_Music* music = nullptr;
    std::string fileName;
};

#endif
