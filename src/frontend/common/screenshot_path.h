#pragma once
// Where a window's screenshots go and what they are called.
#include <ctime>
#include <filesystem>

// $XDG_PICTURES_DIR/vorn, or the game directory when the desktop names no pictures folder.
std::filesystem::path screenshot_dir(const std::filesystem::path& game_dir);

// dir/vorn-YYYYMMDD-HHMMSS.png at that local time; -2, -3 ... after the time when a file of
// that name is there already, so that no screenshot replaces another.
std::filesystem::path screenshot_file(const std::filesystem::path& dir, const std::tm& local);
