// Whether two values of a settings field are the same: numbers by value (a
// long double's padding is no part of it; NaN the same as NaN), plain
// blocks and records byte by byte, texts and lists by their own comparison.
#pragma once

#include <cstring>
#include <type_traits>

template <class T>
bool Field_Same(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a == b || (a != a && b != b);
  } else if constexpr (std::is_trivially_copyable_v<T>) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  } else {
    return a == b;
  }
}
