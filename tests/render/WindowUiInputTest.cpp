#include "app/WindowUiInput.h"

#include "platform/core/World.h"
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
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = type == SDL_CONTROLLERAXISMOTION ? 30000 : 0;
    return e;
}

// The on-screen controls are for pointers: they show from the start and after a click or a touch,
// and step aside once the keyboard or a pad is played with; the developer keys leave them be.
TEST(WindowUiInputTest, TheOnScreenControlsFollowTheLastDevicePlayed) {
    test::HeadlessWorld hw;
    WindowUiInput input(*hw.world().system<engine::PointerInput>(),
                        *hw.world().system<engine::PlayerInput>());
    const struct {
        const char* name;
        SDL_Event event;
        bool pointer;
    } steps[] = {
        {"at the start", SDL_Event{}, true},
        {"a key", key(SDLK_w), false},
        {"a click", click(), true},
        {"F1 opens the inspector", key(SDLK_F1), true},
        {"F2 shows the controls list", key(SDLK_F2), true},
        {"a pad button", pad(SDL_CONTROLLERBUTTONDOWN), false},
        {"a touch", touch(), true},
        {"the pad's stick pushed well over", pad(SDL_CONTROLLERAXISMOTION), false},
    };
    for (const auto& s : steps) {
        if (s.event.type != 0) input.handle(s.event, 1280, 720);
        EXPECT_EQ(input.pointerInUse(), s.pointer) << s.name;
    }
}

}
