/*
 * Turns a run into a block of bytes and back: a header with version, start, frame count and movie,
 * then the keys, and optionally a picture of the run in a fixed area behind them. write_state and
 * save_state_read walk the same fields in the same order, so a change to one needs the same change
 * in the other and a new FORMAT. A picture that fails its check is dropped and the rest still
 * loads, while a fault found in the header or the keys makes the read fail.
 */
#include "frontend/libretro/save_state.h"

#include <algorithm>
#include <cstring>

#include "machine/snapshot_bytes.h"
#include "texts/language_table.h"

namespace {
constexpr char MAGIC[8] = {'V', 'O', 'R', 'N', 'S', 'T', 'A', 'T'};
// Format 1 had neither the language (its runs are Japanese) nor the movie; format 2 had no
// picture and only keys by time.
constexpr uint32_t FORMAT = 3;
// Eight bytes of time, then kind, byte and shift at one each, as write_time_keys lays them out.
constexpr size_t KEY_BYTES = 11;
// A frame key: a byte below this is the frame gap to a key like the last; this one brings a key
// of its own (kind, byte, shift, then the gap as a little-endian base-128 number).
constexpr uint8_t NEW_KEY = 0x80;
// Where the picture lies: the last two megabytes (it takes about a third of one).
constexpr size_t PICTURE_AT = SAVE_STATE_BYTES - (size_t(2) << 20);

// The state's own numbers and texts over the picture's byte writers: little-endian whatever the
// host.
class Writer : public SnapshotOut {
  public:
    using SnapshotOut::SnapshotOut;
    // Low byte first: number(0x1234, 2) gives 34 12. Bits above the n bytes are dropped.
    void number(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) {
            const uint8_t b = static_cast<uint8_t>(v >> (8 * i));
            bytes(&b, 1);
        }
    }
    void text(const std::string& s) {
        number(s.size(), 4);
        bytes(s.data(), s.size());
    }
    uint8_t* at() const { return out_ + pos_; }
    size_t left() const { return size_ - pos_; }
    void skip(size_t n) {
        if (n > size_ - pos_)
            full_ = true;
        else
            pos_ += n;
    }
};

class Reader : public SnapshotIn {
  public:
    using SnapshotIn::SnapshotIn;
    bool number(uint64_t& v, int n) {
        v = 0;
        for (int i = 0; i < n; ++i) {
            uint8_t b;
            if (!bytes(&b, 1)) return false;
            v |= uint64_t(b) << (8 * i);
        }
        return true;
    }
    bool text(std::string& s, size_t max) {
        uint64_t n;
        if (!number(n, 4) || n > max || n > size_ - pos_) return false;
        s.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return true;
    }
};

void write_start(Writer& w, const RunStart& s) {
    // Both flags share one byte, 3 when both are set; read_start refuses anything higher.
    w.number((s.slow_clock ? 1 : 0) | (s.fixed_pitch ? 2 : 0), 1);
    const DateTime& d = s.start;
    for (int v : {d.year, d.month, d.day, d.hour, d.minute, d.second}) w.number(uint16_t(v), 2);
    w.number(uint8_t(s.language), 1);
    // The flag is needed because a missing score file and an empty one both write a text of length
    // 0.
    w.number(s.score_file ? 1 : 0, 1);
    w.text(s.score_file.value_or(""));
}

// Hour, minute and second need no lower bound, as read_start takes them from unsigned 16-bit
// numbers.
bool date_sound(const DateTime& d) {
    return d.year >= 1980 && d.year <= 2099 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= 31 && d.hour <= 23 && d.minute <= 59 && d.second <= 59;
}

bool read_start(Reader& r, RunStart& s, uint64_t format) {
    uint64_t model, present, language = 0;
    uint64_t v[6];
    if (!r.number(model, 1) || model > 3) return false;
    for (uint64_t& x : v) {
        if (!r.number(x, 2)) return false;
    }
    s.slow_clock = (model & 1) != 0;
    s.fixed_pitch = (model & 2) != 0;
    s.start = {int(v[0]), int(v[1]), int(v[2]), int(v[3]), int(v[4]), int(v[5])};
    // A format 1 state has no language byte: nothing is read and language keeps its 0.
    if (format >= 2 && (!r.number(language, 1) || language >= languages().size())) return false;
    s.language = Language(language);
    std::string score;
    if (!date_sound(s.start) || !r.number(present, 1) || present > 1 ||
        !r.text(score, RunStart::MAX_SCORE_BYTES))
        return false;
    if (present)
        s.score_file = std::move(score);
    else
        s.score_file.reset();
    return true;
}

