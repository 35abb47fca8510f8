#include "app/WindowUiInput.h"

#include "platform/input/PlayerInput.h"
#include "platform/ui/PointerInput.h"

#include <cmath>
#include <imgui.h>
#include <imgui_internal.h>

namespace {
constexpr long long kMouse = -1; // fingers use their own ids, which SDL keeps non-negative
// Sticks rest a little off centre; below this they read 0, and the range above it is stretched to 0..1.
constexpr float kStickDeadZone = 0.2f;

// Whether a point (in window points, as ImGui counts them) lies on a developer window drawn last
// frame. Asked of the windows themselves: ImGui's WantCaptureMouse lags a frame behind a click, and
// after a click in the inspector it can stay set, which took every later click away from the game.
bool overDeveloperWindow(float x, float y) {
    const ImGuiContext* context = ImGui::GetCurrentContext();
    if (!context) return false;
    for (const ImGuiWindow* w : context->Windows)
        if (w->Active && !w->Hidden && !(w->Flags & ImGuiWindowFlags_NoInputs) &&
            w->Rect().Contains(ImVec2(x, y)))
            return true;
    return false;
}

float stickAxis(Sint16 raw) {
    const float v = std::fmax(-1.0f, static_cast<float>(raw) / 32767.0f);
    const float beyond = std::fabs(v) - kStickDeadZone;
    return beyond <= 0.0f ? 0.0f : std::copysign(beyond / (1.0f - kStickDeadZone), v);
}
}

WindowUiInput::WindowUiInput(engine::PointerInput& pointer, engine::PlayerInput& player)
    : pointer_(pointer), player_(player) {
    // Pads plugged in at start arrive as "added" events too, once the subsystem is up.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

WindowUiInput::~WindowUiInput() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowUiInput::handle(const SDL_Event& e, int drawableWidth, int drawableHeight) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        mouse(e, drawableWidth, drawableHeight);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        finger(e, drawableWidth, drawableHeight);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
        break;
    default:
        pad(e);
        break;
    }
}

bool WindowUiInput::letsGo(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_WINDOWEVENT:
        return true;
    case SDL_CONTROLLERAXISMOTION: // a stick back at rest
        return stickAxis(e.caxis.value) == 0.0f;
    default:
        return false;
    }
}

void WindowUiInput::mouse(const SDL_Event& e, int drawableWidth, int drawableHeight) {
    // Touches arrive on their own; SDL's mouse copies of them would press twice.
    const bool motion = e.type == SDL_MOUSEMOTION;
    if ((motion ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return;
    if (!motion && e.button.button != SDL_BUTTON_LEFT) return;
    // Mouse positions are in window points, which differ from pixels on high-density screens.
    int w = drawableWidth, h = drawableHeight;
    if (SDL_Window* window = SDL_GetWindowFromID(motion ? e.motion.windowID : e.button.windowID))
        SDL_GetWindowSize(window, &w, &h);
    const float sx = static_cast<float>(drawableWidth) / static_cast<float>(std::max(w, 1));
    const float sy = static_cast<float>(drawableHeight) / static_cast<float>(std::max(h, 1));
    const int x = motion ? e.motion.x : e.button.x, y = motion ? e.motion.y : e.button.y;
    const engine::Vec2 at{static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    if (motion)
        pointer_.pointerMove(kMouse, at);
    else if (e.type == SDL_MOUSEBUTTONUP) {
        pointer_.pointerUp(kMouse, at);
        pointer_.pointerMove(kMouse, at); // the mouse stays, hovering
    } else if (!overDeveloperWindow(static_cast<float>(x), static_cast<float>(y)))
        pointer_.pointerDown(kMouse, at);
}

void WindowUiInput::finger(const SDL_Event& e, int drawableWidth, int drawableHeight) {
    const engine::Vec2 at{e.tfinger.x * static_cast<float>(drawableWidth),
                          e.tfinger.y * static_cast<float>(drawableHeight)};
    const auto id = static_cast<long long>(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN)
        pointer_.pointerDown(id, at);
    else if (e.type == SDL_FINGERUP)
        pointer_.pointerUp(id, at);
    else
        pointer_.pointerMove(id, at);
}

void WindowUiInput::pad(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            releaseAll();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (!name) break;
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            player_.padButtonDown(name);
        else
            player_.padButtonUp(name);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = stickAxis(e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            stickY_ = -stickAxis(e.caxis.value); // SDL's y points down
        player_.padStick({stickX_, stickY_});
        break;
    default:
        break;
    }
}

void WindowUiInput::releaseAll() {
    stickX_ = stickY_ = 0.0f;
    player_.releaseAll();
    pointer_.cancelAll();
}
