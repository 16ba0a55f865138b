#pragma once

#include <functional>

namespace platform {

// The runtime's random numbers: Randomize seeds the generator from the clock, Rnd gives the next
// number, uniform in [0, 1).
void Randomize();
double Rnd();

// Tests put a source of their own in place of the generator; an empty one puts it back.
void SetRndSource(std::function<double()> source);

} // namespace platform
