// Fields of plain bytes kept aside and put back: each field's address and
// size are listed once (the fields are globals), and a take copies them one
// after another into a buffer of their summed size, in the list's order.
// The settings snapshot and the values a file does not carry keep their
// plain fields so. A list entry is any type with `void* at` and
// `size_t size`.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

// The fields' bytes, in a buffer of `bytes` (the sum of their sizes).
template <class Field>
std::unique_ptr<unsigned char[]> FieldBytes_Take(const std::vector<Field>& fields, size_t bytes) {
  auto kept = std::make_unique_for_overwrite<unsigned char[]>(bytes);
  unsigned char* to = kept.get();
  for (const Field& f : fields) {
    std::memcpy(to, f.at, f.size);
    to += f.size;
  }
  return kept;
}

// Puts back the fields for which put(field) is true, from what
// FieldBytes_Take kept of the same list (nothing when kept is empty).
template <class Field, class Put>
void FieldBytes_Restore(const std::vector<Field>& fields, const unsigned char* kept, Put put) {
  if (kept == nullptr) return;
  for (const Field& f : fields) {
    if (put(f)) std::memcpy(f.at, kept, f.size);
    kept += f.size;
  }
}
