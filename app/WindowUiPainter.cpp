/*
 * Paints the game's canvases and the overlay's items into ImGui's background draw list, which lies
 * behind the ImGui windows. Fonts are loaded once, at construction; after that render() lays out
 * the widgets each frame and hands them, in draw order, to the painter for their kind, so later
 * ones cover earlier ones. The helpers draw to list_ and choose texts by device_, so both must be
 * set before they run. renderOverlay() sets list_ itself but uses device_ as render() last left
 * it.
 */
#include "app/WindowUiPainter.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/DeviceControls.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayGui.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <imgui.h>
#include <iostream>
#include <vector>

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Glyphs are drawn at the loaded size just above the one asked for, so they are only ever shrunk.
constexpr float kFontSizes[] = {16.0f, 24.0f, 36.0f, 54.0f, 80.0f, 120.0f};
constexpr float kPi = 3.14159265f;
// Latin text, and the few symbols the HUD shows: arrows, a face for the runners, a flag for the
// bullfighters, a star, and the wardrobe's tick.
constexpr ImWchar kGlyphs[] = {0x0020, 0x00ff, 0x2190, 0x2199, 0x2605, 0x2605, 0x263b,
                               0x263b, 0x2691, 0x2691, 0x2713, 0x2713, 0};

// ImGui takes a vertex colour as one 32-bit number. Each part is clamped to 0..1 and scaled to a
// byte, so 0.5 becomes 128.
unsigned packed(engine::Color c) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
}

