#pragma once
// The GL probe's answers kept between starts, one line a driver and display: asking the driver
// costs a child process and a GL context (about 100 ms and tens of MB) at every start.
#include <filesystem>
#include <optional>
#include <string>

// What a kept answer is filed under: the video driver asked for and the display it would open.
std::string gl_probe_key();

// $XDG_CACHE_HOME/vorn/gl-probe (~/.cache/vorn/gl-probe); empty without a home directory.
std::filesystem::path gl_probe_cache_path();

// The renderer kept for `key` in the file's text ("" is a kept "no GL"); none when not kept.
std::optional<std::string> gl_probe_cache_find(const std::string& text, const std::string& key);
// The text with `key`'s line set to `renderer`, other keys' lines kept (the newest few).
std::string gl_probe_cache_put(const std::string& text, const std::string& key,
                               const std::string& renderer);

// The kept answer from the file at `path`, or none when it is missing, unreadable or silent.
std::optional<std::string> gl_probe_cache_read(const std::filesystem::path& path,
                                               const std::string& key);
// Keeps the answer; a cache that cannot be written only means the next start probes again.
void gl_probe_cache_write(const std::filesystem::path& path, const std::string& key,
                          const std::string& renderer);
