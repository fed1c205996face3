// Range-checked conversions to Integer.
#include "numeric/conversions.h"

#include <cmath>

namespace numeric {
namespace {

std::optional<std::int16_t> in_range(double whole) {
  if (!(whole >= -32768.0 && whole <= 32767.0)) return std::nullopt;  // NaN fails both tests
  return static_cast<std::int16_t>(whole);
}

}  // namespace

std::optional<std::int16_t> floor_to_integer(double v) { return in_range(std::floor(v)); }

// std::nearbyint rounds in the current mode, which is to nearest with ties to even throughout.
std::optional<std::int16_t> to_int16(double v) { return in_range(std::nearbyint(v)); }

bool singles_equal(float a, float b) { return static_cast<double>(a) == static_cast<double>(b); }

}  // namespace numeric