// The on-screen stick, and the buttons beside it that keys or a pad also press: the touch controls.
bool touchControl(const engine::Widget& w, const std::vector<const engine::Canvas*>& stickCanvases) {
    if (dynamic_cast<const engine::Joystick*>(&w)) return true;
    // Walks up through the parents, so the label or icon inside a bound button counts along with
    // the button. A binding alone is not enough: its canvas must also hold a stick, which keeps
    // bound buttons on other canvases visible.
    for (const engine::GameObject* o = &w.gameObject(); o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (o->GetComponent<engine::KeyBinding>())
            return std::find(stickCanvases.begin(), stickCanvases.end(), w.canvas()) != stickCanvases.end();
    return false;
}

// Multiplies part by part, alpha included, so white changes nothing and a half-clear tint halves
// the opacity.
engine::Color times(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

ImVec2 corner(const engine::UiRect& r) {
    return {r.x, r.y};
}

ImVec2 far(const engine::UiRect& r) {
    return {r.x + r.width, r.y + r.height};
}

}

// The systems render() looks up once per frame, for images to ask how their button looks. Either
// pointer may be null, which counts as nothing hovered, pressed or held.
struct WindowUiPainter::Looks {
    const engine::PointerInput* pointer;
    const engine::DeviceControls* devices;

    // The button whose look an image shows: the one on its object that targets it, or that targets
    // nothing (and so tints its own image).
    static const engine::Button* owner(const engine::Image& image) {
        for (const engine::Button* b : image.gameObject().GetComponents<engine::Button>())
            if (b->targetGraphic == &image || !b->targetGraphic) return b;
        return nullptr;
    }
    engine::Color tint(const engine::Button& b) const {
        // A button held by key or pad looks the same as one pressed by the pointer.
        const bool pressed = (pointer && pointer->pressed(b)) || (devices && devices->held(b));
        return b.tint(pointer && pointer->hovered(b), pressed);
    }
};

WindowUiPainter::WindowUiPainter() {
    // Needs a live ImGui context, and must run before the first frame, because the glyphs are
    // packed into the font texture then.
    ImGuiIO& io = ImGui::GetIO();
    // The developer windows keep ImGui's own font: the first one added becomes the default.
    if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
    // Without the file fonts_ stays empty, which fontFor() takes as the sign to use ImGui's first
    // font.
    if (!std::filesystem::exists(kFontFile)) {
        std::cerr << "corvalenta: " << kFontFile
                  << " is missing (package fonts-dejavu-core); texts use ImGui's font\n";
        return;
    }
    // Loaded from small to large, the order fontFor() relies on. ImGui keeps the pointer to
    // kGlyphs, not a copy, so the ranges have to outlive this call.
    for (float size : kFontSizes)
        fonts_.push_back(io.Fonts->AddFontFromFileTTF(kFontFile, size, nullptr, kGlyphs));
}

ImFont* WindowUiPainter::fontFor(float pixels) const {
    if (fonts_.empty()) return ImGui::GetIO().Fonts->Fonts[0];
    // The first font that is large enough wins: 30 pixels takes the 36 font. Above 120 none is,
    // and the largest is scaled up.
    for (ImFont* font : fonts_)
        if (font->FontSize >= pixels) return font;
    return fonts_.back();
}

void WindowUiPainter::render(engine::World& world, float) {
    list_ = ImGui::GetBackgroundDrawList();
    const engine::UiLayout layout(world.app().screenWidth, world.app().screenHeight);
    const Looks looks{world.system<engine::PointerInput>(), world.system<engine::DeviceControls>()};
    const std::vector<engine::Widget*> widgets = engine::widgetsInDrawOrder(world);
    using Device = engine::DeviceControls::Device;
    // With no DeviceControls system the device is None, and the touch controls are drawn.
    device_ = looks.devices ? looks.devices->device() : Device::None;
    const bool touchControls = device_ == Device::None || device_ == Device::Pointer;
    // Gathered in a pass of its own, before painting, because a bound button may come earlier in
    // the draw order than the stick on its canvas.
    std::vector<const engine::Canvas*> stickCanvases;
    if (!touchControls)
        for (const engine::Widget* w : widgets)
            if (dynamic_cast<const engine::Joystick*>(w)) stickCanvases.push_back(w->canvas());
    for (const engine::Widget* w : widgets) {
        if (!touchControls && touchControl(*w, stickCanvases)) continue;
        const engine::UiRect r = layout.windowRect(*w);
        // The first matching kind paints the widget; one of no kind listed here draws nothing.
        // Font sizes are in layout units and are scaled to pixels on the way.
        if (const auto* i = dynamic_cast<const engine::Image*>(w))
            image(*i, r, looks, layout.scale());
        else if (const auto* t = dynamic_cast<const engine::Text*>(w))
            text(t->text, r, static_cast<float>(t->fontSize) * layout.scale(), t->color, t->alignment);
        else if (const auto* s = dynamic_cast<const engine::Slider*>(w))
            slider(*s, r, layout.scale());
        else if (const auto* j = dynamic_cast<const engine::Joystick*>(w))
            joystick(*j, r, layout.scale());
    }
    // The ring is for the keys and the pad; under the mouse it would sit on a button other than the one
    // just clicked. It comes back, where it was, at the next key or pad press.
    if (const auto* focus = world.system<engine::UiFocus>();
        device_ != Device::Pointer && focus && focus->focused())
        focusRing(layout.windowRect(*focus->focused()), layout.scale());
}

void WindowUiPainter::image(const engine::Image& image, const engine::UiRect& r, const Looks& looks,
                            float scale) {
    engine::Color colour = image.color;
    float rounding = 14.0f * scale;
    if (const engine::Button* button = Looks::owner(image)) {
        colour = times(colour, looks.tint(*button));
        // Buttons are rounded by a quarter of their shorter side instead of the fixed radius: 200
        // by 80 gives 20. focusRing() uses the same quarter so that its corners match.
        rounding = std::min(r.width, r.height) * 0.25f;
        // A soft drop shadow lifts buttons off the scene behind them.
        const float lift = 3.0f * scale;
        // The shadow's alpha follows the button's, so a fading button does not leave a dark patch:
        // at half opacity it is 0.15. It must be added before the image to lie under it.
        list_->AddRectFilled({r.x, r.y + lift}, {r.x + r.width, r.y + r.height + lift},
                             packed({0.0f, 0.0f, 0.0f, 0.3f * colour.a}), rounding);
    }
    if (colour.a <= 0.0f) return;
    fill(image, r, packed(colour), rounding);
}

void WindowUiPainter::fill(const engine::Image& image, const engine::UiRect& r, unsigned colour,
                           float rounding) {
    // Textures are stored bottom row first, so the top of the rectangle samples v = 1.
    const ImTextureID texture =
        image.sprite ? reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textures_.get(image.sprite)))
                     : ImGui::GetIO().Fonts->TexID;
    // An image with no fill method is drawn whole, whatever its fill amount says.
    const float amount = image.fillMethod == engine::FillMethod::None ? 1.0f : image.fillAmount();
    if (amount <= 0.0f) return;
    if (image.fillMethod != engine::FillMethod::Radial) {
        // Every method but Radial fills from the left. The texture is cut at the same share as the
        // rectangle, so the picture is cropped and not squeezed: 200 wide at 0.25 draws 50 pixels
        // with the texture's left quarter. The rounding is held to half the drawn width, here 25,
        // so a thin bar keeps a sensible shape.
        const ImVec2 end{r.x + r.width * amount, r.y + r.height};
        if (image.sprite)
            list_->AddImageRounded(texture, corner(r), end, {0.0f, 1.0f}, {amount, 0.0f}, colour,
                                   std::min(rounding, r.width * amount * 0.5f));
        else
            list_->AddRectFilled(corner(r), end, colour, std::min(rounding, r.width * amount * 0.5f));
        return;
    }
    // Radial: a pie clockwise from twelve o'clock, each point sampling the texture where it lies.
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    // Maps a point in the rectangle to the texture, with v running upwards. Without a sprite each
    // point samples the font texture's white pixel, which leaves the plain colour.
    auto uvAt = [&](ImVec2 p) {
        return image.sprite ? ImVec2{(p.x - r.x) / r.width, 1.0f - (p.y - r.y) / r.height} : white;
    };
    const ImVec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // A full circle gets 64 slices and a quarter 16; the floor of 3 keeps a very small share drawn
    // as a few thin slices.
    const int segments = std::max(3, static_cast<int>(std::ceil(64.0f * amount)));
    // The texture has to be pushed before space is reserved, so that the triangles land in a draw
    // command that uses it.
    list_->PushTextureID(texture);
    // Reserves three indices and three vertices per slice; the loop must write exactly that many.
    list_->PrimReserve(segments * 3, segments * 3);
    for (int i = 0; i < segments; ++i) {
        // Angle 0 points straight up, hence sine for x and minus cosine for y, which grows
        // downwards. With amount 0.25 the last angle is a quarter turn, at the middle of the right
        // edge. Width and height are halved separately, so a rectangle that is not square gives an
        // ellipse.
        const float a0 = 2.0f * kPi * amount * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * kPi * amount * static_cast<float>(i + 1) / static_cast<float>(segments);
        const ImVec2 p0{centre.x + std::sin(a0) * r.width * 0.5f, centre.y - std::cos(a0) * r.height * 0.5f};
        const ImVec2 p1{centre.x + std::sin(a1) * r.width * 0.5f, centre.y - std::cos(a1) * r.height * 0.5f};
        for (const ImVec2& p : {centre, p0, p1}) {
            // The index goes first because PrimWriteVtx() moves _VtxCurrentIdx on to the next
            // vertex.
            list_->PrimWriteIdx(static_cast<ImDrawIdx>(list_->_VtxCurrentIdx));
            list_->PrimWriteVtx(p, uvAt(p), colour);
        }
    }
    list_->PopTextureID();
}

