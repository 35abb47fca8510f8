#pragma once

#include "ads/RewardRequest.h"
#include "menus/PantPlayer.h"
#include "menus/ShirtPlayer.h"
#include "menus/SkinPlayer.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

#include <string>

// The wardrobe: dresses the bull in the chosen skin, shirt and pants on the three materials it shares
// with the play scene, saves each choice at once, shows the chosen skin's tuning, and pays 100 points
// for a watched advert.
class PlayerInApp final : public engine::Component {
    COMPONENT(PlayerInApp)

public:
    int TotalScore = 0;
    std::string saveScore = "TotalScore";
    engine::Ref<engine::Text> _TotalPricePlayer;
    engine::Ref<engine::Text> _totalscore;
    engine::Ref<engine::GameObject> PlayButton;
    SkinPlayer skinItem;
    ShirtPlayer shirtItem;
    PantPlayer pantItem;
    static engine::Ref<PlayerInApp> ins;

    void Start() override;

    // Item buttons pass their own index; one outside its list changes nothing and is logged.
    void ButtonSkins(int skinId);
    void ButtonShirt(int shirtId);
    void ButtonPant(int pantId);
    void PlayGame();
    void WatchVid();
    // The advert's reward: 100 points under "TotalScore".
    void CompleteMethod(engine::Object* sender, const AdEventArgs& args);
    // Puts the saved outfit on again and refreshes every display.
    void OnExitScene();
    void SetTotalScoreTxtFunc();
    void GetSavedValuesFunc();
    void LockAndTextCall();

private:
    // The saved index under `key`, or 0 (logged) when it lies outside a list of `count` items: an
    // edited or older store.
    int savedIndex(const std::string& key, std::size_t count, const char* list);
    bool inList(int index, std::size_t count, const char* list);
};
