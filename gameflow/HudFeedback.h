#pragma once

#include "bull/PlayerAnimatorC.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

// What the play HUD tells the player about the last moments: a "+1" that rises by the counter that
// went up, a combo count while knock-downs follow each other within `comboWindow` seconds, the
// booster's state on its button, and each counter's icon and caption shown only while the level
// counts it (its text is not empty), the counters' backing only as tall as the rows it holds.
class HudFeedback final : public engine::Component {
    COMPONENT(HudFeedback)

public:
    engine::Ref<engine::Text> runnerCount; // the counters the mission writes
    engine::Ref<engine::Text> fighterCount;
    engine::Ref<engine::Text> runnerPop; // "+1" beside each counter
    engine::Ref<engine::Text> fighterPop;
    engine::Ref<engine::Text> combo;
    engine::Ref<PlayerAnimatorC> bull;
    engine::Ref<engine::Image> boostButton;
    engine::Ref<engine::Text> boostLabel;
    engine::Ref<engine::Image> backing; // behind the counters; keeps its top edge
    // HUD lines over the busy stands (the mission, the hint), each with a dark backing drawn under it
    // (same index) that shows only while its line shows some text.
    std::vector<engine::Ref<engine::Text>> notices;
    std::vector<engine::Ref<engine::Image>> noticeBackings;
    engine::Ref<engine::Text> mission;      // the level's instruction line
    engine::Ref<engine::Text> readyMission; // on the start panel, which covers the line: the same words
    float rowHeight = 44.0f;                // reference pixels each counting row adds to it
    float popSeconds = 0.9f;
    float popRise = 28.0f; // reference pixels over the pop's life
    float comboWindow = 2.0f;
    float comboSeconds = 1.6f; // how long the combo stays up after its last knock-down

    void Start() override;
    void Update() override;

private:
    struct Pop {
        engine::Ref<engine::Text> text;
        engine::Vec2 home{0.0f};
        float age = -1.0f; // below 0: not showing
    };
    void knockedDown(Pop& pop, int count);
    void animate(Pop& pop, float dt);
    // True when the counter's row is showing.
    bool showRow(const engine::Ref<engine::Text>& counter);
    void fitBacking(int rows);
    // A level that counts only bullfighters shows their row where the runners' row would be, on the
    // backing that shrinks to one row.
    void placeFighterRow(bool firstRow);
    void showBooster();
    void backNotices();

    Pop runners_, fighters_;
    int lastRunners_ = 0, lastFighters_ = 0;
    std::vector<double> recent_; // times of the knock-downs still within the combo window
    double comboUntil_ = -1.0;
    engine::Vec2 backingSize_{0.0f}, backingOffset_{0.0f};     // as laid out, for both rows
    engine::Vec2 fighterRowHome_{0.0f}, fighterPopHome_{0.0f}; // as laid out, in the second row
};
