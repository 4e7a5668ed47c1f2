// Feeds arbitrary music files to music_load and reads every stored part with fetch_note.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "machine/machine.h"
#include "music/music.h"
#include "music/music_store.h"
#include "support/fuzz_machine.h"

namespace {

// Every stored text ends with a NUL inside its buffer, and the store stays within its bounds.
void check_store() {
    check(song_store.song_count >= 0 && song_store.song_count <= MAX_SONGS);
    check(song_store.used <= song_store.buffer_size);
    for (int n = 1; n <= song_store.song_count; n++) {
        uint16_t start = song_store.song_start[n];
        check(start < song_store.buffer_size);
        for (uint8_t* buffer : song_store.part_buffer)
            check(std::memchr(buffer + start, 0, song_store.buffer_size - start) != nullptr);
    }
}

void read_every_song() {
    for (int16_t n = 1; n <= song_store.song_count; n++) {
        check(music_select(n) == 0);
        for (int p = 0; p < MUSIC_PARTS; p++) {
            while (fetch_note(p) == 1) {
                const MusicPart& part = music_part[p];
                check(part.octave >= 1 && part.octave <= 8);
                check(part.default_length >= 0 && part.default_length <= 32);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzMachine& fm = fuzz_machine();
    if (size == 0) return 0;
    // Small buffers reach the full-buffer paths; the game's size the rest.
    int16_t buffer_size = (data[0] & 1) ? 4096 : static_cast<int16_t>(4 + data[0]);
    int16_t show_text = (data[0] & 2) ? 1 : 0;
    music_finish();
    check(music_init(buffer_size) == 0);
    std::ofstream(fm.dir.path() / "vorn.bgm", std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    int16_t result = music_load("vorn.bgm", 140, show_text);
    check(result == 0 || result == E_NO_MEMORY || result == E_BAD_ARG || result == E_BAD_DATA);
    check_store();
    read_every_song();
    return 0;
}
