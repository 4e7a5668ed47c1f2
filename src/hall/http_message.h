#pragma once
// A request as the hall's routes see it and the answer they give, apart from the HTTP library.
#include <string>
#include <utility>
#include <vector>

struct HttpRequest {
    std::string method;       // "GET", "POST", ...
    std::string path;         // as sent, before any '?': never decoded
    std::string query;        // after the '?', as sent
    std::string remote_addr;  // the peer's address
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (case ignored), empty when none.
    std::string header(const std::string& name) const;
    bool has_header(const std::string& name) const;
    // A query parameter, percent-decoded; false when absent.
    bool param(const std::string& name, std::string& value) const;
};

struct HttpResponse {
    int status = 200;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    void set_header(const std::string& name, const std::string& value);
};

// The hall's answer to anything it refuses: {"error": code, "message": why}.
HttpResponse http_refusal(int status, const std::string& code, const std::string& why);
