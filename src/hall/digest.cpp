/*
 * Wraps OpenSSL's SHA-256, HMAC-SHA-256 and random generator for callers that work with
 * std::string. Each function fills a byte buffer and returns it as text, through hex or, for
 * sha256_base64, through EVP_EncodeBlock.
 */
#include "hall/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace {
std::string hex(const unsigned char* bytes, unsigned size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}
}  // namespace

std::string sha256_hex(const std::string& bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    EVP_Digest(bytes.data(), bytes.size(), out, &size, EVP_sha256(), nullptr);
    return hex(out, size);
}

std::string sha256_base64(const std::string& bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    EVP_Digest(bytes.data(), bytes.size(), out, &size, EVP_sha256(), nullptr);
    // Base64 turns the 32 bytes of a digest into 44 characters, and EVP_EncodeBlock adds a NUL
    // that its result n does not count.
    unsigned char text[2 * EVP_MAX_MD_SIZE];
    const int n = EVP_EncodeBlock(text, out, static_cast<int>(size));
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
}

std::string random_hex(size_t bytes) {
    std::vector<unsigned char> out(bytes);
    // Throws because the buffer starts as zeros, which must not pass for a random value.
    if (RAND_bytes(out.data(), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    return hex(out.data(), static_cast<unsigned>(bytes));
}

std::string hmac_sha256_hex(const std::string& key, const std::string& message) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &size);
    return hex(out, size);
}
