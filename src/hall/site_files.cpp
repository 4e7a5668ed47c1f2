#include "hall/site_files.h"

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
    const auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

// Only plain names below the site: no "..", no hidden files, no backslashes.
bool safe_path(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    std::istringstream parts(path.substr(1));
    for (std::string part; std::getline(parts, part, '/');)
        if (!part.empty() && part[0] == '.') return false;
    return true;
}

bool read_file(const fs::path& file, std::string& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return static_cast<bool>(in);
}

bool accepts(const httplib::Request& req, const char* encoding) {
    return req.get_header_value("Accept-Encoding").find(encoding) != std::string::npos;
}
}  // namespace

void site_files_serve(const fs::path& site, const httplib::Request& req, httplib::Response& res) {
    std::string path = req.path;
    if (!path.empty() && path.back() == '/') path += "index.html";
    if (site.empty() || !safe_path(path)) {
        res.status = 404;
        return;
    }
    const fs::path file = site / path.substr(1);
    res.set_header("Vary", "Accept-Encoding");
    // How the page tells the hall from a plain web server without a request that could fail.
    res.set_header("Server-Timing", "vorn-hall");
    for (const auto& [encoding, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        auto body = std::make_shared<std::string>();
        if (accepts(req, encoding) && read_file(fs::path(file.string() + suffix), *body)) {
            res.set_header("Content-Encoding", encoding);
            // Sent through a provider of known length, which the server never compresses again.
            res.set_content_provider(body->size(), mime_type(file),
                                     [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                         sink.write(body->data() + offset, length);
                                         return true;
                                     });
            return;
        }
    }
    std::string bytes;
    if (!read_file(file, bytes)) {
        res.status = 404;
        return;
    }
    res.set_content(bytes, mime_type(file));
}
