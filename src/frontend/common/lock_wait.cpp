/*
 * Names the locked file on stderr; the waiting itself happens elsewhere.
 */
#include "frontend/common/lock_wait.h"

#include <cstdio>

void lock_wait_tell(const std::filesystem::path& file) {
    std::fprintf(stderr, "vorn: another vorn is saving %s; waiting for it to finish\n",
                 file.c_str());
}
