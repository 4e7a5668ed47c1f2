#pragma once
// SHA-256 and HMAC-SHA-256 (OpenSSL), as lowercase hex.
#include <string>

std::string sha256_hex(const std::string& bytes);
std::string sha256_base64(const std::string& bytes);
std::string hmac_sha256_hex(const std::string& key, const std::string& message);
// `bytes` bytes of the system's cryptographic generator.
std::string random_hex(size_t bytes);
