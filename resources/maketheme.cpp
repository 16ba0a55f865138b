// Writes the program's theme song: a short original tune, 16-bit PCM mono at 22,050 Hz.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Beat = 0.5; // seconds: 120 beats a minute
constexpr double Pi = 3.14159265358979323846;

struct Note {
    int midi; // 0 for a rest
    double beats;
};

// Melody over a walking bass: 18 beats, about nine seconds.
constexpr Note Melody[] = {{64, 1}, {67, 1}, {72, 2}, {71, 1}, {69, 1}, {67, 2}, {65, 1},
                           {69, 1}, {72, 1}, {77, 1}, {76, 2}, {74, 1}, {71, 1}, {72, 2}};
// Nine notes of two beats last the same 18 beats as the melody. The buffer length in main counts
// on that number, so a longer tune needs a change there too.
constexpr Note Bass[] = {{48, 2}, {52, 2}, {43, 2}, {47, 2}, {41, 2},
                         {45, 2}, {48, 2}, {43, 2}, {36, 2}};

// Equal temperament around note 69 at 440 Hz: twelve semitones double the pitch, so note 81 gives
// 880 Hz.
double frequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A plucked tone: a few harmonics under a fast attack and an exponential decay.
void addVoice(std::vector<double>& out, const Note* notes, size_t count, double level, double decay)
{
    double start = 0;
    for (size_t n = 0; n < count; ++n) {
        const Note& note = notes[n];
        const double length = note.beats * Beat;
        if (note.midi > 0) {
            const double f = frequency(note.midi);
            const size_t first = size_t(start * Rate);
            const size_t samples = size_t(length * Rate);
            // The second condition stops a note that would run past the end of the buffer.
            for (size_t i = 0; i < samples && first + i < out.size(); ++i) {
                const double t = double(i) / Rate;
                // Short ramps, 10 ms up and 30 ms down, avoid the click of a wave that starts or
                // stops abruptly.
                const double attack = std::min(1.0, t / 0.01);
                const double release = std::min(1.0, (length - t) / 0.03);
                const double envelope = attack * release * std::exp(-t * decay);
                const double tone = std::sin(2 * Pi * f * t) + 0.4 * std::sin(4 * Pi * f * t) +
                                    0.15 * std::sin(6 * Pi * f * t);
                // Added, not assigned, so that the bass sounds together with the melody.
                out[first + i] += level * envelope * tone;
            }
        }
        // Also done for a rest, which delays the next note without making a sound.
        start += length;
    }
}

// Low byte first, as a WAV file needs, whatever the byte order of the machine.
void put16(std::FILE* f, std::uint16_t v)
{
    std::fputc(v & 0xFF, f);
    std::fputc(v >> 8, f);
}

void put32(std::FILE* f, std::uint32_t v)
{
    put16(f, std::uint16_t(v & 0xFFFF));
    put16(f, std::uint16_t(v >> 16));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.wav\n", argv[0]);
        return 2;
    }
    // Nine seconds of music and half a second of silence: 9.5 * 22050 = 209475 samples.
    const double seconds = 18 * Beat + 0.5;
    std::vector<double> mix(size_t(seconds * Rate), 0.0);
    addVoice(mix, Melody, std::size(Melody), 0.45, 2.5);
    addVoice(mix, Bass, std::size(Bass), 0.3, 1.5);

    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const std::uint32_t dataBytes = std::uint32_t(mix.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, Rate);
    put32(f, Rate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (double s : mix) {
        const double clipped = std::fmax(-1.0, std::fmin(1.0, s));
        // Two voices can add up to more than 1, hence the clipping. A negative sample keeps its
        // two's complement bits: -1.0 becomes -32000, written as 0x8300.
        put16(f, std::uint16_t(std::int16_t(std::lround(clipped * 32000))));
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
