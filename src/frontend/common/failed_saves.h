#pragma once
// Saves of the game that did not reach the disk. The game's own screens say nothing of them,
// so every frontend tells the player: on stderr, in the window's title (and a message box), on
// the web page; a headless run ends with SAVE_FAILED_EXIT.
#include <string>
#include <vector>

#include "machine/machine.h"

constexpr int SAVE_FAILED_EXIT = 3;

// The run's return code: SAVE_FAILED_EXIT when a save failed, `code` otherwise.
int failed_save_exit(const Machine& m, int code);

// What a frontend has told of the machine's failed saves, so that each is told once.
class FailedSaveNotice {
  public:
    // The failed saves since the last call, oldest first.
    std::vector<std::string> take(const Machine& m);
    bool any() const { return told_ > 0; }

  private:
    size_t told_ = 0;
};