void WindowUiPainter::text(const std::string& marked, const engine::UiRect& r, float pixels,
                           engine::Color colour, engine::TextAlignment alignment) {
    // Resolved for the device first, since the result is what gets tested, measured and drawn.
    const std::string text = engine::DeviceControls::forDevice(marked, device_);
    if (text.empty() || colour.a <= 0.0f) return;
    ImFont* font = fontFor(pixels);
    const auto width = [&](const std::string& line) {
        // Measures at the size drawn, not the size the font was loaded at, or wrapping and
        // alignment would be off.
        return font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, line.c_str()).x;
    };
    // A line wider than its box breaks between words, each line aligned as the whole would be.
    std::vector<std::string> lines{""};
    std::size_t from = 0;
    // Stepping past the end stops the loop. For "go now" the words start at 0 and 3; the second
    // ends at 6, from becomes 7, and 7 is beyond the size of 6.
    while (from <= text.size()) {
        std::size_t to = text.find(' ', from);
        if (to == std::string::npos) to = text.size();
        const std::string word = text.substr(from, to - from);
        const std::string joined = lines.back().empty() ? word : lines.back() + " " + word;
        // A word is never split: one too wide for the box gets a line to itself and sticks out.
        // The empty test keeps such a word from leaving a blank line above it.
        if (!lines.back().empty() && width(joined) > r.width)
            lines.push_back(word);
        else
            lines.back() = joined;
        from = to + 1;
    }
    const float lineHeight = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, "Ag").y;
    // Centres the whole block of lines: two lines of 20 in a box 100 high start 30 below its top.
    // Too many lines spill out evenly above and below.
    float y = r.y + (r.height - lineHeight * static_cast<float>(lines.size())) * 0.5f;
    // A soft shadow keeps light text readable over a bright sky or sand.
    const float drop = std::max(1.0f, pixels / 20.0f);
    for (const std::string& line : lines) {
        const float w = width(line);
        float x = r.x + (r.width - w) * 0.5f;
        if (alignment == engine::TextAlignment::Left) x = r.x;
        if (alignment == engine::TextAlignment::Right) x = r.x + r.width - w;
        const unsigned shadow = packed({0.0f, 0.0f, 0.0f, 0.35f * colour.a});
        // Two faint copies, at the full and half offset, make the soft edge: text of 40 pixels has
        // them 2 and 1 pixels away. Both go in before the text so that it lies on top.
        list_->AddText(font, pixels, {x + drop, y + drop}, shadow, line.c_str());
        list_->AddText(font, pixels, {x + drop * 0.5f, y + drop * 0.5f}, shadow, line.c_str());
        list_->AddText(font, pixels, {x, y}, packed(colour), line.c_str());
        y += lineHeight;
    }
}

