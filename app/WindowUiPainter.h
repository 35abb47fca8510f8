#pragma once

#include "platform/core/Math.h"
#include "platform/render/GlTextureCache.h"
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

// Draws the canvases, back to front, and then the immediate-mode overlay into the current ImGui
// frame's background list, so they lie over the 3D scene and under the developer windows. Text uses
// DejaVu Sans Bold, loaded at a few sizes; make the painter before the first ImGui frame, which
// builds the font atlas.
class WindowUiPainter {
public:
    WindowUiPainter();
    // `touchControls`: whether to draw the on-screen stick and the buttons that keys or a pad also
    // press; hidden while the player uses the keyboard or a pad, so they do not cover the play.
    void draw(engine::World& world, bool touchControls = true);

private:
    struct Looks; // what the pointers and keys make the buttons look like this frame
    void image(const engine::Image& image, const engine::UiRect& r, const Looks& looks, float scale);
    void fill(const engine::Image& image, const engine::UiRect& r, unsigned colour, float rounding);
    void text(const std::string& text, const engine::UiRect& r, float pixels, engine::Color colour,
              const std::string& alignment);
    void slider(const engine::Slider& slider, const engine::UiRect& r, float scale);
    void joystick(const engine::Joystick& stick, const engine::UiRect& r, float scale);
    void overlay(engine::World& world);
    ImFont* fontFor(float pixels) const;

    ImDrawList* list_ = nullptr;
    std::vector<ImFont*> fonts_; // smallest first
    engine::GlTextureCache textures_{engine::GlTextureCache::Sampling::Interface};
};
