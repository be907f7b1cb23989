/*
 * Tests CSoundManager together with CSound and CMusic on SDL_mixer, using wav files the build
 * generates. The fixture creates a manager and publishes it in the global soundManager.
 * CSound::load registers itself there, while a CMusic is only registered through addMusic.
 * Playback is checked by asking the mixer directly which channels are busy and whether music
 * plays. TearDown clears the global before destroying the manager and resets the process-wide mute
 * flag.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "audio/CMusic.h"
#include "audio/CSound.h"
#include "audio/CSoundManager.h"
#include "core/EngineGlobals.h"

namespace fs = std::filesystem;

namespace {

const std::string kClick = std::string(MARTEN_SOURCE_DIR) + "/Data/Sound/click.wav";
const std::string kTheme = std::string(MARTEN_SOURCE_DIR) + "/Data/Music/theme.wav";

// Reads the whole file as bytes; the vector is empty if the file cannot be opened.
std::vector<char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The samples the mixer is playing, one entry per busy channel.
std::vector<Mix_Chunk*> playingChunks() {
    std::vector<Mix_Chunk*> chunks;
    // Passing -1 to Mix_AllocateChannels only reports the channel count without changing it.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel)) chunks.push_back(Mix_GetChunk(channel));
    return chunks;
}

// A manager as the engine creates it, published where sounds register.
class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override {
        manager = std::make_unique<CSoundManager>();
        ASSERT_TRUE(manager->isAudioOpen()) << "no audio output: ctest runs this with SDL_AUDIODRIVER=dummy";
        // Sounds loaded from now on register with this manager.
        soundManager = manager.get();
    }
    void TearDown() override {
        // The global is cleared before the manager it points to is destroyed.
        soundManager = nullptr;
        manager.reset();
        // setMuted is static, so it is reset here to keep one test's setting out of the next.
        CSoundManager::setMuted(false);
    }
    static void requireGenerated(const std::string& path) {
        // A fatal assertion in a helper only leaves the helper. The caller carries on unless its
        // own later assertions stop it.
        ASSERT_TRUE(fs::exists(path)) << path << " is missing: the build's asset generator writes it";
    }

    std::unique_ptr<CSoundManager> manager;
};

TEST_F(SoundManagerTest, VolumesAreClampedAndReadBackAsSet) {
    EXPECT_EQ(manager->getSoundVolume(), 0);
    EXPECT_EQ(manager->getMusicVolume(), 0);
    const struct {
        int set, expected;
    } cases[] = {{200, 128}, {-5, 0}, {64, 64}, {128, 128}, {0, 0}};
    for (const auto& c : cases) {
        manager->setSoundVolume(c.set);
        EXPECT_EQ(manager->getSoundVolume(), c.expected) << c.set;
        EXPECT_EQ(Mix_Volume(0, -1), c.expected) << c.set;
        manager->setMusicVolume(c.set);
        EXPECT_EQ(manager->getMusicVolume(), c.expected) << c.set;
        EXPECT_EQ(Mix_VolumeMusic(-1), c.expected) << c.set;
    }
}

TEST_F(SoundManagerTest, PlayRequestsAtOrBeyondTheCountDoNothing) {
    // With nothing registered, index 0 is already past the end and nothing starts.
    manager->playSound(0, 0);
    manager->playMusic(0, 0);
    manager->stopMusic();
    EXPECT_TRUE(playingChunks().empty());
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    requireGenerated(kClick);
    requireGenerated(kTheme);
    CSound sound;
    ASSERT_TRUE(sound.load(kClick));
    CMusic music;
    ASSERT_TRUE(music.load(kTheme));
    manager->addMusic(&music);
    // There is now one sound and one track, so 1, 2 and the largest unsigned value are all at or
    // past the count.
    for (unsigned int index : {1u, 2u, 0xFFFFFFFFu}) {
        manager->playSound(index, 0);
        manager->playMusic(index, 0);
    }
    EXPECT_TRUE(playingChunks().empty());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundManagerTest, GeneratedSoundPlaysOnAFreeChannelAndLoadingTwiceRegistersTwice) {
    requireGenerated(kClick);
    CSound sound;
    ASSERT_TRUE(sound.load(kClick));
    EXPECT_EQ(manager->getSoundCount(), 1);
    EXPECT_TRUE(playingChunks().empty());
    manager->playSound(0, 0);
    std::vector<Mix_Chunk*> playing = playingChunks();
    ASSERT_EQ(playing.size(), 1u);
    // Converted to the device's 22050 Hz 16-bit stereo: 4 bytes for each of the file's mono samples.
    const std::vector<char> file = readFile(kClick);
    // The expected length drops the file's first 44 bytes, halves the rest and multiplies by 4.
    // For example, 1000 bytes after them give 500 samples and 2000 bytes of chunk.
    EXPECT_EQ(playing[0]->alen, (file.size() - 44) / 2 * 4);

    // Loading the same CSound again adds a second registration rather than reusing the first.
    ASSERT_TRUE(sound.load(kClick));
    EXPECT_EQ(manager->getSoundCount(), 2);
    // Loading again replaced the sample (the old one stopped with it): both entries play the new one.
    manager->playSound(1, 0);
    manager->playSound(0, 0);
    playing = playingChunks();
    ASSERT_EQ(playing.size(), 2u);
    // Both channels play the same chunk pointer, the one the second load made.
    EXPECT_EQ(playing[0], playing[1]);
}

TEST_F(SoundManagerTest, ADestroyedSoundOrTrackKeepsItsIndexButPlaysNothing) {
    requireGenerated(kClick);
    requireGenerated(kTheme);
    CSound kept;
    {
        CSound gone;
        ASSERT_TRUE(gone.load(kClick));
        CMusic track;
        ASSERT_TRUE(track.load(kTheme));
        manager->addMusic(&track);
    }
    // kept registers after the destroyed sound, so it takes index 1.
    ASSERT_TRUE(kept.load(kClick));
    EXPECT_EQ(manager->getSoundCount(), 2);
    EXPECT_EQ(manager->getMusicCount(), 1);
    // Index 0 was the destroyed sound (reading it would be a use after free).
    manager->playSound(0, 0);
    manager->playMusic(0, 0);
    EXPECT_TRUE(playingChunks().empty());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    manager->playSound(1, 0);
    EXPECT_EQ(playingChunks().size(), 1u);
}

TEST_F(SoundManagerTest, MusicPlaysUntilStopMusicHaltsIt) {
    requireGenerated(kTheme);
    CMusic music;
    ASSERT_TRUE(music.load(kTheme));
    // Loading a track does not register it; the count stays 0 until addMusic.
    EXPECT_EQ(manager->getMusicCount(), 0);  // a track is added by its owner
    manager->addMusic(&music);
    manager->playMusic(0, -1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    manager->stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Stopping again with nothing playing changes nothing.
    manager->stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundManagerTest, FilesTheMixerCannotDecodeFailWithTheirMessage) {
    requireGenerated(kClick);
    const std::vector<char> wav = readFile(kClick);
    ASSERT_GT(wav.size(), 100u);
    char pattern[] = "/tmp/marten-sound-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const struct {
        const char* name;
        std::vector<char> bytes;
        // data-cut.wav is still a failure for the sound loader, but the music reader accepts it,
        // so only the first three cases try CMusic.
        bool music;  // the music stream reader fails on it too
    } cases[] = {
        {"text.wav", std::vector<char>{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '\n'}, true},
        {"empty.wav", {}, true},
        {"header-cut.wav", std::vector<char>(wav.begin(), wav.begin() + 30), true},
        {"data-cut.wav", std::vector<char>(wav.begin(), wav.begin() + static_cast<long>(wav.size() / 2)), false},
    };
    for (const auto& c : cases) {
        const std::string path = dir + "/" + c.name;
        std::ofstream(path, std::ios::binary).write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        CSound sound;
        testing::internal::CaptureStdout();
        const bool loaded = sound.load(path);
        std::fflush(stdout);
        // The sound message is just the prefix and path, with no reason and no newline.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to load sound: " + path) << c.name;
        EXPECT_FALSE(loaded) << c.name;
        // Playing after a failed load must start nothing; this is checked once the loops end.
        sound.play(0);
        if (!c.music) continue;
        CMusic music;
        testing::internal::CaptureStdout();
        const bool opened = music.load(path);
        std::fflush(stdout);
        // The file and the mixer's reason.
        const std::string printed = testing::internal::GetCapturedStdout();
        // The music message must start with the path and " (", hold a non-empty reason, and end
        // with ")\n".
        EXPECT_EQ(printed.rfind("Failed to load music: " + path + " (", 0), 0u) << printed;
        EXPECT_GT(printed.size(), ("Failed to load music: " + path + " ()\n").size()) << printed;
        EXPECT_EQ(printed.substr(printed.size() - 2), ")\n") << printed;
        EXPECT_FALSE(opened) << c.name;
        music.play(0);
    }
    // A named pipe is refused at once, not waited on; a missing file says so.
    const std::string pipe = dir + "/pipe.wav";
    // Opening a named pipe for reading would block until a writer appears, so both loaders must
    // refuse it without waiting.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const auto& [path, why] : {std::pair<std::string, std::string>{pipe, "not a regular file"},
                                    {dir + "/none.wav", "no such file"}}) {
        CSound sound;
        CMusic music;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(sound.load(path));
        EXPECT_FALSE(music.load(path));
        std::fflush(stdout);
        // One capture holds both messages back to back, since the sound message ends without a
        // newline.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Failed to load sound: " + path + "Failed to load music: " + path + " (" + why + ")\n");
    }
    // None of the failed loads registered a sound, and nothing is left playing.
    EXPECT_EQ(manager->getSoundCount(), 0);
    EXPECT_TRUE(playingChunks().empty());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    fs::remove_all(dir);
}

// SDL picks the driver when its audio subsystem starts: stop it, name a
// driver that does not exist, and build managers as the engine would.
TEST_F(SoundManagerTest, WithoutADeviceLoadsFailQuietlyUnlessMutedWhichNeedsNone) {
    requireGenerated(kClick);
    // The fixture's manager is destroyed first so that no device stays open while the driver is
    // changed.
    manager.reset();
    soundManager = nullptr;
    // The variable's old value, or its absence, is saved so it can be put back at the end.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    for (bool muted : {false, true}) {
        // Quitting the audio subsystem makes SDL choose a driver again at the next start, reading
        // SDL_AUDIODRIVER.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        CSoundManager::setMuted(muted);
        testing::internal::CaptureStdout();
        auto noDevice = std::make_unique<CSoundManager>();
        soundManager = noDevice.get();
        {
            CSound sound;
            const bool loaded = sound.load(kClick);
            soundManager->playSound(0, 0);
            std::fflush(stdout);
            const std::string printed = testing::internal::GetCapturedStdout();
            // The manager must leave the variable as it was set.
            EXPECT_EQ(std::string(std::getenv("SDL_AUDIODRIVER")), "no-such-driver") << muted;
            // Muted, the manager reports open audio even with a driver that does not exist. The
            // load succeeds silently and the sound occupies a mixer channel.
            if (muted) {
                EXPECT_TRUE(noDevice->isAudioOpen());
                EXPECT_EQ(printed, "");
                EXPECT_TRUE(loaded);
                EXPECT_EQ(playingChunks().size(), 1u);
            } else {
                EXPECT_FALSE(noDevice->isAudioOpen());
                // Unmuted, both messages print back to back with no newline and the load fails.
                EXPECT_EQ(printed, "Unable to open audio!Failed to load sound: " + kClick);
                EXPECT_FALSE(loaded);
            }
        }
        // The global is cleared before this manager is destroyed, as in TearDown.
        soundManager = nullptr;
        noDevice.reset();
    }
    // Quitting once more makes the next start read the restored variable.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
