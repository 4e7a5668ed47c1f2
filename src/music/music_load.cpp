#include "music/music.h"
#include "music/music_player.h"
#include "music/music_store.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace {

// One song's three part texts as they are split off the file.
struct SongTexts {
    uint16_t length[MUSIC_PARTS];
    int part;
};

void append_byte(SongTexts& song, uint8_t byte) {
    uint8_t* buffer = song_store.part_buffer[song.part];
    size_t offset = song_store.used + song.length[song.part];
    if (offset >= static_cast<size_t>(song_store.buffer_size)) return;
    buffer[offset] = byte;
    buffer[offset + 1] = 0;  // the store's spare last byte takes the NUL of a full buffer
    song.length[song.part]++;
}

// Returns the position after the comment's line feed, or at the end mark.
size_t skip_comment(const uint8_t* block, size_t i) {
    while (block[i] != END_MARK && block[i] != '\n') i++;
    return block[i] == END_MARK ? i : i + 1;
}

size_t take_quoted(const uint8_t* block, size_t i, int16_t show_text) {
    while (block[i] != END_MARK && block[i] != '"' && block[i] != '\n') {
        if (show_text == 1) console_put(block[i]);
        i++;
    }
    if (show_text == 1) console_write("\r\n");
    return block[i] == END_MARK ? i : i + 1;
}

// Splits one song off the block from i, leaving i where the next one starts; true when the
// song ended with the data.
bool split_song(const uint8_t* block, size_t& i, SongTexts& song, int16_t show_text) {
    // A song that failed earlier may have left bytes here: every part starts as an empty text.
    for (uint8_t* buffer : song_store.part_buffer) buffer[song_store.used] = 0;
    for (;;) {
        uint8_t byte = block[i];
        if (byte == END_MARK) return true;
        i++;
        switch (byte) {
            case '*':
                return false;
            case ';':
            case '#':
                i = skip_comment(block, i);
                break;
            case '\n':
                song.part = 0;
                break;
            case '"':
                i = take_quoted(block, i, show_text);
                break;
            case ',':
            case ':':
                if (song.part < MUSIC_PARTS - 1) song.part++;
                break;
            case ' ':
            case '\t':
                break;
            default:
                append_byte(song, byte);
                break;
        }
    }
}

void upper_case(const SongTexts& song) {
    for (int p = 0; p < MUSIC_PARTS; p++) {
        uint8_t* text = song_store.part_buffer[p] + song_store.used;
        for (uint16_t k = 0; k < song.length[p]; k++)
            if (text[k] >= 'a' && text[k] <= 'z')
                text[k] = static_cast<uint8_t>(text[k] - 'a' + 'A');
    }
}

int16_t keep_song(const SongTexts& song, int16_t tempo) {
    uint16_t longest = 0;
    for (uint16_t length : song.length) longest = length > longest ? length : longest;
    upper_case(song);
    if (song_store.song_count == MAX_SONGS) return E_BAD_ARG;
    if (song_store.used + longest + 1 > song_store.buffer_size) return E_NO_MEMORY;
    song_store.song_count++;
    song_store.song_start[song_store.song_count] = song_store.used;
    song_store.used = static_cast<uint16_t>(song_store.used + longest + 1);
    for (int p = 0; p < MUSIC_PARTS; p++) rewind_part(p);
    if (fetch_note(0) == 0) return E_BAD_DATA;
    fetch_note(1);
    fetch_note(2);
    if (music_set_tempo(tempo) == 0) song_store.song_tempo[song_store.song_count] = tempo;
    return 0;
}

}  // namespace

int16_t store_songs(const uint8_t* block, int16_t tempo, int16_t show_text) {
    size_t i = 0;
    for (;;) {
        SongTexts song{};
        bool data_ended = split_song(block, i, song, show_text);
        int16_t result = keep_song(song, tempo);
        if (result != 0 || data_ended) return result;
    }
}

int16_t music_load(const char* file_name, int16_t tempo, int16_t show_text) {
    if (!music_player.initialised) return E_NO_MEMORY;
    DosFile* file = dos_open(file_name, "rb");
    if (!file) return E_NOT_FOUND;
    size_t capacity = 3 * static_cast<size_t>(song_store.buffer_size);
    uint8_t* block = static_cast<uint8_t*>(mem_alloc(capacity + 1));
    if (!block) {
        dos_close(file);
        return E_NO_MEMORY;
    }
    // A read that fails part-way counts as the end of the data.
    size_t size = dos_read(file, block, capacity);
    block[size] = END_MARK;
    dos_close(file);
    int16_t result = store_songs(block, tempo, show_text);
    mem_free(block);
    return result;
}
