#pragma once
// The hall in one SQLite file: no set-up; one process at a time writes it.
#include <memory>
#include <string>

#include "hall/hall_store.h"

std::unique_ptr<HallStore> sqlite_store_open(const std::string& file, std::string& error);
