#pragma once
// The window's screenshot key: the composed frame as a PNG named by the date and time.
#include <filesystem>
#include <string>

#include "machine/machine.h"

// Writes the frame into `dir` (made if need be); the file written, or empty with `error` set.
std::filesystem::path screenshot_take(const Machine& m, const std::filesystem::path& dir,
                                      std::string& error);
