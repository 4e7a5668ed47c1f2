/*
 * Binds a fresh machine to the test's scratch directory and runs test bodies on it. The page is
 * cleared by each run but the pattern registry is not, so a test that runs repeatedly and counts
 * on pattern numbers resets it itself.
 */
#include "gfx_test.h"

#include "bfnt_builder.h"
#include "gfx/sprite_registry.h"
#include "platform/graphics.h"

GfxTest::GfxTest() {
    MachineConfig config;
    config.game_dir = dir_.path();
    machine_ = std::make_unique<Machine>(config);
    machine_bind(machine_.get());
    sprite_registry_reset();
}

GfxTest::~GfxTest() {
    sprite_registry_reset();
}

void GfxTest::run(const std::function<void()>& body) {
    machine_run(*machine_, [&] {
        gfx_draw_page(0);
        gfx_clear();
        body();
    });
}

void GfxTest::write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
    write_bytes(dir_.path() / name, bytes);
}

int GfxTest::lit_pixels() const {
    int lit = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) lit += pixel(x, y) != 0;
    return lit;
}
