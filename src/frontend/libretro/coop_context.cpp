#include "frontend/libretro/coop_context.h"

#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>
#include <exception>
#include <utility>

namespace ctx = boost::context;

namespace {
// The game's deepest calls are a few frames of formatted printing; a guard page catches more.
constexpr std::size_t STACK_BYTES = 1 << 20;
}  // namespace

struct CoopContext::Fibers {
    std::function<void()> body;
    ctx::fiber caller;  // while the body runs: the way back
    ctx::fiber self;
    bool ended = false;
    std::exception_ptr failure;
};

CoopContext::CoopContext(std::function<void()> body) : fibers_(std::make_unique<Fibers>()) {
    Fibers* f = fibers_.get();
    f->body = std::move(body);
    f->self = ctx::fiber(std::allocator_arg, ctx::protected_fixedsize_stack(STACK_BYTES),
                         [f](ctx::fiber&& caller) {
                             f->caller = std::move(caller);
                             try {
                                 f->body();
                             } catch (const ctx::detail::forced_unwind&) {
                                 throw;  // the destructor's unwinding must reach the fiber's end
                             } catch (...) {
                                 f->failure = std::current_exception();
                             }
                             f->ended = true;
                             return std::move(f->caller);
                         });
}

CoopContext::~CoopContext() {
    // Unwinds a body that has not ended, while what it uses is still there.
    fibers_->self = ctx::fiber();
}

bool CoopContext::resume() {
    Fibers& f = *fibers_;
    if (f.ended) return false;
    f.self = std::move(f.self).resume();
    if (f.failure) std::rethrow_exception(std::exchange(f.failure, nullptr));
    return !f.ended;
}

void CoopContext::yield() {
    fibers_->caller = std::move(fibers_->caller).resume();
}

bool CoopContext::ended() const {
    return fibers_->ended;
}
