/*
 * Keeps one panel and its highlight visible out of two lists paired by index. Start goes through
 * BarFunc just as a tab button does, so the switch lives in one place, and CurrentActiveBar
 * remembers which pair to hide next.
 */
#include "menus/ActiveBarsC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>

namespace {
void setActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}
}

const engine::TypeInfo& ActiveBarsC::describe() {
    using A = ActiveBarsC;
    static const engine::TypeInfo info =
        engine::TypeBuilder<A>()
            .FIELD(PlayerBars)
            .FIELD(btnBackGrounds)
            .FIELD(CurrentActiveBar)
            .METHOD(BarFunc)
            .validate([](A& a, engine::ValidationContext& v) {
                if (a.PlayerBars.empty()) v.error("PlayerBars", "a tab group needs at least one panel");
                if (a.btnBackGrounds.size() != a.PlayerBars.size())
                    v.error("btnBackGrounds", "needs one highlight per panel (" +
                                                  std::to_string(a.PlayerBars.size()) + "), has " +
                                                  std::to_string(a.btnBackGrounds.size()));
                for (std::size_t i = 0; i < a.PlayerBars.size(); ++i)
                    if (!a.PlayerBars[i]) v.error("PlayerBars[" + std::to_string(i) + "]", "is not set");
                for (std::size_t i = 0; i < a.btnBackGrounds.size(); ++i)
                    if (!a.btnBackGrounds[i])
                        v.error("btnBackGrounds[" + std::to_string(i) + "]", "is not set");
                if (a.CurrentActiveBar < 0 || a.CurrentActiveBar >= static_cast<int>(a.PlayerBars.size()))
                    v.error("CurrentActiveBar", "must be the index of one of the panels");
            })
            .build();
    return info;
}

// Panel 0 opens whatever index the scene set; that index only tells BarFunc which pair to hide
// first.
void ActiveBarsC::Start() {
    BarFunc(0);
}

void ActiveBarsC::BarFunc(int index) {
    // The shorter list sets the limit, so an accepted index fits both: 4 panels and 3 highlights
    // give 3, and index 3 is refused.
    const int count = static_cast<int>(std::min(PlayerBars.size(), btnBackGrounds.size()));
    if (index < 0 || index >= count) {
        world().log().error(gameObject().name + ": ActiveBarsC has no panel " + std::to_string(index) +
                            " (it has " + std::to_string(count) + "); the shown panel stays");
        return;
    }
    // Hiding comes before showing. When the shown tab is chosen again, its pair goes off and on
    // and ends visible; the other order would leave it hidden.
    setActive(btnBackGrounds[CurrentActiveBar], false);
    setActive(PlayerBars[CurrentActiveBar], false);
    CurrentActiveBar = index;
    setActive(PlayerBars[index], true);
    setActive(btnBackGrounds[index], true);
}
