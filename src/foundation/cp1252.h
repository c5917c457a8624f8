// Windows-1252 <-> UTF-8, for the boundary between the system's single-byte
// texts (files, records, messages) and the user interface.
//
// Inside the system every text is single-byte Windows-1252, as the files and
// the module records carry it. The toolkit converts at its edge: texts shown
// go through Cp1252_ToUtf8, texts typed come back through Utf8_ToCp1252.
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the control characters U+0081 ... U+009D and back, so every
// byte string survives the round trip.
#pragma once

#include <string>
#include <string_view>

std::string Cp1252_ToUtf8(std::string_view text);

// Characters without a Windows-1252 byte become '?'; malformed UTF-8 bytes
// are taken one by one as Windows-1252 bytes.
std::string Utf8_ToCp1252(std::string_view text);
