// Gamepad buttons, chords and the left stick as the player's keys, and remapping them; then a
// virtual controller through SDL itself, plugged in and out.
#include "frontend/sdl/gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "frontend/sdl/sdl_input.h"

namespace {
using B = SDL_GameControllerButton;

// Presses a button on controller 0 and returns the actions that this press sets off, which may be
// none.
std::vector<Action> press(Gamepad& pad, const KeyBindings& b, B button) {
    return pad.button(0, button, true, b);
}

TEST(Gamepad, DefaultButtonsAreTheGamesKeys) {
    const KeyBindings b = key_bindings_make({});
    const std::vector<std::pair<B, std::vector<Action>>> cases = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Action::LEFT}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Action::RIGHT}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {Action::UP}},
        {SDL_CONTROLLER_BUTTON_A, {Action::UP}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Action::DOWN}},
        {SDL_CONTROLLER_BUTTON_B, {Action::DOWN}},
        {SDL_CONTROLLER_BUTTON_START, {Action::RETURN}},
        {SDL_CONTROLLER_BUTTON_BACK, {}},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, {}},
    };
    for (const auto& [button, want] : cases) {
        // A new pad for each case, because buttons stay held: with START down from an earlier
        // case, BACK would complete the stop chord instead of giving nothing.
        Gamepad pad;
        EXPECT_EQ(press(pad, b, button), want) << button;
    }
}

TEST(Gamepad, BackHeldWithStartIsStopInEitherOrderAndAHeldButtonFiresOnce) {
    const KeyBindings b = key_bindings_make({});
    Gamepad pad;
    EXPECT_EQ(press(pad, b, SDL_CONTROLLER_BUTTON_BACK), std::vector<Action>{});
    // START completes the chord, and STOP takes the place of its own RETURN.
    EXPECT_EQ(press(pad, b, SDL_CONTROLLER_BUTTON_START), std::vector<Action>{Action::STOP});
    EXPECT_EQ(press(pad, b, SDL_CONTROLLER_BUTTON_START), std::vector<Action>{});  // still down
    pad.button(0, SDL_CONTROLLER_BUTTON_BACK, false, b);
    pad.button(0, SDL_CONTROLLER_BUTTON_START, false, b);
    EXPECT_EQ(press(pad, b, SDL_CONTROLLER_BUTTON_START), std::vector<Action>{Action::RETURN});
    // In this order START has already given its RETURN before BACK completes the chord, so the
    // player gets both actions.
    EXPECT_EQ(press(pad, b, SDL_CONTROLLER_BUTTON_BACK), std::vector<Action>{Action::STOP});
    // Another controller's buttons are its own.
    EXPECT_EQ(pad.button(1, SDL_CONTROLLER_BUTTON_START, true, b),
              std::vector<Action>{Action::RETURN});
}

TEST(Gamepad, TheStickMovesOncePerPushWithSomeSlack) {
    Gamepad pad;
    const auto x = SDL_CONTROLLER_AXIS_LEFTX, y = SDL_CONTROLLER_AXIS_LEFTY;
    // The push fires once and then stays latched until the stick is near rest. At -12000 it still
    // counts as pushed, so going back to -20000 gives nothing; after 0 the same push fires again.
    // This keeps a trembling stick from sending a row of moves.
    EXPECT_EQ(pad.axis(0, x, -20000), std::vector<Action>{Action::LEFT});
    EXPECT_EQ(pad.axis(0, x, -32768), std::vector<Action>{});
    EXPECT_EQ(pad.axis(0, x, -12000), std::vector<Action>{});  // not yet back at rest
    EXPECT_EQ(pad.axis(0, x, -20000), std::vector<Action>{});
    EXPECT_EQ(pad.axis(0, x, 0), std::vector<Action>{});
    EXPECT_EQ(pad.axis(0, x, -20000), std::vector<Action>{Action::LEFT});
    EXPECT_EQ(pad.axis(0, x, 32767), std::vector<Action>{Action::RIGHT});  // straight across
    // SDL's vertical axis grows downwards, so negative values are up. The horizontal axis is still
    // pushed right here, and the two don't disturb each other.
    EXPECT_EQ(pad.axis(0, y, -32768), std::vector<Action>{Action::UP});
    EXPECT_EQ(pad.axis(0, y, 32767), std::vector<Action>{Action::DOWN});
    EXPECT_EQ(pad.axis(0, SDL_CONTROLLER_AXIS_RIGHTX, 32767), std::vector<Action>{});
}

