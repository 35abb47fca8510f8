#pragma once

#include "gameflow/MyGameCanvases.h"
#include "gameflow/MyTimerC.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <string>

// The play scene's controller: publishes itself, runs the countdown, gives and takes control,
// receives the level's outcome and carries the panel buttons.
class GameController final : public engine::Component {
    COMPONENT(GameController)

public:
    MyTimerC t_timer;
    MyGameCanvases c_canvases;
    static engine::Ref<GameController> ins;
    engine::Ref<engine::GameObject> sideCamera;
    bool isStartGame = false;
    engine::Ref<engine::Canvas> Ui_C;
    int _runninCounter = 0;
    int _bullCounter = 0;
    int TotalScore = 0;
    std::string scrStr = "TotalScore";
    engine::Ref<engine::Text> txtTotalScore;
    engine::Ref<engine::Text> txtmenuScore;
    engine::Ref<engine::Text> failScore;
    bool levelCompleted = false;
    engine::Ref<engine::GameObject> myNextFunc;
    engine::Ref<engine::AudioSource> winSound;
    engine::Ref<engine::AudioSource> failSound;

    void Start() override;
    // The countdown steps after every frame update, so a target met in the frame the clock runs
    // out wins.
    void LateUpdate() override;

    void onStartGame();
    // The one switch that starts, pauses and ends play.
    void Func_SetControll(bool yes);
    void func_SideCamera(bool yes);
    void BtnPause(bool yes);
    void Func_Success(bool yes);
    void Func_Fail(bool yes);
    void GetSuccessFunc();
    void GetFailFunc();
    void BtnNext();
    void BtnRestart();
    void BtnHome();
    void BtnShop();

    // An outcome was accepted: it is pending or its panel is shown.
    bool outcomeDecided() const { return outcome_ != Outcome::None; }
    // This play scene was loaded by the restart button: what only a fresh visit shows (a mode's
    // opening line) is left out.
    bool restarted() const { return restarted_; }

private:
    void destroyMenuMusic();
    // Counts the won level in its set, at most once, whichever button leaves the success panel.
    void countWonLevel();
    // Loads `scene`, telling the next play scene whether it is a restart.
    void leaveFor(const std::string& scene, bool restart);
    enum class Outcome { None, Success, Fail };
    // The first outcome wins; the other one is refused from then on.
    bool accept(Outcome outcome);
    void showScore(const engine::Ref<engine::Text>& text) const;
    // Shows a result panel over the pause panel and takes control away.
    void showResult(const engine::Ref<engine::GameObject>& panel);

    Outcome outcome_ = Outcome::None;
    bool successShown_ = false;
    bool levelCounted_ = false;
    bool restarted_ = false;
};
