/*
 * Builds short sound effects by arithmetic and saves them as WAV files. Each recipe makes a Buffer
 * of fixed length, adds tones or knocks at chosen times, and calls Finish last to get 16-bit
 * samples. Voices add to what is already there, so they can overlap, and Finish rescales the sum,
 * so gains matter only relative to one another. DefaultWaves pairs each result with a file name;
 * WriteWave gets the file's bytes from RiffBytes and moves them into place by rename.
 */
#include "WaveSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace WaveSynth {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Rate = SampleRate;

// A mixing buffer in floating point, turned into 16-bit samples at the end.
class Buffer {
public:
    explicit Buffer(double seconds) : m_data(static_cast<size_t>(seconds * Rate), 0.0) {}

    // A struck bell-like note: a few inharmonic partials, each dying away faster than the last.
    void Bell(double at, double frequency, double length, double gain) {
        // Each row is a frequency ratio, a gain and a decay multiplier. The highest ratio is 4.2,
        // so the frequency must stay below 2625 Hz to keep that partial under half of the 22050 Hz
        // rate.
        static constexpr double partials[][3] = {
            {1.0, 1.0, 1.0}, {2.0, 0.45, 1.8}, {3.01, 0.22, 2.7}, {4.2, 0.1, 3.5}};
        const size_t start = Index(at);
        const size_t count = Index(length);
        for (size_t i = 0; i < count && start + i < m_data.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            const double attack = std::min(1.0, t / 0.004);
            double v = 0.0;
            for (const auto& p : partials) {
                // With a multiplier of 1.0 the partial has decayed to exp(-4), about 0.018, when
                // length is reached.
                v += p[1] * std::sin(2 * Pi * frequency * p[0] * t) * std::exp(-t * p[2] * 4.0 / length);
            }
            m_data[start + i] += gain * attack * v;
        }
    }

    // A tone that glides from one pitch to another, with a soft start and end.
    void Glide(double at, double from, double to, double length, double gain) {
        const size_t start = Index(at);
        const size_t count = Index(length);
        double phase = 0.0;
        for (size_t i = 0; i < count && start + i < m_data.size(); ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(count);
            // The pitch moves by equal ratios: halfway from 700 to 420 Hz is about 542 Hz, not
            // 560. Both ends must be above zero.
            const double frequency = from * std::pow(to / from, x);
            // Phase is summed step by step because the frequency changes on each sample;
            // multiplying the current frequency by the elapsed time would give the wrong pitch.
            phase += 2 * Pi * frequency / Rate;
            const double envelope = std::sin(Pi * x) * std::exp(-x * 1.5);
            m_data[start + i] += gain * envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase));
        }
    }

    // A short knock of filtered noise over a low thump: a card laid on the table.
    void Tap(double at, double gain, double brightness, uint32_t& seed) {
        const size_t start = Index(at);
        const size_t count = Index(0.06);
        double low = 0.0;
        double previous = 0.0;
        for (size_t i = 0; i < count && start + i < m_data.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            // The caller's seed is updated, so successive taps get different noise, while a fixed
            // starting seed repeats the same sequence on every run.
            seed = seed * 1664525U + 1013904223U;
            // The upper 24 bits become a value from -1 up to just below 1.
            const double white = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
            low += brightness * (white - low);
            const double band = low - previous * 0.6;
            previous = low;
            const double noise = band * std::exp(-t / 0.006);
            const double thump = 0.6 * std::sin(2 * Pi * 170 * t) * std::exp(-t / 0.012);
            m_data[start + i] += gain * (noise + thump) * std::min(1.0, t / 0.0008);
        }
    }

    // Scales the loudest sample to the given peak and fades the ends, so no sound clicks.
    std::vector<int16_t> Finish(double peak) const {
        double loudest = 0.0;
        for (double v : m_data) {
            loudest = std::max(loudest, std::abs(v));
        }
        // A silent buffer gets a scale of 0 rather than a division by zero.
        const double scale = loudest > 0 ? peak / loudest : 0.0;
        // This is 88 samples at this rate, or half of a shorter buffer, so the two ramps never
        // overlap. When it is 0, neither branch below runs and nothing is divided by it.
        const size_t fade = std::min(m_data.size() / 2, static_cast<size_t>(0.004 * Rate));
        std::vector<int16_t> out(m_data.size());
        for (size_t i = 0; i < m_data.size(); ++i) {
            double v = m_data[i] * scale;
            if (i < fade) {
                v *= static_cast<double>(i) / static_cast<double>(fade);
            }
            if (m_data.size() - i <= fade) {
                v *= static_cast<double>(m_data.size() - i - 1) / static_cast<double>(fade);
            }
            out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        }
        return out;
    }

