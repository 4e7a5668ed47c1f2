#pragma once
// The web page's files, served from one folder; FILE.br or FILE.gz beside a file is sent in
// its place to a browser that takes that encoding.
#include <httplib.h>

#include <filesystem>

// Serves GET paths under `site`; a path that leaves it, or names no file, is 404.
void site_files_serve(const std::filesystem::path& site, const httplib::Request& req,
                      httplib::Response& res);
