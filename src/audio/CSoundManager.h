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
    int getSoundCount() const { return static_cast<int>(sounds.size()); }
    int getMusicCount() const { return static_cast<int>(musics.size()); }

    // A muted engine never opens a sound card: managers created while it is
    // set play into SDL's silent dummy output, so sounds still load and play.
    static void setMuted(bool on);

private:
    std::vector<CSound*> sounds;
    std::vector<CMusic*> musics;
    int soundVolume = 0;
    int musicVolume = 0;
    bool audioOpen = false;
};

#endif
