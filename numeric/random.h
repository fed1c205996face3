// The 24-bit linear congruential generator that supplies every position and colour, and its
// reseeding from a double's encoding.
#ifndef NUMERIC_RANDOM_H_
#define NUMERIC_RANDOM_H_

#include <cstdint>

namespace numeric {

inline constexpr std::uint32_t kRandomStart = 0x050000;

struct RandomState {
  std::uint32_t value = kRandomStart;  // 24 significant bits; the top byte stays 0
};

inline constexpr std::uint32_t kRandomMultiplier = 0xFD43FD;
inline constexpr std::uint32_t kRandomIncrement = 0xC39EC3;
inline constexpr std::uint32_t kRandomMask = 0xFFFFFF;

// Advances the state one step and returns it divided by 2^24: a multiple of 2^-24 in [0, 1).
inline float next_random(RandomState& state) {
  // the low 24 bits of the 32-bit wrap
  state.value = (state.value * kRandomMultiplier + kRandomIncrement) & kRandomMask;
  return static_cast<float>(state.value) / 16777216.0F;  // exact: 24 bits fit a Single
}
// Advances the state `steps` steps at once, as that many next_random calls would, in
// O(log steps): one step is an affine map modulo 2^24, and such maps compose into one.
void advance_random(RandomState& state, std::uint64_t steps);
// Replaces bits 8-23 of the state by the XOR of the two top 16-bit words of `seed`'s encoding;
// bits 0-7 are kept.
void reseed(RandomState& state, double seed);

}  // namespace numeric

#endif  // NUMERIC_RANDOM_H_
