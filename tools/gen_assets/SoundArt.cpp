#include "SoundArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr double kTwoPi = 6.283185307179586;

double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::int16_t toSample(double v) {
    const double clamped = v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

// Adds one plucked note from `start` for `length` seconds: a short attack, an
// exponential decay and a release that reaches zero exactly at the end.
void addNote(std::vector<double>& mix, double start, double length, int note, double level, double decay) {
    const double hz = midiToHz(note);
    const long first = std::lround(start * SoundArt::kRate);
    const long count = std::lround(length * SoundArt::kRate);
    const double attack = 0.01, release = 0.05;
    for (long i = 0; i < count && first + i < static_cast<long>(mix.size()); ++i) {
        const double t = static_cast<double>(i) / SoundArt::kRate;
        double envelope = std::exp(-t / decay);
        if (t < attack) envelope *= t / attack;
        const double left = static_cast<double>(count - i) / SoundArt::kRate;
        if (left < release) envelope *= left / release;
        const double phase = kTwoPi * hz * t;
        const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
        mix[static_cast<std::size_t>(first + i)] += level * envelope * tone;
    }
}

// Checks a generated file: the format the engine asks the mixer for, its
// length, a level that is heard but not clipped, and a silent end.
std::string checkSound(const std::vector<std::uint8_t>& bytes, double minSeconds, double maxSeconds, bool silentStart) {
    WavCodec::Sound sound;
    std::string error;
    if (!WavCodec::decode(bytes, sound, error)) return error;
    if (sound.rate != SoundArt::kRate) return "not 22050 Hz";
    const double seconds = static_cast<double>(sound.samples.size()) / sound.rate;
    if (seconds < minSeconds || seconds > maxSeconds) return "length " + std::to_string(seconds) + " s out of range";
    int peak = 0;
    for (std::int16_t s : sound.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (peak < 32767 / 4 || peak > 32767 * 95 / 100) return "peak level " + std::to_string(peak) + " out of range";
    const int quiet = 32767 / 100;
    if (std::abs(sound.samples.back()) > quiet) return "does not end in silence";
    if (silentStart && std::abs(sound.samples.front()) > quiet) return "does not start in silence";
    return "";
}

}  // namespace

WavCodec::Sound SoundArt::click() {
    const double length = 0.15;
    WavCodec::Sound sound;
    sound.rate = kRate;
    const long count = std::lround(length * kRate);
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch slides from 1800 Hz down to 700 Hz: a blip, not a beep.
        const double hz = 700.0 + 1100.0 * std::exp(-t / 0.03);
        double envelope = 0.7 * std::exp(-t / 0.04);
        if (t < 0.002) envelope *= t / 0.002;
        const double left = length - t;
        if (left < 0.01) envelope *= left / 0.01;
        sound.samples.push_back(toSample(envelope * std::sin(phase)));
        phase += kTwoPi * hz / kRate;
    }
    return sound;
}

WavCodec::Sound SoundArt::theme() {
    const double beat = 0.5;
    // A minor pentatonic over A minor, F, C and G: sixteen notes, two seconds a chord.
    const int melody[16] = {69, 72, 76, 74, 72, 69, 72, 74, 76, 79, 76, 74, 72, 74, 71, 69};
    const int bass[4] = {45, 41, 48, 43};
    std::vector<double> mix(static_cast<std::size_t>(std::lround(16 * beat * kRate)), 0.0);
    for (int i = 0; i < 16; ++i) addNote(mix, i * beat, beat, melody[i], 0.3, 0.25);
    for (int i = 0; i < 4; ++i) addNote(mix, i * 4 * beat, 4 * beat, bass[i], 0.25, 0.8);
    WavCodec::Sound sound;
    sound.rate = kRate;
    sound.samples.reserve(mix.size());
    for (double v : mix) sound.samples.push_back(toSample(v));
    return sound;
}

std::vector<DataFile> SoundArt::files() {
    return {
        {"Sound/click.wav", [] { return WavCodec::encode(click()); },
         [](const std::vector<std::uint8_t>& b) { return checkSound(b, 0.1, 0.2, false); }},
        {"Music/theme.wav", [] { return WavCodec::encode(theme()); },
         [](const std::vector<std::uint8_t>& b) { return checkSound(b, 7.9, 8.1, true); }},
    };
}
