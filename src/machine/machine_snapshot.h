#pragma once
// A picture of a machine: every part a run changes (clock, keys, beeper, timer, screens, glyphs,
// graphics, the program's heap, the files' directory), for the same machine to stand again
// where it stood. Values are kept as they lie in memory, pointers included: only the machine
// it was taken of may take it back, within the process that took it.
#include "machine/machine.h"
#include "machine/snapshot_bytes.h"

struct MachineSnapshot {
    // False when the machine cannot be pictured now (the program holds a file open or a lock)
    // or the bytes do not fit.
    static bool save(const Machine& m, SnapshotOut& out);
    // False when the bytes are not a whole picture; the machine is then as it was only when
    // this is false before anything was read.
    static bool load(Machine& m, SnapshotIn& in);
};