// Keys in time order, each no later than the frame the state stands at.
bool read_keys(Reader& r, SaveState& state) {
    uint64_t count;
    // A count above what a whole state could hold at 11 bytes a key is taken as damage.
    if (!r.number(count, 4) || count > SAVE_STATE_BYTES / KEY_BYTES) return false;
    state.keys.clear();
    int64_t last = 0;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t t, kind, byte, shift;
        if (!r.number(t, 8) || !r.number(kind, 1) || !r.number(byte, 1) || !r.number(shift, 1))
            return false;
        const auto at = static_cast<int64_t>(t);
        if (at < last || kind > uint64_t(HostKeyKind::BYTE)) return false;
        last = at;
        state.keys.push_back({at, HostKey{HostKeyKind(kind), uint8_t(byte), uint8_t(shift)}});
    }
    return true;
}
bool same_key(const HostKey& a, const HostKey& b) {
    return a.kind == b.kind && a.byte == b.byte && a.shift == b.shift;
}

// Frames must not go down from one key to the next, as the gap is unsigned. The same key 5 frames
// later takes the single byte 05; another key, or a gap of 128 or more, takes the long form.
void write_frame_keys(Writer& w, const std::vector<FrameKey>& keys) {
    HostKey last{HostKeyKind::LEFT, 0, 0};
    uint64_t frame = 0;
    bool first = true;
    for (const FrameKey& k : keys) {
        uint64_t gap = k.frame - frame;
        frame = k.frame;
        if (!first && same_key(k.key, last) && gap < NEW_KEY) {
            w.number(gap, 1);
            continue;
        }
        first = false;
        last = k.key;
        w.number(NEW_KEY, 1);
        w.number(uint8_t(k.key.kind), 1);
        w.number(k.key.byte, 1);
        w.number(k.key.shift, 1);
        // Seven bits at a time, lowest first, the top bit telling that more follow: a gap of 200
        // gives C8 01. A gap of 0 still writes one byte, which the reader expects.
        do {
            w.number((gap & 0x7F) | (gap > 0x7F ? 0x80 : 0), 1);
            gap >>= 7;
        } while (gap != 0);
    }
}

bool read_frame_keys(Reader& r, SaveState& state) {
    uint64_t count;
    // Each key takes at least one byte, so a larger count is damage. The test comes before
    // reserve, or a bad count could ask for a huge amount of memory.
    if (!r.number(count, 4) || count > SAVE_STATE_BYTES) return false;
    state.frame_keys.clear();
    state.frame_keys.reserve(count);
    HostKey last{};
    uint64_t frame = 0;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t b, gap = 0;
        if (!r.number(b, 1)) return false;
        if (b == NEW_KEY) {
            uint64_t kind, byte, shift;
            if (!r.number(kind, 1) || !r.number(byte, 1) || !r.number(shift, 1) ||
                kind > uint64_t(HostKeyKind::BYTE))
                return false;
            last = HostKey{HostKeyKind(kind), uint8_t(byte), uint8_t(shift)};
            for (int shift_by = 0;; shift_by += 7) {
                uint64_t part;
                // Nine groups at most, 63 bits in all; a tenth would shift past what the gap can
                // hold.
                if (shift_by > 56 || !r.number(part, 1)) return false;
                gap |= (part & 0x7F) << shift_by;
                if ((part & 0x80) == 0) break;
            }
        } else if (b < NEW_KEY && i > 0) {
            gap = b;
        } else {
            // A first key in the short form has no key to repeat, and a byte above NEW_KEY has no
            // meaning.
            return false;
        }
        frame += gap;
        // Needs state.frames to be read already: no key may lie after the frame the state stands
        // at.
        if (frame > state.frames) return false;
        state.frame_keys.push_back({frame, last});
    }
    return true;
}

void write_time_keys(Writer& w, const std::vector<ScriptedKey>& keys) {
    w.number(keys.size(), 4);
    for (const ScriptedKey& k : keys) {
        w.number(uint64_t(k.t), 8);
        w.number(uint8_t(k.key.kind), 1);
        w.number(k.key.byte, 1);
        w.number(k.key.shift, 1);
    }
}

// A picture's check: a damaged one is never put back, as its pointers would be followed.
uint64_t picture_check(const uint8_t* data, size_t n) {
    // The length goes into the seed, then whole words, then the bytes left over: 20 bytes make two
    // words and four single bytes. Each step can be undone, so a change within a single word
    // always changes the result.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (uint64_t word; i + 8 <= n; i += 8) {
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ data[i]) * 0x100000001B3ull;
    return h;
}

