#include "frontend/libretro/coop_context.h"

#include <boost/context/detail/fcontext.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>
#include <cstdint>
#include <exception>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace ctx = boost::context;
using ctx::detail::fcontext_t;
using ctx::detail::transfer_t;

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
// The stack's frames change under the sanitizer's eyes: their guard zones are its no more.
void stack_forget(void* at, std::size_t n) {
    __asan_unpoison_memory_region(at, n);
}
#define NO_SANITIZE_ADDRESS __attribute__((no_sanitize_address))
#else
void switch_begin(void**, const StackBounds&) {}
void switch_end(void*, StackBounds*) {}
void stack_forget(void*, std::size_t) {}
#define NO_SANITIZE_ADDRESS
#endif

// A stack's bytes, guard zones of the frames included.
NO_SANITIZE_ADDRESS void copy_stack(uint8_t* to, const uint8_t* from, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
}

// Thrown from yield() into a body that is to be unwound, caught where it began.
struct Unwind {};

enum class Place : uint8_t { NOT_BEGUN, WAITING, ENDED };
}  // namespace

struct CoopContext::Fibers {
    std::function<void()> body;
    ctx::protected_fixedsize_stack allocator{STACK_BYTES};
    ctx::stack_context stack;
    fcontext_t self = nullptr;    // the body, where it waits
    fcontext_t caller = nullptr;  // while the body runs: the way back
    StackBounds own, callers;
    bool started = false, ended = false, unwinding = false;
    std::exception_ptr failure;

    uint8_t* top() const { return static_cast<uint8_t*>(stack.sp); }
    void begin() { self = ctx::detail::make_fcontext(stack.sp, stack.size, &Fibers::entry); }

    static void entry(transfer_t t) {
        auto* f = static_cast<Fibers*>(t.data);
        f->caller = t.fctx;
        switch_end(nullptr, &f->callers);
        f->started = true;
        try {
            if (!f->unwinding) f->body();
        } catch (const Unwind&) {
            // unwound: nothing of the body is left
        } catch (...) {
            f->failure = std::current_exception();
        }
        f->ended = true;
        switch_begin(nullptr, f->callers);
        ctx::detail::jump_fcontext(f->caller, nullptr);
    }

    void enter() {
        void* fake = nullptr;
        switch_begin(&fake, own);
        const transfer_t t = ctx::detail::jump_fcontext(self, this);
        switch_end(fake, nullptr);
        self = t.fctx;
    }
};

CoopContext::CoopContext(std::function<void()> body) : fibers_(std::make_unique<Fibers>()) {
    Fibers* f = fibers_.get();
    f->body = std::move(body);
    f->stack = f->allocator.allocate();
    f->own = {f->top() - f->stack.size, f->stack.size};
    f->begin();
}

CoopContext::~CoopContext() {
    // Unwinds a body that has not ended, while what it uses is still there.
    Fibers& f = *fibers_;
    if (f.started && !f.ended) {
        f.unwinding = true;
        f.enter();
    }
    f.allocator.deallocate(f.stack);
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
    const transfer_t t = ctx::detail::jump_fcontext(f.caller, nullptr);
    switch_end(fake, &f.callers);
    f.caller = t.fctx;
    if (f.unwinding) throw Unwind{};
}

bool CoopContext::ended() const {
    return fibers_->ended;
}

bool CoopContext::save(SnapshotOut& out) const {
    const Fibers& f = *fibers_;
    const Place place = !f.started ? Place::NOT_BEGUN : f.ended ? Place::ENDED : Place::WAITING;
    out.value(place);
    if (place != Place::WAITING) return out.fits();
    const auto* at = static_cast<const uint8_t*>(f.self);
    const std::size_t n = std::size_t(f.top() - at);
    out.value(at);
    out.value(n);
    std::vector<uint8_t> bytes(n);
    copy_stack(bytes.data(), at, n);
    out.bytes(bytes.data(), n);
    return out.fits();
}

bool CoopContext::load(SnapshotIn& in) {
    Fibers& f = *fibers_;
    Place place;
    if (!in.value(place)) return false;
    switch (place) {
        case Place::NOT_BEGUN:
            f.started = f.ended = false;
            f.begin();
            return true;
        case Place::ENDED:
            f.started = f.ended = true;
            f.self = nullptr;
            return true;
        case Place::WAITING:
            break;
    }
    const uint8_t* at = nullptr;
    std::size_t n = 0;
    if (!in.value(at) || !in.value(n) || at + n != f.top() || n > f.stack.size) return false;
    const uint8_t* bytes = in.take(n);
    if (bytes == nullptr) return false;
    auto* to = const_cast<uint8_t*>(at);
    stack_forget(to, n);
    copy_stack(to, bytes, n);
    f.self = to;
    f.started = true;
    f.ended = false;
    return true;
}
