#ifndef MARTEN_CSOUNDMANAGER_H
#define MARTEN_CSOUNDMANAGER_H

#include <vector>

class CSound;
class CMusic;

// Opens the audio device, lists sounds and music tracks and plays them by index.
class CSoundManager {
public:
    CSoundManager();
    ~CSoundManager();
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    void stopMusic();
    void setMusicVolume(int volume);
    void setSoundVolume(int volume);
    int getMusicVolume() const;
    int getSoundVolume() const;
    void addSound(CSound* sound);
    void addMusic(CMusic* music);
    void playMusic(unsigned int index, int loops);
    void playSound(unsigned int index, int loops);

    bool isAudioOpen() const { return audioOpen; }

private:
    std::vector<CSound*> sounds;
    std::vector<CMusic*> musics;
    int soundVolume = 0;
    int musicVolume = 0;
    bool audioOpen = false;
};

#endif
