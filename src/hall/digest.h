#pragma once
// SHA-256 and HMAC-SHA-256 (OpenSSL), as lowercase hex.
#include <string>

std::string sha256_hex(const std::string& bytes);
std::string hmac_sha256_hex(const std::string& key, const std::string& message);
