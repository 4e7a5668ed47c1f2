#pragma once
// What every frontend says on stderr when the score file stays locked by another run for long.
#include <filesystem>

void lock_wait_tell(const std::filesystem::path& file);
