/*
 * Draws the developer windows over the game from live world and renderer state. The no-camera
 * notice stands on its own; the inspector is one window filled from top to bottom with frame
 * figures, the log, the object tree and the chosen object's fields. A click in the tree sets
 * selected_, and the component list drawn after it reads that in the same frame. Frame times go
 * into a ring buffer that the figures and the plot read back.
 */
#include "app/WindowOverlay.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cstdio>
#include <imgui.h>
#include <string>

namespace {
// Long lists and texts are cut so one field cannot flood the window.
constexpr std::size_t kMaxValueChars = 160;
// The log's newest lines the inspector lists.
constexpr std::size_t kShownLogLines = 200;

// Floats kept as floats print with all a double's digits; four significant ones are plenty to read.
engine::Json readable(engine::Json value) {
    // Only floating-point numbers are rounded; integers, texts and booleans pass through
    // unchanged. The float 0.3, held as 0.30000001192..., prints as "0.3" and is parsed back to a
    // double that dumps as 0.3.
    if (value.is_number_float()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4g", value.get<double>());
        return std::stod(text);
    }
    // The value is this function's own copy, so arrays and objects can be rounded in place, at
    // every depth.
    if (value.is_structured())
        for (auto& element : value)
            element = readable(element);
    return value;
}

std::string shorten(std::string text) {
    // The limit counts bytes and the dots come on top, so a cut text is 163 bytes long.
    if (text.size() > kMaxValueChars) text = text.substr(0, kMaxValueChars) + "...";
    return text;
}
}

void WindowOverlay::addFrameTime(double seconds) {
    // Overwrites the oldest sample, in milliseconds: 0.02 s is kept as 20. After the step
    // nextFrame_ names the oldest sample left, which is where the plot starts.
    frameMilliseconds_[nextFrame_] = static_cast<float>(seconds * 1000.0);
    nextFrame_ = (nextFrame_ + 1) % frameMilliseconds_.size();
}

void WindowOverlay::draw(engine::World& world, const engine::RenderSystem& render) {
    if (!render.hadCamera()) {
        const ImGuiViewport* screen = ImGui::GetMainViewport();
        // The pivot of 0.5, 0 puts the window's top centre on this point, so the notice stays
        // centred however wide its text makes it.
        ImGui::SetNextWindowPos(ImVec2(screen->Pos.x + screen->Size.x * 0.5f, screen->Pos.y + 16.0f),
                                ImGuiCond_Always, ImVec2(0.5f, 0.0f));
        ImGui::SetNextWindowBgAlpha(0.75f);
        // NoInputs also lets clicks on the notice reach the game: WindowUiInput passes over
        // windows with this flag when it looks for a developer window under the mouse.
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                       ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                       ImGuiWindowFlags_NoInputs;
        if (ImGui::Begin("##nocamera", nullptr, flags)) {
            ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.3f, 1.0f), "Scene \"%s\" has no camera",
                               world.sceneName().c_str());
            ImGui::TextUnformatted("Only the sky is drawn. Add an object with a Camera, tagged MainCamera.");
        }
        // ImGui wants End() after every Begin(), even one that returned false; the same goes for
        // child windows.
        ImGui::End();
    }
    if (inspectorOpen_) drawInspector(world, render);
}

void WindowOverlay::drawInspector(engine::World& world, const engine::RenderSystem& render) {
    ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(460, 620), ImGuiCond_FirstUseEver);
    // Passing the flag gives the window a close button that clears it, so closing by mouse and by
    // toggleInspector() share one state.
    if (!ImGui::Begin("Inspector (F1)", &inspectorOpen_)) {
        ImGui::End();
        return;
    }
    ImGui::Text("Scene %s, frame %ld, time %.2f s", world.sceneName().c_str(), world.time().frameCount,
                world.time().time);
    drawStats(world, render);
    drawLog(world.log());
    ImGui::Separator();
    if (ImGui::BeginChild("objects", ImVec2(0, ImGui::GetContentRegionAvail().y * 0.45f), true))
        for (engine::GameObject* root : world.roots())
            drawTree(*root);
    ImGui::EndChild();
    if (ImGui::BeginChild("components", ImVec2(0, 0), true)) {
        if (engine::GameObject* chosen = selected_.get())
            drawComponents(*chosen);
        else
            ImGui::TextDisabled("Choose an object above.");
    }
    ImGui::EndChild();
    ImGui::End();
}

