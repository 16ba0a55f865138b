/*
 * Draws random numbers from one shared Mersenne Twister, seeded by Randomize, unless a replacement
 * function is set, which Rnd then calls instead.
 */
#include "random.h"

#include <chrono>
#include <random>

namespace platform {

namespace {

std::mt19937& generator()
{
    // Starts from the default seed, so the sequence repeats on every run until Randomize is
    // called.
    static std::mt19937 g;
    return g;
}

std::function<double()>& source()
{
    static std::function<double()> s;
    return s;
}

} // namespace

void Randomize()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    generator().seed(std::mt19937::result_type(ticks));
}

double Rnd()
{
    if (source())
        return source()();
    // 32 random bits over 2 to the 32nd: never 1.
    return double(generator()()) / 4294967296.0;
}

void SetRndSource(std::function<double()> replacement)
{
    source() = std::move(replacement);
}

} // namespace platform
