// Feeds arbitrary files to sprite_load_set, then draws whatever was registered with every put at
// places taken from the file's last bytes.
#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "platform/graphics.h"
#include "support/fuzz_machine.h"

namespace {

// Reads a little-endian word that ends from_end bytes before the end of the file, or gives 0 when
// the file is too short. With 6 bytes, from_end 4 reads bytes 0 and 1.
int16_t signed_word(const uint8_t* data, size_t size, size_t from_end) {
    if (size < from_end + 2) return 0;
    const uint8_t* p = data + size - from_end - 2;
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

// Transparent pixels hold colour 0 in every colour plane.
void check_planes(const SpritePattern* pattern) {
    // Plane 0 is the mask and planes 1 to 4 hold colour, all of this size. Mask 0xF0 with colour
    // 0x08 fails.
    size_t bytes = static_cast<size_t>(pattern->width_bytes) * pattern->height;
    const uint8_t* mask = sprite_plane(pattern, 0);
    for (int k = 1; k <= 4; ++k)
        for (size_t b = 0; b < bytes; ++b) check((sprite_plane(pattern, k)[b] & ~mask[b]) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzMachine& fm = fuzz_machine();
    fm.write("vorn.gp0", data, size);
    // Drops patterns left by the previous input, which would otherwise be counted below.
    sprite_registry_reset();
    int16_t result = sprite_load_set("vorn.gp0");
    check(result > 0 || result == -8 || result == -13 || result == -31);
    int16_t registered = 0;
    while (sprite_pattern(registered) != nullptr) ++registered;
    // The count must match only after success; whatever a refused file left registered is still
    // drawn.
    if (result > 0) check(registered == result);
    int16_t x = signed_word(data, size, 0), y = signed_word(data, size, 2);
    int16_t zoom = signed_word(data, size, 4);
    for (int16_t n = 0; n < registered && n < 4; ++n) {
        check_planes(sprite_pattern(n));
        sprite_put(static_cast<int16_t>(x & 0x3FF), static_cast<int16_t>(y & 0x1FF), n);
        // Unmasked, so coordinates may be negative or far off the screen.
        sprite_put(x, y, n);
        sprite_put_scaled(x, y, n, static_cast<int16_t>(zoom & 0x0F));
        // The XOR keeps the two zoom arguments different.
        sprite_put_zoomed(x, y, n, zoom, static_cast<int16_t>(zoom ^ 0x155));
    }
    box_fill(x, y, zoom, static_cast<int16_t>(x ^ y), 7);
    vline(x, y, zoom, 9);
    return 0;
}
