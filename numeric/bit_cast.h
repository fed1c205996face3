// numeric/bit_cast.h
// The bits of one trivially copyable value as another type of the same size. Some standard
// libraries the program is built with (the browser's among them) do not have std::bit_cast yet.
#ifndef NUMERIC_BIT_CAST_H_
#define NUMERIC_BIT_CAST_H_

#include <type_traits>

namespace numeric {

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace numeric

#endif  // NUMERIC_BIT_CAST_H_
