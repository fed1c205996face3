// The generator's jump ahead, and the reseed.
#include "numeric/random.h"

#include "numeric/bit_cast.h"

namespace numeric {
namespace {

// The map s -> (multiplier * s + increment) mod 2^24.
struct Affine {
  std::uint32_t multiplier;
  std::uint32_t increment;

  std::uint32_t operator()(std::uint32_t s) const {
    return (s * multiplier + increment) & kRandomMask;
  }
};

// First `first`, then `second`.
Affine then(Affine first, Affine second) {
  return Affine{(first.multiplier * second.multiplier) & kRandomMask, second(first.increment)};
}

}  // namespace

void advance_random(RandomState& state, std::uint64_t steps) {
  // Square-and-multiply over the bits of `steps`; the maps are powers of one map, so they
  // commute and the order of composition does not matter.
  Affine power{kRandomMultiplier, kRandomIncrement};
  Affine total{1, 0};
  for (; steps != 0; steps >>= 1) {
    if ((steps & 1) != 0) total = then(total, power);
    power = then(power, power);
  }
  state.value = total(state.value);
}

void reseed(RandomState& state, double seed) {
  const auto bits = numeric::bit_cast<std::uint64_t>(seed);
  const auto w2 = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);
  const auto w3 = static_cast<std::uint32_t>(bits >> 48);
  state.value = (state.value & 0xFF) | ((w2 ^ w3) << 8);
}

}  // namespace numeric
