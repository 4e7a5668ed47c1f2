#pragma once
// The program on a stack of its own: resume() runs it until it yields back or ends. The game
// keeps its busy-waits; the frontend gets control back once per frame.
#include <functional>
#include <memory>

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

  private:
    struct Fibers;
    std::unique_ptr<Fibers> fibers_;
};
