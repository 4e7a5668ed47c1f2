#pragma once
// The hall in PostgreSQL: several servers may share one database; each keeps a few
// connections and nothing of a run outside the database.
#include <memory>
#include <string>

#include "hall/hall_store.h"

std::unique_ptr<HallStore> postgres_store_open(const std::string& url, std::string& error);