private:
    static size_t Index(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * Rate); }
    std::vector<double> m_data;
};

// Equal temperament: 12 gives 880 Hz and 3 gives about 523 Hz.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::vector<int16_t> Deal() {
    // A riffle: taps that come faster and fade, then a light chime.
    Buffer b(0.62);
    uint32_t seed = 17;
    double at = 0.0;
    for (int i = 0; i < 14; ++i) {
        b.Tap(at, 0.55 + 0.3 * std::sin(i * 0.9), 0.55, seed);
        // The gap shrinks from 28 ms to about 17 ms; the last tap starts near 0.294 s and ends
        // before the chime at 0.36 s.
        at += 0.028 - i * 0.0009;
    }
    b.Bell(0.36, Note(3), 0.26, 0.22);
    b.Bell(0.42, Note(10), 0.2, 0.18);
    return b.Finish(0.7);
}

std::vector<int16_t> Place() {
    Buffer b(0.085);
    uint32_t seed = 5;
    b.Tap(0.0, 1.0, 0.45, seed);
    return b.Finish(0.6);
}

std::vector<int16_t> Auto() {
    Buffer b(0.42);
    const int steps[] = {15, 19, 22};
    for (int i = 0; i < 3; ++i) {
        b.Bell(0.07 * i, Note(steps[i]), 0.28, 0.3);
    }
    return b.Finish(0.5);
}

std::vector<int16_t> Back() {
    Buffer b(0.18);
    b.Glide(0.0, 700, 420, 0.17, 0.5);
    return b.Finish(0.5);
}

std::vector<int16_t> Victory() {
    Buffer b(1.6);
    const int arpeggio[] = {3, 7, 10, 15, 19};
    for (int i = 0; i < 5; ++i) {
        b.Bell(0.11 * i, Note(arpeggio[i]), 0.5, 0.3);
    }
    // The chord enters while the last arpeggio notes still ring and ends at 1.57 s, inside the
    // buffer.
    for (int chord : {3, 7, 10, 15}) {
        b.Bell(0.62, Note(chord), 0.95, 0.22);
    }
    return b.Finish(0.72);
}

// Little-endian fields written into a buffer sized up front.
class Writer {
public:
    // Keeps a reference, so the vector must outlive the writer and already have room for every
    // byte written.
    explicit Writer(std::vector<uint8_t>& out) : m_out(out) {}
    void U16(uint32_t v) {
        m_out[m_at++] = static_cast<uint8_t>(v & 0xff);
        m_out[m_at++] = static_cast<uint8_t>((v >> 8) & 0xff);
    }
    void U32(uint32_t v) {
        U16(v & 0xffff);
        U16(v >> 16);
    }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i) {
            m_out[m_at++] = static_cast<uint8_t>(tag[i]);
        }
    }

private:
    std::vector<uint8_t>& m_out;
    size_t m_at = 0;
};

} // namespace

std::vector<Wave> DefaultWaves() {
    // Undo and redo share one sound.
    return {{"Start.wav", Deal()},
            {"Sel.wav", Place()},
            {"AutoPlay.wav", Auto()},
            {"Undo.wav", Back()},
            {"Win.wav", Victory()}};
}

std::vector<uint8_t> RiffBytes(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // The header takes 44 bytes and each sample two: 100 samples give 244 bytes.
    std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
    Writer w(out);
    w.Tag("RIFF");
    // Counts only what follows this field, so the first 8 bytes are left out: 236 for 100 samples.
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1); // PCM
    w.U16(1); // mono
    w.U32(static_cast<uint32_t>(sampleRate));
    w.U32(static_cast<uint32_t>(sampleRate) * 2); // bytes per second
    w.U16(2);                                     // bytes per frame
    w.U16(16);                                    // bits per sample
    w.Tag("data");
    w.U32(dataBytes);
    for (int16_t sample : samples) {
        w.U16(static_cast<uint16_t>(sample));
    }
    return out;
}

bool WriteWave(const std::string& path, const std::vector<int16_t>& samples) {
    const std::vector<uint8_t> bytes = RiffBytes(samples);
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            return false;
        }
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered data, so the check below also sees late write errors.
        file.close();
        if (!file) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    // Until this succeeds, whatever was at path stays as it was.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace WaveSynth
