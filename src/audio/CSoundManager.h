#ifndef MARTEN_CSOUNDMANAGER_H
#define MARTEN_CSOUNDMANAGER_H

#include <vector>

class CSound;
class CMusic;

// Opens the audio device, lists sounds and music tracks and plays them by index.
class CSoundManager {
public:
    // Opens the audio device (22050 Hz, 16-bit stereo). When it cannot,
    // prints "Unable to open audio!" and the manager stays silent:
    // isAudioOpen is false and playing does nothing. The engine makes one.
    CSoundManager();
    // Closes the audio device.
    ~CSoundManager();
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    // Halts the music playing, if any.
    void stopMusic();
    // Volume of the music channel, 0 (silent) to 128 (full); clamped.
    void setMusicVolume(int volume);
    // Volume of every sound-effect channel, 0 to 128; clamped.
    void setSoundVolume(int volume);
    // The volumes last set (0 before the first set, though the mixer starts
    // at full volume).
    //@{
    int getMusicVolume() const;
    int getSoundVolume() const;
    //@}
    // Appends a sound or music track to the list played by index (the next
    // index is getSoundCount() / getMusicCount() before the call). Not owned:
    // it must outlive the manager's use of it; CSound::load appends itself.
    //@{
    void addSound(CSound* sound);
    void addMusic(CMusic* music);
    //@}
    // Called by a sound or track as it is destroyed: its entries stay (the
    // other indices keep their meaning) but play nothing from then on.
    //@{
    void forgetSound(const CSound* sound);
    void forgetMusic(const CMusic* music);
    //@}
    // Plays the track or sound at `index` with CMusic::play or
    // CSound::play's `loops`; an index out of range does nothing.
    //@{
    void playMusic(unsigned int index, int loops);
    void playSound(unsigned int index, int loops);
    //@}

    // False when the audio device could not be opened.
    bool isAudioOpen() const { return audioOpen; }
    // How many sounds and music tracks are listed.
    //@{
    int getSoundCount() const { return static_cast<int>(sounds.size()); }
    int getMusicCount() const { return static_cast<int>(musics.size()); }
    //@}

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
