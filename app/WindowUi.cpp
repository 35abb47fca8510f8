/*
 * Ties the UI to the world: the painter is registered as a system, while events go to the input
 * and F2 to the help panel.
 */
#include "app/WindowUi.h"

#include "platform/core/World.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/PointerInput.h"

WindowUi::WindowUi(engine::World& world)
    : world_(world), input_(*world.system<engine::PointerInput>(), *world.system<engine::PlayerInput>()) {
    painter_ = &world.addSystem(std::make_unique<WindowUiPainter>());
}

void WindowUi::handle(const SDL_Event& event) {
    // Repeats are skipped, or holding F2 would flicker the panel.
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F2) help_.toggle();
    input_.handle(event, world_.app().screenWidth, world_.app().screenHeight);
}

void WindowUi::drawHelp() {
    help_.draw();
}
