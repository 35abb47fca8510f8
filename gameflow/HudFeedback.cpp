/*
 * Turns the controller's two knock-down counters into HUD effects by comparing them each frame
 * with the values seen the frame before. A rise starts a pop beside its counter and feeds the list
 * of recent times from which the combo is counted. Update then moves the pops and lays out rows
 * and backing from what the counter texts hold at that moment. Start records the positions and
 * sizes of the layout first, because later placements are worked out from those and not from the
 * current ones.
 */
#include "gameflow/HudFeedback.h"

#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

namespace {
const engine::Color kBoostOn{1.0f, 0.72f, 0.12f, 1.0f};
const engine::Color kBoostOff{0.16f, 0.2f, 0.3f, 0.85f};
}

const engine::TypeInfo& HudFeedback::describe() {
    using H = HudFeedback;
    static const engine::TypeInfo info =
        engine::TypeBuilder<H>("HudFeedback")
            .field("runnerCount", &H::runnerCount)
            .field("fighterCount", &H::fighterCount)
            .field("runnerPop", &H::runnerPop)
            .field("fighterPop", &H::fighterPop)
            .field("combo", &H::combo)
            .field("bull", &H::bull)
            .field("boostButton", &H::boostButton)
            .field("boostLabel", &H::boostLabel)
            .field("backing", &H::backing)
            .field("notices", &H::notices)
            .field("noticeBackings", &H::noticeBackings)
            .field("mission", &H::mission)
            .field("readyMission", &H::readyMission)
            .field("rowHeight", &H::rowHeight)
            .field("popSeconds", &H::popSeconds)
            .field("popRise", &H::popRise)
            .field("comboWindow", &H::comboWindow)
            .field("comboSeconds", &H::comboSeconds)
            .validate([](H& h, engine::ValidationContext& v) {
                // backNotices pairs the two lists by index and stops at the end of the shorter
                // one, so unequal lists would leave entries unhandled.
                if (h.noticeBackings.size() != h.notices.size())
                    v.error("noticeBackings", "needs one backing per notice");
            })
            .build();
    return info;
}

void HudFeedback::Start() {
    for (Pop* pop : {&runners_, &fighters_}) {
        pop->text = pop == &runners_ ? runnerPop : fighterPop;
        if (!pop->text) continue;
        pop->home = pop->text->offset;
        pop->text->text.clear();
    }
    if (combo) combo->text.clear();
    if (fighterCount) fighterRowHome_ = fighterCount->offset;
    fighterPopHome_ = fighters_.home;
    if (backing) {
        backingSize_ = backing->size;
        backingOffset_ = backing->offset;
    }
    // The counts at this moment become the baseline, so knock-downs made before Start do not pop.
    if (const GameController* game = GameController::ins.get()) {
        lastRunners_ = game->_runninCounter;
        lastFighters_ = game->_bullCounter;
    }
}

void HudFeedback::Update() {
    const float dt = world().time().deltaTime;
    const double now = world().time().time;
    if (const GameController* game = GameController::ins.get()) {
        if (game->_runninCounter > lastRunners_) knockedDown(runners_, game->_runninCounter - lastRunners_);
        if (game->_bullCounter > lastFighters_) knockedDown(fighters_, game->_bullCounter - lastFighters_);
        lastRunners_ = game->_runninCounter;
        lastFighters_ = game->_bullCounter;
    }
    // The window slides: with 2 s, knock-downs at 0, 1.5 and 3 s show x2 at 1.5 and x2 again at 3,
    // the first having expired.
    std::erase_if(recent_, [&](double t) { return now - t > comboWindow; });
    if (combo && now > comboUntil_) combo->text.clear();
    animate(runners_, dt);
    animate(fighters_, dt);
    const bool runnerRow = showRow(runnerCount), fighterRow = showRow(fighterCount);
    placeFighterRow(fighterRow && !runnerRow);
    fitBacking(static_cast<int>(runnerRow) + static_cast<int>(fighterRow));
    showBooster();
    backNotices();
    if (mission && readyMission && readyMission->text != mission->text) readyMission->text = mission->text;
}