void WindowOverlay::drawStats(const engine::World& world, const engine::RenderSystem& render) {
    float total = 0.0f, worst = 0.0f;
    for (float ms : frameMilliseconds_) {
        total += ms;
        worst = std::max(worst, ms);
    }
    const float average = total / static_cast<float>(frameMilliseconds_.size());
    // Until a sample is in, the average is 0, and the test shows 0 fps instead of dividing by it.
    // An average of 20 ms shows as 50 fps.
    ImGui::Text("Frame %.2f ms (%.0f fps), worst %.2f ms", average, average > 0 ? 1000.0f / average : 0.0f,
                worst);
    // Starting at nextFrame_ plots the ring from oldest to newest. The scale reaches at least 33.3
    // ms, so small jitter stays small, and grows when a worse frame is in the buffer.
    ImGui::PlotLines("##frames", frameMilliseconds_.data(), static_cast<int>(frameMilliseconds_.size()),
                     static_cast<int>(nextFrame_), nullptr, 0.0f, std::max(33.3f, worst),
                     ImVec2(ImGui::GetContentRegionAvail().x, 40.0f));
    const auto& s = render.stats();
    ImGui::Text("Render %.2f ms: %d draws, %zu objects, %zu triangles", render.lastFrameMilliseconds(),
                s.drawCalls, s.instances, s.triangles);
    for (const auto& cost : world.systemCosts())
        ImGui::Text("%-16s %6.2f ms", cost.name, cost.milliseconds);
}

void WindowOverlay::drawLog(const engine::Log& log) {
    if (!ImGui::CollapsingHeader("Log")) return;
    const auto& lines = log.lines();
    const std::size_t shown = std::min(lines.size(), kShownLogLines);
    // Counts the lines the log has dropped as well as those it holds but are not listed: 50
    // dropped and 300 held with 200 shown gives 150.
    const std::size_t earlier = log.dropped() + lines.size() - shown;
    if (earlier > 0) ImGui::TextDisabled("%zu earlier lines not shown", earlier);
    if (ImGui::BeginChild("log", ImVec2(0, 160.0f), true, ImGuiWindowFlags_HorizontalScrollbar)) {
        // shown is at most lines.size(), so this unsigned subtraction cannot wrap.
        for (std::size_t i = lines.size() - shown; i < lines.size(); ++i) {
            const engine::Log::Line& line = lines[i];
            const ImVec4 colour = line.level == engine::Log::Level::Error ? ImVec4(1.0f, 0.45f, 0.4f, 1.0f)
                                  : line.level == engine::Log::Level::Warning
                                      ? ImVec4(1.0f, 0.8f, 0.3f, 1.0f)
                                      : ImGui::GetStyleColorVec4(ImGuiCol_Text);
            // Log text goes through "%s" so that a percent sign in it is not read as a format.
            ImGui::TextColored(colour, "%s", line.text.c_str());
        }
        // Follows new lines only while the view is already at the bottom; someone who has scrolled
        // up to read stays there.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    }
    ImGui::EndChild();
}

void WindowOverlay::drawTree(engine::GameObject& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.transform().children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_ == &object) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The object's address is the node's id, so objects with the same name open and close
    // separately.
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.name.c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    // This asks about the last item drawn, so it must come before the tag's text. Clicking the
    // arrow only opens the node and leaves the choice alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &object;
    if (object.tag != "Untagged") {
        ImGui::SameLine();
        ImGui::TextDisabled("[%s]", object.tag.c_str());
    }
    // Only an open node has pushed a level that TreePop() must take off. A leaf counts as open and
    // goes on to the pop.
    if (!open) return;
    for (engine::Transform* child : object.transform().children())
        drawTree(child->gameObject());
    ImGui::TreePop();
}

void WindowOverlay::drawComponents(engine::GameObject& object) {
    ImGui::Text("%s", object.transform().path().c_str());
    ImGui::TextDisabled("tag %s, %s", object.tag.c_str(), object.activeInHierarchy() ? "active" : "inactive");
    for (const auto& component : object.components()) {
        engine::Component& c = *component;
        const engine::TypeInfo& type = c.type();
        // Keeps the headers and tables of two components of the same type apart.
        ImGui::PushID(&c);
        // The title is also the header's id, so a component remembers being folded separately for
        // its enabled and disabled titles.
        const std::string title = type.name + (c.enabled() ? "" : " (disabled)");
        if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen) &&
            ImGui::BeginTable("fields", 2, ImGuiTableFlags_SizingStretchProp | ImGuiTableFlags_RowBg)) {
            for (const auto& [declaring, field] : type.allFields()) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(field->name.c_str());
                ImGui::TableNextColumn();
                // Rounding works on numbers and cutting on text, so the value is rounded, dumped
                // and only then shortened.
                ImGui::TextWrapped("%s", shorten(readable(field->write(declaring->self(&c))).dump()).c_str());
            }
            ImGui::EndTable();
        }
        ImGui::PopID();
    }
}
