#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

// The main menu: the main and mode panels, the settings, rating and exit windows, the two volume
// sliders kept in the preference store, the star rating that leads to a feedback mail or the store
// page, and quitting.
class MainMenu final : public engine::Component {
    COMPONENT(MainMenu)

public:
    engine::Ref<engine::GameObject> canvas_Main;
    engine::Ref<engine::GameObject> canvas_Mode;
    std::string rateLink; // the game's store page
    std::string email;    // where feedback mail goes
    engine::Ref<engine::GameObject> canvas_Rate;
    engine::Ref<engine::GameObject> canvas_Setting;
    engine::Ref<engine::GameObject> canvasExit;
    std::vector<engine::Ref<engine::Button>> myStarButtons; // first star first
    int LastStarIndex = 0;                                  // position of the last lit star
    std::shared_ptr<engine::Texture> _selectedStar;
    std::shared_ptr<engine::Texture> _notSelectedStar;
    std::string strMusic;  // preference key of the music volume
    std::string strVolume; // preference key of the effects volume: "Click"
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> VlumeSlider;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> VolumeSource;
    engine::Ref<engine::Text> txtTotalScore; // the saved total, shown at start; optional

    void Start() override;

    void BtnPlay();
    void BtnBack();
    void Func_Panel(bool yes);
    void BtnSettingWind(bool yes);
    void BtnRateWindow(bool yes);
    void BtnExitWind(bool yes);
    void BtnExitGame();
    void BtnStatus(engine::Button& newBtn, bool yes);
    void BtnRate(int star);
    void ActiveStars();
    void BtnSubmitNow();
    void SendEmail();
    static std::string MyEscapeURL(const std::string& url);
    void OnSliderChangeMusic();
    void OnSliderChangeVolume();

private:
    // Opens a mail or web link; anything else is refused with a log line.
    void openLink(const std::string& url);
    // Writes the slider's value under `key`, reads it back into the slider and sets `source` from it.
    void keepVolume(engine::Slider& slider, const std::string& key,
                    const engine::Ref<engine::AudioSource>& source);
};
