/*
 * Looks up and decodes the parts of a request, and builds answers. Header names are compared
 * without case in a linear scan, and the first match counts. Query parameters are decoded at each
 * call to param, so the stored query stays as sent.
 */
#include "hall/http_message.h"

#include <strings.h>

#include <nlohmann/json.hpp>

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%2F" becomes 2 * 16 + 15 = 47, a slash. A '%' without two hex digits after it is copied as it
// stands, so malformed text never fails.
std::string percent_decoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 &&
                   hex_digit(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

std::string HttpRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return "";
}

// Tells an absent header from one sent with an empty value, which header() cannot.
bool HttpRequest::has_header(const std::string& name) const {
    for (const auto& h : headers)
        if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return true;
    return false;
}

bool HttpRequest::param(const std::string& name, std::string& value) const {
    for (size_t at = 0; at <= query.size();) {
        size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        // Pairs are split before decoding, so an encoded "%26" or "%3D" stays part of its name or
        // value.
        const std::string pair = query.substr(at, end - at);
        const size_t eq = pair.find('=');
        if (percent_decoded(pair.substr(0, eq)) == name) {
            // "seed" without '=' counts as present and empty; in "seed=7&seed=9" the first wins,
            // giving 7.
            value = eq == std::string::npos ? "" : percent_decoded(pair.substr(eq + 1));
            return true;
        }
        at = end + 1;
    }
    return false;
}

void HttpResponse::set_header(const std::string& name, const std::string& value) {
    for (auto& h : headers)
        if (strcasecmp(h.first.c_str(), name.c_str()) == 0) {
            h.second = value;
            return;
        }
    headers.emplace_back(name, value);
}

HttpResponse http_refusal(int status, const std::string& code, const std::string& why) {
    HttpResponse res;
    res.status = status;
    res.content_type = "application/json";
    res.body = nlohmann::json{{"error", code}, {"message", why}}.dump();
    return res;
}
