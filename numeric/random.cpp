// The generator step and the reseed.
#include "numeric/random.h"

#include <bit>

namespace numeric {
namespace {

constexpr std::uint32_t kMultiplier = 0xFD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kMask = 0xFFFFFF;

}  // namespace

float next_random(RandomState& state) {
  state.value = (state.value * kMultiplier + kIncrement) & kMask;  // low 24 bits of the 32-bit wrap
  return static_cast<float>(state.value) / 16777216.0F;            // exact: 24 bits fit a Single
}

void reseed(RandomState& state, double seed) {
  const auto bits = std::bit_cast<std::uint64_t>(seed);
  const auto w2 = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);
  const auto w3 = static_cast<std::uint32_t>(bits >> 48);
  state.value = (state.value & 0xFF) | ((w2 ^ w3) << 8);
}

}  // namespace numeric
