/*
 * Swaps the glyphs in the user glyph memory for those of a file and later puts the earlier ones
 * back. glyph_backup must run before glyph_load, since it copies whatever the memory holds at that
 * moment. One copy is held per thread until glyph_restore writes it back or glyph_backup_discard
 * drops it.
 */
#include "game/program_state.h"
#include "gfx/bfnt.h"
#include "gfx/glyph.h"
#include "platform/glyph_memory.h"
#include "platform/memory.h"

namespace {

// The machine's own glyphs, held from glyph_backup to glyph_restore.
thread_local uint8_t* saved_glyphs = nullptr;

}  // namespace

StateBlock saved_glyphs_state() {
    return state_block(saved_glyphs);
}

int glyph_backup() {
    // A second backup could copy a loaded font over the glyphs to be restored, so the first copy
    // stays.
    if (saved_glyphs != nullptr) return 0;
    auto* copy = static_cast<uint8_t*>(mem_alloc(UCG_COUNT * UCG_BYTES));
    if (copy == nullptr) return 0;
    for (int k = 0; k < UCG_COUNT; ++k) ucg_read(k, copy + k * UCG_BYTES);
    saved_glyphs = copy;
    return 1;
}

int glyph_load(const char* path) {
    auto* body = static_cast<uint8_t*>(mem_alloc(BFNT_GLYPH_BODY_BYTES));
    if (body == nullptr) return 0;
    // Nothing is written unless the whole body was read.
    int result = bfnt_read_glyphs(path, body);
    if (result == 1)
        for (int k = 0; k < UCG_COUNT; ++k) ucg_write(k, body + k * UCG_BYTES);
    mem_free(body);
    return result;
}

int glyph_restore() {
    if (saved_glyphs == nullptr) return 0;
    uint8_t* copy = saved_glyphs;
    saved_glyphs = nullptr;
    for (int k = 0; k < UCG_COUNT; ++k) ucg_write(k, copy + k * UCG_BYTES);
    mem_free(copy);
    return 1;
}

void glyph_backup_discard() {
    mem_free(saved_glyphs);
    saved_glyphs = nullptr;
}
