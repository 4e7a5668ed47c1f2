/*
 * Maps a request path to a file under the site folder and answers with its bytes and type, or with
 * a precompressed copy the client accepts. The path is first rebuilt from checked parts without
 * touching the disk; the joined file is then resolved and compared with the site's real folder
 * before it is read. A failure at either stage gives the same 404.
 */
#include "hall/site_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {
const char* mime_type(const fs::path& file) {
    static const std::map<std::string, const char*> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".json", "application/json"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".webmanifest", "application/manifest+json"},
    };
    // The match is case-sensitive, and a file without an extension gets the generic type.
    const auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

// Letters, digits and "._-" only, never led by a dot: no "..", no hidden files, no encodings.
bool plain_name(const std::string& part) {
    if (part.empty() || part[0] == '.') return false;
    for (const char c : part)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
            return false;
    return true;
}

// The site-relative file a path names, or empty when it is not a plain path.
fs::path relative_file(std::string path) {
    if (path.empty() || path[0] != '/') return {};
    // A folder path names its index: "/docs/" becomes "docs/index.html", and "/" alone becomes
    // "index.html".
    if (path.back() == '/') path += "index.html";
    fs::path rel;
    std::istringstream parts(path.substr(1));
    for (std::string part; std::getline(parts, part, '/');) {
        // Two slashes in a row yield an empty part, which is refused here too.
        if (!plain_name(part)) return {};
        rel /= part;
    }
    return rel;
}

// The file when its real place is inside the site's real folder.
bool inside(const fs::path& site, const fs::path& file) {
    std::error_code ec;
    const fs::path root = fs::canonical(site, ec);
    if (ec) return false;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    // Compares whole path components, so for a root of /srv/site the file /srv/site2/a differs at
    // the second name, where a plain string prefix test would match.
    const auto [end, _] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return end == root.end();
}

bool read_file(const fs::path& site, const fs::path& file, std::string& bytes) {
    std::error_code ec;
    if (!inside(site, file) || !fs::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return static_cast<bool>(in);
}

HttpResponse not_found() {
    return http_refusal(404, "not_found", "no such file");
}
}  // namespace

HttpResponse site_files_serve(const fs::path& site, const HttpRequest& req) {
    const fs::path rel = relative_file(req.path);
    if (site.empty() || rel.empty()) return not_found();
    const fs::path file = site / rel;
    HttpResponse res;
    res.set_header("Vary", "Accept-Encoding");
    // How the page tells the hall from a plain web server without a request that could fail.
    res.set_header("Server-Timing", "vorn-hall");
    // Taken from the requested file, not from the copy sent: app.js.br still goes out as
    // JavaScript.
    res.content_type = mime_type(file);
    const std::string accepted = req.header("Accept-Encoding");
    // The order is the preference: br wins when both are accepted, and a missing copy falls
    // through to gzip, then to the plain file.
    for (const auto& [encoding, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        if (accepted.find(encoding) != std::string::npos &&
            read_file(site, fs::path(file.string() + suffix), res.body)) {
            res.set_header("Content-Encoding", encoding);
            return res;
        }
    }
    if (!read_file(site, file, res.body)) return not_found();
    return res;
}