TEST(Gamepad, RemappedButtonsAndChordsTakeThePlaceOfTheDefaults) {
    const KeyBindings b = key_bindings_make(
        {{"pad.up", "x"}, {"pad.stop", "leftshoulder+rightshoulder"}, {"pad.pause", "back"}});
    Gamepad pad;
    // Naming x for pad.up removes the default button A instead of adding to it.
    EXPECT_EQ(press(pad, b, SDL_CONTROLLER_BUTTON_A), std::vector<Action>{});
    EXPECT_EQ(press(pad, b, SDL_CONTROLLER_BUTTON_X), std::vector<Action>{Action::UP});
    EXPECT_EQ(press(pad, b, SDL_CONTROLLER_BUTTON_BACK), std::vector<Action>{Action::PAUSE});
    // BACK is still held from the line above. RETURN and not STOP shows that the default chord
    // went away when pad.stop was given another.
    EXPECT_EQ(press(pad, b, SDL_CONTROLLER_BUTTON_START), std::vector<Action>{Action::RETURN});
    EXPECT_EQ(press(pad, b, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), std::vector<Action>{});
    EXPECT_EQ(press(pad, b, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
              std::vector<Action>{Action::STOP});
}

TEST(Gamepad, AHeldDirectionRepeatsAsAHeldKeyDoesAndStopsWhenLetGo) {
    const KeyBindings b = key_bindings_make({});
    Gamepad pad;
    const auto left = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    // The last argument is the time in milliseconds. The first repeat is due 400 after the press,
    // at 1400, and the next 50 later, at 1450.
    EXPECT_EQ(pad.button(0, left, true, b, 1000), std::vector<Action>{Action::LEFT});
    EXPECT_TRUE(pad.repeats(1399).empty());
    EXPECT_EQ(pad.repeats(1400), std::vector<Action>{Action::LEFT});
    EXPECT_TRUE(pad.repeats(1449).empty());
    EXPECT_EQ(pad.repeats(1450), std::vector<Action>{Action::LEFT});
    // A host held up for a second gets one repeat, not twenty.
    EXPECT_EQ(pad.repeats(2500), std::vector<Action>{Action::LEFT});
    EXPECT_TRUE(pad.repeats(2520).empty());
    pad.button(0, left, false, b, 2530);
    EXPECT_TRUE(pad.repeats(5000).empty());

    // Cycling and Return do not repeat; the stick does, until it is back at rest.
    pad.button(0, SDL_CONTROLLER_BUTTON_A, true, b, 6000);
    // Both buttons stay held from here on, so the later checks also show that they add nothing to
    // another button's repeats.
    pad.button(0, SDL_CONTROLLER_BUTTON_START, true, b, 6000);
    EXPECT_TRUE(pad.repeats(7000).empty());
    pad.axis(0, SDL_CONTROLLER_AXIS_LEFTY, 30000, 8000);
    EXPECT_EQ(pad.repeats(8400), std::vector<Action>{Action::DOWN});
    pad.axis(0, SDL_CONTROLLER_AXIS_LEFTY, 0, 8410);
    EXPECT_TRUE(pad.repeats(9000).empty());
    // Letting go of a button that is not the one repeating leaves the repeat alone.
    pad.button(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, b, 10000);
    // The newest press takes over the repeat and starts its delay afresh: 10100 + 400 = 10500.
    // Letting go of right at 10200 must neither end nor delay it.
    pad.button(0, SDL_CONTROLLER_BUTTON_B, true, b, 10100);  // down: now this one repeats
    pad.button(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, b, 10200);
    EXPECT_EQ(pad.repeats(10500), std::vector<Action>{Action::DOWN});
}

// A controller as SDL sees one: plugged in, its buttons and stick through the event queue,
// unplugged. SDL_JoystickAttachVirtualEx makes it; a mapping makes it a game controller.
class VirtualPad : public testing::Test {
  protected:
    void SetUp() override {
        // Set before SDL_Init, as the joystick drivers are chosen while SDL starts. It keeps the
        // HIDAPI driver from bringing in real controllers.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    // Values set on a virtual joystick become events only at an update, so this updates first and
    // then empties the queue through translate. Changes made between two calls therefore arrive
    // together, and a call also discards keys a test doesn't care about.
    std::vector<HostKey> drain(SdlInput& input) {
        SDL_GameControllerUpdate();
        std::vector<HostKey> keys;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            const InputResult r = input.translate(e);
            keys.insert(keys.end(), r.keys.begin(), r.keys.end());
        }
        return keys;
    }
};

std::vector<HostKeyKind> kinds(const std::vector<HostKey>& keys) {
    std::vector<HostKeyKind> out;
    for (const HostKey& k : keys) out.push_back(k.kind);
    return out;
}

TEST_F(VirtualPad, PluggedInItsButtonsAndStickEnterAsKeys) {
    SDL_VirtualJoystickDesc desc{};
    // SDL refuses a description whose version field doesn't match, so zeroing the struct is not
    // enough.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full count of axes and buttons, the game controller constants can serve as the
    // joystick's own button and axis numbers below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "vorn test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index)) << "no mapping for the virtual pad";
    SdlInput input;
    drain(input);  // the arrival opens it
    // SDL finds only joysticks that are already open by their instance ID, so a result here proves
    // that the input opened the pad on its arrival. The test borrows the pointer and doesn't close
    // it.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr) << SDL_GetError();

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(kinds(drain(input)), std::vector<HostKeyKind>{HostKeyKind::UP});
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    // BACK goes down in a drain of its own, so that START in the next one completes the chord.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_BACK, 1);
    drain(input);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(kinds(drain(input)), std::vector<HostKeyKind>{HostKeyKind::STOP});
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(kinds(drain(input)), std::vector<HostKeyKind>{HostKeyKind::LEFT});

    // Unplugged, and plugged in again: it works as before.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    // The pad goes away with BACK, START and the stick still held, and that must not enter any
    // key.
    EXPECT_TRUE(drain(input).empty());
    const int again = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(again, 0) << SDL_GetError();
    drain(input);
    // Index and pointer are fetched anew, since those of the detached pad no longer stand for a
    // device.
    stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(again));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    EXPECT_EQ(kinds(drain(input)), std::vector<HostKeyKind>{HostKeyKind::RIGHT});
    SDL_JoystickDetachVirtual(again);
}

}  // namespace
