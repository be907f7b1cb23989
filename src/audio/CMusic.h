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

    // Does nothing and returns true; load does the work.
    bool init(const std::string& fileName);
    // Loads a music file the mixer reads (OGG, WAV, MOD, MIDI...; a relative
    // name under the resource root), replacing the track held. On failure
    // prints "Failed to load music: NAME (why)", keeps the old track and
    // returns false. The track is not added to the sound manager: call
    // CSoundManager::addMusic for that.
    bool load(const std::string& fileName);
    // Releases the track; play then does nothing. The destructor calls it.
    void free();
    // Starts the track on the music channel, replacing any music playing:
    // `loops` times through (0 and 1 both play it once), -1 for ever.
    // Nothing happens without a track or an open audio device.
    void play(int loops);

private:
    Mix_Music* music = nullptr;
    std::string fileName;
};

#endif
