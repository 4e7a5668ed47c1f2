#pragma once
// Base64 (RFC 4648, with padding), for binary data on a text line.
#include <string>
#include <string_view>

std::string base64_encode(std::string_view bytes);
// False for anything but canonical padded base64 (no blanks, no line breaks).
bool base64_decode(std::string_view text, std::string& bytes);
