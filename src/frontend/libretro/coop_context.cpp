#include "frontend/libretro/coop_context.h"

#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>
#include <exception>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace ctx = boost::context;

namespace {
// The game's deepest calls are a few frames of formatted printing; a guard page catches more.
constexpr std::size_t STACK_BYTES = 1 << 20;

// AddressSanitizer is told of every switch of stacks, else it takes the other stack's frames
// for overflows. Elsewhere these do nothing.
struct StackBounds {
    const void* bottom = nullptr;
    std::size_t size = 0;
};

#if defined(__SANITIZE_ADDRESS__)
void switch_begin(void** fake, const StackBounds& to) {
    __sanitizer_start_switch_fiber(fake, to.bottom, to.size);
}
void switch_end(void* fake, StackBounds* from) {
    __sanitizer_finish_switch_fiber(fake, from ? &from->bottom : nullptr,
                                    from ? &from->size : nullptr);
}
#else
void switch_begin(void**, const StackBounds&) {}
void switch_end(void*, StackBounds*) {}
#endif
}  // namespace

struct CoopContext::Fibers {
    std::function<void()> body;
    ctx::fiber caller;  // while the body runs: the way back
    ctx::fiber self;
    StackBounds own, callers;
    bool started = false, ended = false;
    std::exception_ptr failure;

    void enter() {
        void* fake = nullptr;
        switch_begin(&fake, own);
        self = std::move(self).resume();
        switch_end(fake, nullptr);
    }
};

CoopContext::CoopContext(std::function<void()> body) : fibers_(std::make_unique<Fibers>()) {
    Fibers* f = fibers_.get();
    f->body = std::move(body);
    ctx::protected_fixedsize_stack allocator(STACK_BYTES);
    const ctx::stack_context stack = allocator.allocate();
    f->own = {static_cast<char*>(stack.sp) - stack.size, stack.size};
    f->self = ctx::fiber(std::allocator_arg, ctx::preallocated(stack.sp, stack.size, stack),
                         allocator, [f](ctx::fiber&& caller) {
                             switch_end(nullptr, &f->callers);
                             f->started = true;
                             f->caller = std::move(caller);
                             try {
                                 f->body();
                             } catch (const ctx::detail::forced_unwind&) {
                                 // The unwinding came in past yield(), which had no word of it.
                                 switch_end(nullptr, &f->callers);
                                 switch_begin(nullptr, f->callers);
                                 throw;  // the destructor's unwinding must reach the fiber's end
                             } catch (...) {
                                 f->failure = std::current_exception();
                             }
                             f->ended = true;
                             switch_begin(nullptr, f->callers);
                             return std::move(f->caller);
                         });
}

CoopContext::~CoopContext() {
    // Unwinds a body that has not ended, while what it uses is still there.
    if (fibers_->self && !fibers_->started) {
        fibers_->self = ctx::fiber();
    } else if (fibers_->self) {
        void* fake = nullptr;
        switch_begin(&fake, fibers_->own);
        fibers_->self = ctx::fiber();
        switch_end(fake, nullptr);
    }
}

bool CoopContext::resume() {
    Fibers& f = *fibers_;
    if (f.ended) return false;
    f.enter();
    if (f.failure) std::rethrow_exception(std::exchange(f.failure, nullptr));
    return !f.ended;
}

void CoopContext::yield() {
    Fibers& f = *fibers_;
    void* fake = nullptr;
    switch_begin(&fake, f.callers);
    f.caller = std::move(f.caller).resume();
    switch_end(fake, &f.callers);
}

bool CoopContext::ended() const {
    return fibers_->ended;
}
