#pragma once
// What a placed piece sets off: sums, chains, points and the music that follows the stack.

int resolve_pit();
