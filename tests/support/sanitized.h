// Whether the test program runs under AddressSanitizer, for the sweeps that
// tour fewer modules there (a tour costs about four times as much).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kTestsSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kTestsSanitized = true;
#else
inline constexpr bool kTestsSanitized = false;
#endif
#else
inline constexpr bool kTestsSanitized = false;
#endif
