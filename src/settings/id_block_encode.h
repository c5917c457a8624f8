// Pieces of the identification-block images shared by both structure
// generations.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The four numbers of a server address text such as "10.1.2.3": the text is
// cut at its first three separators (any of "-+*/:;,.?"); each piece is read
// as a decimal number (empty or not a number: 0), rounded to the nearest
// integer (ties to even), and its low byte kept. A text with fewer than
// three separators gives 0 for the parts it lacks; no piece is ever read
// from outside the text.
std::array<uint8_t, 4> ServerIp_Parts(const std::string& text);
