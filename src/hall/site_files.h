#pragma once
// The web page's files, served from one folder; FILE.br or FILE.gz beside a file is sent in
// its place to a browser that takes that encoding.
#include <filesystem>

#include "hall/http_message.h"

// Answers a GET for a file of `site`. A path maps to a file only when every part of it is a
// plain name (no empty, dot-led or encoded parts, no backslash) and the file's canonical path
// lies inside the site's canonical folder (a symlink out of it is refused); anything else is
// 404.
HttpResponse site_files_serve(const std::filesystem::path& site, const HttpRequest& req);
