/*
 * Writes a machine's state to a byte stream and reads it back in exactly the same order, with no
 * tags or field names between the values. A change to the sequence in save therefore needs the
 * same change in load. Containers and paths go out as a count or length followed by their
 * contents, since their raw memory would hold only pointers to storage. Loading writes straight
 * into the live parts as it goes, so a failure midway leaves the earlier parts already replaced.
 */
#include "machine/machine_snapshot.h"

#include <string>

#include "machine/machine_parts.h"

namespace {
// The length goes first as 64 bits, so the text may hold zero bytes and needs no terminator.
void put_text(SnapshotOut& out, const std::string& s) {
    out.value(uint64_t(s.size()));
    out.bytes(s.data(), s.size());
}

bool get_text(SnapshotIn& in, std::string& s) {
    uint64_t n = 0;
    if (!in.value(n)) return false;
    const uint8_t* at = in.take(n);
    if (at == nullptr) return false;
    s.assign(reinterpret_cast<const char*>(at), n);
    return true;
}

// Bounds a count read from the stream so that n * sizeof(T) stays within 2^40 and cannot wrap:
// elements of 16 bytes allow at most 2^36 of them.
template <class T>
bool get_count(SnapshotIn& in, uint64_t& n) {
    return in.value(n) && n <= (uint64_t(1) << 40) / sizeof(T);
}

}  // namespace

// The parts with containers are written element by element; the others as they lie.
bool MachineSnapshot::save(const Machine& m, SnapshotOut& out) {
    const MachineParts& p = m.parts();
    const DosFiles& f = p.files;
    // Tested before the first write, so a refusal here leaves out untouched.
    if (!f.open_.empty() || !f.locks_.empty()) return false;
    out.value(p.clock);
    out.value(p.keys.break_handler);
    out.value(p.keys.last_read);
    out.value(p.keys.in_break_handler);
    out.value(p.keys.break_pending_);
    out.value(p.keys.empty_poll_time_);
    out.value(p.keys.empty_polls_);
    out.value(p.keys.closing);
    out.value(p.keys.ending);
    out.value(uint64_t(p.keys.keys_.size()));
    for (const HostKey& k : p.keys.keys_) out.value(k);
    out.value(uint64_t(p.keys.scheduled_.size()));
    // Each entry is written as its time and then its key, in the container's own order, which load
    // relies on when it appends.
    for (const auto& [t, k] : p.keys.scheduled_) {
        out.value(t);
        out.value(k);
    }
    out.value(p.beeper.divisor_);
    out.value(p.beeper.on_);
    out.value(uint64_t(p.beeper.log_.size()));
    out.bytes(p.beeper.log_.data(), p.beeper.log_.size() * sizeof(BeepEvent));
    out.value(p.timer);
    // Of the configuration only the game directory is written; load leaves the other settings of
    // the machine as they are.
    put_text(out, p.config.game_dir.string());
    put_text(out, f.dir_.string());
    out.value(f.in_memory_);
    out.value(uint64_t(f.memory_.size()));
    for (const auto& [name, bytes] : f.memory_) {
        put_text(out, name);
        put_text(out, bytes);
    }
    // The flag tells an absent path from an empty one. The text is written in both cases, so the
    // layout does not depend on the flag.
    out.value(f.disk_at_lock_.has_value());
    put_text(out, f.disk_at_lock_.value_or("").string());
    out.value(uint64_t(f.failed_saves_.size()));
    for (const std::string& s : f.failed_saves_) put_text(out, s);
    out.value(p.bios);
    out.value(p.bios_saved);
    out.value(p.text);
    out.value(p.console);
    out.value(p.glyphs);
    out.value(p.graphics);
    out.value(p.calendar_origin);
    out.value(p.first_read);
    // Only the used part of the heap is written, its size first, which keeps the picture smaller
    // than the full capacity.
    out.value(uint64_t(p.heap.used()));
    out.bytes(p.heap.area(), p.heap.used());
    // The writes above are not checked one by one; this single answer covers them all.
    return out.fits();
}

bool MachineSnapshot::load(Machine& m, SnapshotIn& in) {
    MachineParts& p = m.parts();
    DosFiles& f = p.files;
    uint64_t n = 0;
    if (!in.value(p.clock) || !in.value(p.keys.break_handler) || !in.value(p.keys.last_read) ||
        !in.value(p.keys.in_break_handler) || !in.value(p.keys.break_pending_) ||
        !in.value(p.keys.empty_poll_time_) || !in.value(p.keys.empty_polls_) ||
        !in.value(p.keys.closing) || !in.value(p.keys.ending) || !get_count<HostKey>(in, n))
        return false;
    // The elements must exist before they are read into; whatever the buffer held before is
    // overwritten or cut off.
    p.keys.keys_.resize(n);
    for (HostKey& k : p.keys.keys_) {
        if (!in.value(k)) return false;
    }
    if (!get_count<HostKey>(in, n)) return false;
    p.keys.scheduled_.clear();
    for (uint64_t i = 0; i < n; ++i) {
        int64_t t;
        HostKey k;
        if (!in.value(t) || !in.value(k)) return false;
        // Entries arrive in the order save walked them, so the end is the right hint for each
        // insertion.
        p.keys.scheduled_.emplace_hint(p.keys.scheduled_.end(), t, k);
    }
    if (!in.value(p.beeper.divisor_) || !in.value(p.beeper.on_) || !get_count<BeepEvent>(in, n))
        return false;
    p.beeper.log_.resize(n);
    if (!in.bytes(p.beeper.log_.data(), n * sizeof(BeepEvent)) || !in.value(p.timer)) return false;
    std::string game_dir, dir, name, bytes, at_lock;
    if (!get_text(in, game_dir) || !get_text(in, dir) || !in.value(f.in_memory_) ||
        !get_count<std::string>(in, n))
        return false;
    p.config.game_dir = game_dir;
    f.dir_ = dir;
    // Without this, files made since the picture was taken would survive the load, and emplace
    // would not overwrite a name already present.
    f.memory_.clear();
    for (uint64_t i = 0; i < n; ++i) {
        if (!get_text(in, name) || !get_text(in, bytes)) return false;
        f.memory_.emplace(name, bytes);
    }
    bool has_at_lock = false;
    if (!in.value(has_at_lock) || !get_text(in, at_lock) || !get_count<std::string>(in, n))
        return false;
    if (has_at_lock)
        f.disk_at_lock_ = at_lock;
    else
        f.disk_at_lock_.reset();
    f.failed_saves_.resize(n);
    for (std::string& s : f.failed_saves_) {
        if (!get_text(in, s)) return false;
    }
    uint64_t used = 0;
    // The size of the heap is checked against the capacity before any byte of it is taken, so
    // restore never gets more than the heap can hold.
    if (!in.value(p.bios) || !in.value(p.bios_saved) || !in.value(p.text) || !in.value(p.console) ||
        !in.value(p.glyphs) || !in.value(p.graphics) || !in.value(p.calendar_origin) ||
        !in.value(p.first_read) || !in.value(used) || used > GameHeap::CAPACITY)
        return false;
    const uint8_t* heap = in.take(used);
    if (heap == nullptr) return false;
    p.heap.restore(heap, used);
    return true;
}
