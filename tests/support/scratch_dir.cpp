/*
 * mkdtemp fills in the template's X's in place and creates the directory; errors while removing it
 * are ignored.
 */
#include "support/scratch_dir.h"

#include <cstdlib>
#include <string>

ScratchDir::ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vorn-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
