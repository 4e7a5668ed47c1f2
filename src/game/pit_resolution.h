#pragma once

int resolve_pit();
