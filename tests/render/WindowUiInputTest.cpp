#include "app/WindowUiInput.h"
#include "app/WindowKeyboard.h"

#include "platform/core/World.h"
#include "platform/input/DeviceControls.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/PointerInput.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event click() {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    return e;
}

SDL_Event touch() {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    return e;
}

SDL_Event pad(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    return e;
}

SDL_Event stick(Sint16 x) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = x;
    return e;
}

// The on-screen controls and the texts follow the device last played with: a pointer from the start
// and after a click or a touch, the keyboard or the pad once it is played with; the developer keys
// and a stick at rest leave it be.
TEST(WindowUiInputTest, TheDeviceInUseIsTheLastOnePlayed) {
    using Device = engine::DeviceControls::Device;
    test::HeadlessWorld hw;
    WindowUiInput input(*hw.world().system<engine::PointerInput>(),
                        *hw.world().system<engine::PlayerInput>());
    WindowKeyboard keyboard(*hw.world().system<engine::PlayerInput>());
    const struct {
        const char* name;
        SDL_Event event;
        Device device;
    } steps[] = {
        {"at the start", SDL_Event{}, Device::None},
        {"a key", key(SDLK_w), Device::Keyboard},
        {"a click", click(), Device::Pointer},
        {"F1 opens the inspector", key(SDLK_F1), Device::Pointer},
        {"F2 shows the controls list", key(SDLK_F2), Device::Pointer},
        {"a pad button", pad(SDL_CONTROLLERBUTTONDOWN), Device::Gamepad},
        {"a touch", touch(), Device::Pointer},
        {"the pad's stick brushed", stick(8000), Device::Pointer},
        {"the pad's stick pushed well over", stick(30000), Device::Gamepad},
    };
    for (const auto& s : steps) {
        // The window hands keys to both, as WindowedGame does.
        if (s.event.type == SDL_KEYDOWN) keyboard.keyDown(s.event.key.keysym.sym);
        if (s.event.type != 0) input.handle(s.event, 1280, 720);
        hw.step(); // pointers take effect when the frame samples input
        EXPECT_EQ(hw.world().system<engine::DeviceControls>()->device(), s.device) << s.name;
    }
}

}