// The picture lies at a fixed place near the end, whatever the keys before it: a state differs
// from the one a frame before in a few bytes only, as RetroArch's rewind keeps the differences.
void write_picture(Writer& w, const std::function<bool(SnapshotOut&)>& picture, uint8_t* room,
                   size_t room_size) {
    // Length and check are written as 0 and their places remembered. The early returns below leave
    // them so, and the reader takes length 0 as no picture.
    uint8_t* length = w.at();
    w.number(0, 4);
    uint8_t* check = w.at();
    w.number(0, 8);
    // If the header did not fit, the two remembered places may not have their bytes behind them,
    // so nothing may be patched.
    if (!picture || !w.fits()) return;
    SnapshotOut out(room, room_size);
    if (!picture(out) || !out.fits()) return;
    const uint64_t n = out.used();
    const uint64_t sum = picture_check(room, n);
    for (int i = 0; i < 4; ++i) length[i] = uint8_t(n >> (8 * i));
    for (int i = 0; i < 8; ++i) check[i] = uint8_t(sum >> (8 * i));
    // Clears what a longer picture left in the buffer, so that stale bytes do not show up as
    // differences between states.
    std::memset(room + n, 0, room_size - n);
}

// The state into `w`; the bytes used, or 0 when they did not fit.
size_t write_state(Writer& w, const SaveState& state,
                   const std::function<bool(SnapshotOut&)>& picture, uint8_t* room,
                   size_t room_size) {
    w.bytes(MAGIC, sizeof MAGIC);
    w.number(FORMAT, 4);
    w.text(state.version);
    write_start(w, state.start);
    w.number(state.frames, 8);
    w.number(state.movie, 8);
    write_picture(w, picture, room, room_size);
    w.number(state.by_frame ? 1 : 0, 1);
    if (state.by_frame) {
        w.number(state.frame_keys.size(), 4);
        write_frame_keys(w, state.frame_keys);
    } else {
        write_time_keys(w, state.keys);
    }
    return w.fits() ? w.used() : 0;
}
}  // namespace

bool save_state_write(const SaveState& state, uint8_t* out, size_t size,
                      const std::function<bool(SnapshotOut&)>& picture) {
    // A picture needs a full-sized buffer, since the reader looks for it at PICTURE_AT. The header
    // and keys must then end before that place; without a picture they may use the whole buffer.
    const bool pictured = picture && size >= SAVE_STATE_BYTES;
    const size_t before = pictured ? PICTURE_AT : size;
    Writer w(out, before);
    const size_t used =
        write_state(w, state, pictured ? picture : nullptr, out + before, size - before);
    if (used == 0) return false;
    std::memset(out + used, 0, before - used);
    return true;
}

// Trimmed to the bytes used, and empty when the state did not fit, which movie_keys_write reports
// as too many keys.
std::vector<uint8_t> save_state_bytes(const SaveState& state) {
    std::vector<uint8_t> bytes(SAVE_STATE_BYTES);
    Writer w(bytes.data(), bytes.size());
    bytes.resize(write_state(w, state, {}, nullptr, 0));
    return bytes;
}

bool save_state_read(const uint8_t* data, size_t size, SaveState& state, std::string& error,
                     bool with_keys) {
    Reader r(data, size);
    char magic[sizeof MAGIC];
    uint64_t format;
    if (!r.bytes(magic, sizeof magic) || std::memcmp(magic, MAGIC, sizeof MAGIC) != 0) {
        error = "not a vorn save state";
        return false;
    }
    if (!r.number(format, 4) || format < 1 || format > FORMAT) {
        error = "a vorn save state of another format";
        return false;
    }
    // Older formats lack some of these fields, so they are reset here, or a reused state would
    // keep values from an earlier read.
    state.movie = 0;
    state.picture = nullptr;
    state.picture_size = 0;
    state.by_frame = false;
    uint64_t picture = 0, check = 0, by_frame = 0;
    // The format decides which fields are read, and the first failure stops the chain. A picture
    // length that runs past the data fails the whole state, unlike a wrong check further down.
    if (!r.text(state.version, 64) || !read_start(r, state.start, format) ||
        !r.number(state.frames, 8) || (format >= 2 && !r.number(state.movie, 8)) ||
        (format >= 3 && (!r.number(picture, 4) || !r.number(check, 8) ||
                         (picture > 0 && size < PICTURE_AT + picture) || !r.number(by_frame, 1) ||
                         by_frame > 1))) {
        error = "a damaged vorn save state";
        return false;
    }
    if (state.frames > SAVE_STATE_MAX_FRAMES) {
        error = "a vorn save state of more than 48 hours of play";
        return false;
    }
    // The picture is not copied: it points into data, which must outlive its use.
    state.picture = data + PICTURE_AT;
    state.picture_size = picture;
    // A damaged picture is as none: the run is played again instead.
    if (picture == 0 || picture_check(state.picture, picture) != check) {
        state.picture = nullptr;
        state.picture_size = 0;
    }
    state.by_frame = by_frame == 1;
    // Without with_keys the read ends after the header, and the key lists in state stay as they
    // were.
    if (with_keys && !(state.by_frame ? read_frame_keys(r, state) : read_keys(r, state))) {
        error = "a damaged vorn save state";
        return false;
    }
    return true;
}
