#pragma once

#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/input/DeviceControls.h"
#include "platform/render/GlTextureCache.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiRect.h"

#include <string>
#include <vector>

struct ImDrawList;
struct ImFont;

namespace engine {
class Button;
class Image;
class Joystick;
class Slider;
class Text;
class UiLayout;
class World;
}

// Draws the canvases, back to front, at the frame's render step, and the immediate-mode overlay right
// after the OnGUI pass, into the current ImGui frame's background list, so they lie over the 3D scene
// and under the developer windows. Text uses DejaVu Sans Bold, loaded at a few sizes; make the
// painter before the first ImGui frame, which builds the font atlas.
class WindowUiPainter final : public engine::System {
public:
    const char* name() const override { return "ui painting"; }
    WindowUiPainter();
    void render(engine::World& world, float) override;
    void renderOverlay(engine::World& world) override;

private:
    struct Looks; // what the pointers and keys make the buttons look like this frame
    void image(const engine::Image& image, const engine::UiRect& r, const Looks& looks, float scale);
    void fill(const engine::Image& image, const engine::UiRect& r, unsigned colour, float rounding);
    void text(const std::string& text, const engine::UiRect& r, float pixels, engine::Color colour,
              engine::TextAlignment alignment);
    void slider(const engine::Slider& slider, const engine::UiRect& r, float scale);
    void joystick(const engine::Joystick& stick, const engine::UiRect& r, float scale);
    // Around the control that keyboard and gamepad players have on (see UiFocus).
    void focusRing(const engine::UiRect& r, float scale);
    ImFont* fontFor(float pixels) const;

    ImDrawList* list_ = nullptr;
    std::vector<ImFont*> fonts_; // smallest first
    // The device played with, as the frame began: the on-screen stick and the buttons that keys or a
    // pad also press are drawn only for pointers (and before any play), so they do not cover the play;
    // the focus ring only for the keys and pads (and before any play); texts name this device's controls.
    engine::DeviceControls::Device device_ = engine::DeviceControls::Device::None;
    engine::GlTextureCache textures_{engine::GlTextureCache::Sampling::Interface};
};
