#pragma once
// Score files for tests that need a table already in place.
#include <string>

// A table of ten earlier games with low scores, in the file's bytes, so that a new game enters it.
std::string low_score_table();
