/*
 * Shows the controls as a three-column table in a centred window, or a one-line hint while that
 * window is closed. The rows are plain texts with no link to the code that handles the keys, so a
 * changed control must be changed here by hand too. The open flag is shared by toggle() and the
 * window's own close button.
 */
#include "app/WindowUiHelp.h"

#include <imgui.h>

namespace {
// One row of the table. The members stand in column order, and the entries of kLines are filled by
// position, so reordering them would mix up the columns.
struct Line {
    const char* action;
    const char* keys;
    const char* pad;
};

constexpr Line kLines[] = {
    {"Steer (on-screen stick)", "Arrows / WASD", "Left stick / d-pad"},
    {"Head attack", "J", "X"},
    {"Charge (attack while running)", "K", "B"},
    {"Leap (attack while jumping)", "L", "Y"},
    {"Jump", "Space", "A"},
    {"Booster: walk or run", "Left Shift", "Right shoulder"},
    {"Walk mode", "Q", "Left shoulder"},
    {"Look-round mode", "F", "Back"},
    {"Pause and resume", "Escape", "Start"},
    {"Check a notice you face (or click it)", "E", "R3 (right stick press)"},
    {"Dialogue: whole line, then next", "E / Return / Space / Ctrl", "A / X"},
    {"Controls picture on or off", "H", "Pause: CONTROLS"},
    {"Minimap on or off", "M", "Pause: MAP"},
    {"Full screen or window", "F5", ""},
    {"Menus: move between buttons", "Arrows / WASD", "D-pad / left stick"},
    {"Menus: change a slider", "Left / Right", "D-pad left / right"},
    {"Menus: press the ringed button", "Return / Space", "A"},
    {"Menus: back (close, leave, resume)", "Escape", "B"},
    {"This panel", "F2", ""},
    {"Developer inspector", "F1", ""},
};
}

void WindowUiHelp::draw() {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    if (!open_) {
        // Written straight to the foreground list, without a window, so the hint lies over
        // everything ImGui draws and takes no clicks.
        ImGui::GetForegroundDrawList()->AddText({view->Pos.x + 10.0f, view->Pos.y + view->Size.y - 22.0f},
                                                IM_COL32(255, 255, 255, 150), "F2: controls");
        return;
    }
    // Set on every frame, so the panel stays in the middle when the game's window is resized and
    // cannot be dragged away.
    ImGui::SetNextWindowPos({view->Pos.x + view->Size.x * 0.5f, view->Pos.y + view->Size.y * 0.5f},
                            ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowBgAlpha(0.9f);
    if (ImGui::Begin("Controls", &open_, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse)) {
        ImGui::TextUnformatted("Click or touch the on-screen buttons, drag the stick, or use:");
        ImGui::Spacing();
        // The 3 must match the columns set up below and the cells each row fills.
        if (ImGui::BeginTable("controls", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV)) {
            ImGui::TableSetupColumn("Action");
            ImGui::TableSetupColumn("Keyboard");
            ImGui::TableSetupColumn("Gamepad");
            ImGui::TableHeadersRow();
            for (const Line& line : kLines) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(line.action);
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(line.keys);
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(line.pad);
            }
            // Belongs inside the test, since EndTable() may only follow a BeginTable() that
            // returned true; End() below is called either way.
            ImGui::EndTable();
        }
        ImGui::Spacing();
        ImGui::TextUnformatted(
            "Mouse only: click the stick's outer ring to keep the bull going that way, then");
        ImGui::TextUnformatted("click CHARGE or LEAP; click the stick's middle to let go.");
        ImGui::Spacing();
        ImGui::TextUnformatted(
            "The bull answers only while the game runs: not before Play, while paused, or after the end.");
    }
    ImGui::End();
}