void WindowUiPainter::slider(const engine::Slider& s, const engine::UiRect& r, float scale) {
    const bool usable = s.interactable;
    // The track takes about a third of the height, but at least 4 layout units so that it stays
    // visible on a flat slider.
    const float trackHeight = std::max(4.0f * scale, r.height * 0.35f);
    const float midY = r.y + r.height * 0.5f;
    const ImVec2 a{r.x, midY - trackHeight * 0.5f}, b{r.x + r.width, midY + trackHeight * 0.5f};
    list_->AddRectFilled(a, b, packed({0.0f, 0.0f, 0.0f, 0.45f}), trackHeight * 0.5f);
    // The handle's centre runs from edge to edge, so at either end half the handle lies outside
    // the rectangle.
    const float handleX = r.x + r.width * s.normalizedValue();
    const engine::Color accent =
        usable ? engine::Color{1.0f, 0.76f, 0.2f, 1.0f} : engine::Color{0.6f, 0.6f, 0.6f, 0.7f};
    // Drawn over the dark track from the left edge to the handle, so the dark part left showing is
    // what remains of the range.
    list_->AddRectFilled(a, {handleX, b.y}, packed(accent), trackHeight * 0.5f);
    // At scale 1 a slider 20 high has a track of 7 and a handle radius of 10.
    const float radius = std::max(trackHeight, r.height * 0.5f);
    list_->AddCircleFilled({handleX, midY + 2.0f * scale}, radius, packed({0.0f, 0.0f, 0.0f, 0.3f}));
    list_->AddCircleFilled({handleX, midY}, radius,
                           packed(usable ? engine::Color{} : engine::Color{0.7f, 0.7f, 0.7f, 1.0f}));
}

void WindowUiPainter::joystick(const engine::Joystick& stick, const engine::UiRect& r, float scale) {
    const ImVec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const float radius = std::min(r.width, r.height) * 0.5f;
    list_->AddCircleFilled(centre, radius, packed({0.0f, 0.0f, 0.0f, 0.28f}), 64);
    // The outline is pulled in by half its thickness so that its outer edge meets the disc's.
    list_->AddCircle(centre, radius - 1.5f * scale, packed({1.0f, 1.0f, 1.0f, 0.55f}), 64, 3.0f * scale);
    const float knob = radius * 0.42f;
    const engine::Vec2 v = stick.value();
    // The stick's y points up and the screen's down, hence the minus. With a radius of 100 the
    // knob's radius is 42 and its centre travels up to 79, so at full push it reaches 21 past the
    // ring.
    const ImVec2 at{centre.x + v.x * (radius - knob * 0.5f), centre.y - v.y * (radius - knob * 0.5f)};
    list_->AddCircleFilled({at.x, at.y + 3.0f * scale}, knob, packed({0.0f, 0.0f, 0.0f, 0.3f}), 48);
    list_->AddCircleFilled(at, knob, packed({1.0f, 1.0f, 1.0f, stick.held() ? 0.95f : 0.75f}), 48);
}

void WindowUiPainter::focusRing(const engine::UiRect& r, float scale) {
    // A bright double outline, so the focus shows on any button colour and over sand or sky.
    const float pad = 5.0f * scale;
    const ImVec2 a{r.x - pad, r.y - pad}, b{r.x + r.width + pad, r.y + r.height + pad};
    // Adding the gap to the button's own rounding keeps the ring's corners parallel to the
    // button's.
    const float rounding = std::min(r.width, r.height) * 0.25f + pad;
    // The dark line is 7 wide and the bright one on top 4, which leaves 1.5 of dark showing on
    // each side.
    list_->AddRect(a, b, packed({0.0f, 0.0f, 0.0f, 0.55f}), rounding, 0, 7.0f * scale);
    list_->AddRect(a, b, packed({1.0f, 0.86f, 0.3f, 1.0f}), rounding, 0, 4.0f * scale);
}

void WindowUiPainter::renderOverlay(engine::World& world) {
    // Set again here, so that drawing does not lean on a list pointer from render().
    list_ = ImGui::GetBackgroundDrawList();
    const auto* gui = world.system<engine::OverlayGui>();
    if (!gui) return;
    for (const engine::OverlayGui::Item& item : gui->items()) {
        // Text wins over a texture, and an item with neither is a plain rectangle. Rectangles and
        // font sizes are used as they come, without the layout's scale, unlike those of the
        // canvases. Textures get the same upside-down v as in fill().
        if (!item.text.empty())
            text(item.text, item.rect, static_cast<float>(item.style.fontSize), item.color,
                 item.style.alignment);
        else if (item.texture)
            list_->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textures_.get(item.texture))),
                            corner(item.rect), far(item.rect), {0.0f, 1.0f}, {1.0f, 0.0f},
                            packed(item.color));
        else
            list_->AddRectFilled(corner(item.rect), far(item.rect), packed(item.color));
    }
}