void HudFeedback::backNotices() {
    for (std::size_t i = 0; i < notices.size() && i < noticeBackings.size(); ++i) {
        if (!noticeBackings[i]) continue;
        const engine::Text* line = notices[i].get();
        // A line that holds text but sits under an inactive object counts as hidden, so its
        // backing goes too.
        const bool shown = line && line->gameObject().activeInHierarchy() && !line->text.empty();
        engine::GameObject& backingObject = noticeBackings[i]->gameObject();
        if (backingObject.activeSelf() != shown) backingObject.SetActive(shown);
    }
}

// A double knock-down in one frame writes "+2" and stores the same time twice, so it reads "COMBO
// x2" by itself. Resetting the age restarts a pop that is still rising.
void HudFeedback::knockedDown(Pop& pop, int count) {
    const double now = world().time().time;
    if (pop.text) {
        pop.text->text = "+" + std::to_string(count);
        pop.age = 0.0f;
    }
    for (int i = 0; i < count; ++i)
        recent_.push_back(now);
    if (combo && recent_.size() >= 2) {
        combo->text = "COMBO x" + std::to_string(recent_.size());
        comboUntil_ = now + comboSeconds;
    }
}

void HudFeedback::animate(Pop& pop, float dt) {
    if (!pop.text || pop.age < 0.0f) return;
    pop.age += dt;
    // The floor keeps a popSeconds of 0 from dividing by zero. Halfway through its life, t = 0.5
    // puts a pop 14 of its 28 pixels up, at alpha 0.75.
    const float t = std::min(pop.age / std::max(popSeconds, 1e-3f), 1.0f);
    pop.text->offset = pop.home + engine::Vec2(0.0f, popRise * t);
    pop.text->color.a = 1.0f - t * t;
    if (t >= 1.0f) {
        pop.text->text.clear();
        pop.text->offset = pop.home;
        pop.age = -1.0f;
    }
}

bool HudFeedback::showRow(const engine::Ref<engine::Text>& counter) {
    if (!counter) return false;
    const bool counting = !counter->text.empty();
    // Only the children are switched; the counter's own object stays as it is, and its text
    // decides.
    for (engine::Transform* child : counter->transform().children())
        if (child->gameObject().activeSelf() != counting) child->gameObject().SetActive(counting);
    return counting;
}

void HudFeedback::placeFighterRow(bool firstRow) {
    // With the runners' row at y -20 and the fighters' at -64, up is 44; in a two-row level it is
    // 0, which restores the layout.
    const float up =
        firstRow && runnerCount && fighterCount ? runnerCount->offset.y - fighterRowHome_.y : 0.0f;
    if (fighterCount) fighterCount->offset.y = fighterRowHome_.y + up;
    // The height risen so far must be read before home moves, or the shift would be counted as
    // part of the rise.
    const float popFrom = fighters_.text ? fighters_.text->offset.y - fighters_.home.y : 0.0f;
    fighters_.home.y = fighterPopHome_.y + up;
    if (fighters_.text) fighters_.text->offset.y = fighters_.home.y + popFrom; // a rising pop goes on rising
}

void HudFeedback::fitBacking(int rows) {
    if (!backing) return;
    // One row with a rowHeight of 44 makes the backing 44 shorter and lifts it by 22; half the
    // lost height is what keeps the top edge in place.
    const float shorter = rowHeight * static_cast<float>(2 - std::clamp(rows, 0, 2));
    backing->size = {backingSize_.x, backingSize_.y - shorter};
    backing->offset = {backingOffset_.x, backingOffset_.y + shorter * 0.5f};
}

void HudFeedback::showBooster() {
    if (!bull) return;
    const bool on = bull->isBoosterActive;
    if (boostButton) boostButton->color = on ? kBoostOn : kBoostOff;
    if (boostLabel) {
        boostLabel->text = on ? "BOOST ON" : "BOOST OFF";
        boostLabel->color =
            on ? engine::Color{0.1f, 0.08f, 0.05f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
}
