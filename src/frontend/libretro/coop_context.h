#pragma once
// The program on a stack of its own: resume() runs it until it yields back or ends. The game
// keeps its busy-waits; the frontend gets control back once per frame. While it waits in
// yield(), its stack can be pictured and put back: the same context then goes on from where
// the picture was taken (the stack's bytes return to the same addresses).
#include <functional>
#include <memory>

#include "machine/snapshot_bytes.h"

class CoopContext {
  public:
    explicit CoopContext(std::function<void()> body);
    // A body that has not ended is unwound: its destructors run, nothing of it is left.
    ~CoopContext();
    CoopContext(const CoopContext&) = delete;
    CoopContext& operator=(const CoopContext&) = delete;

    // Runs the body until it yields or ends; false once it has ended. An exception that left
    // the body is thrown here.
    bool resume();
    // From inside the body: back to the resume() that ran it.
    void yield();
    bool ended() const;

    // The body's place, from outside it: not begun, waiting in yield() (with its stack from
    // where it stands to the top), or ended.
    bool save(SnapshotOut& out) const;
    // Puts a place of this context back. The frames on the stack now are written over, not
    // unwound: a body must own nothing on its stack at a yield but what the picture holds.
    bool load(SnapshotIn& in);

  private:
    struct Fibers;
    std::unique_ptr<Fibers> fibers_;
};
