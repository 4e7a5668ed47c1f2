#pragma once
// Saves of the game that did not reach the disk. The game's own screens say nothing of them,
// so every frontend tells the player in its own way: on stderr, in the window's title (and a
// message box), on the web page's status line, in RetroArch's on-screen messages; a headless
// run ends with RunExit::SAVE_FAILED.
#include <string>
#include <vector>

#include "machine/machine.h"
#include "run/run_exit.h"

// The run's return code: RunExit::SAVE_FAILED when a save failed, `code` otherwise.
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
