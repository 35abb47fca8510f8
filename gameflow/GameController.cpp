#include "gameflow/GameController.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/GlobalConditions.h"

#include <limits>

engine::Ref<GameController> GameController::ins;

namespace {
void setActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

// Carried over the scene load by the restart button, to the play scene it reloads.
constexpr const char* kRestartNote = "Restarted Play";
}

const engine::TypeInfo& GameController::describe() {
    using GC = GameController;
    static const engine::TypeInfo info =
        engine::TypeBuilder<GC>()
            // Publishes `ins` before any other behaviour of the play scene first runs.
            .executionOrder(-1000)
            .FIELD(t_timer)
            .FIELD(c_canvases)
            .FIELD(sideCamera)
            .FIELD(isStartGame)
            .FIELD(Ui_C)
            .required()
            .FIELD(_runninCounter)
            .FIELD(_bullCounter)
            .FIELD(TotalScore)
            .FIELD(scrStr)
            .FIELD(txtTotalScore)
            .FIELD(txtmenuScore)
            .FIELD(failScore)
            .FIELD(levelCompleted)
            .FIELD(myNextFunc)
            .FIELD(winSound)
            .FIELD(failSound)
            .METHOD(onStartGame)
            .METHOD(Func_SetControll)
            .METHOD(func_SideCamera)
            .METHOD(BtnPause)
            .METHOD(Func_Success)
            .METHOD(Func_Fail)
            .METHOD(GetSuccessFunc)
            .METHOD(GetFailFunc)
            .METHOD(BtnNext)
            .METHOD(BtnRestart)
            .METHOD(BtnHome)
            .METHOD(BtnShop)
            .validate([](GC& gc, engine::ValidationContext& v) {
                if (gc.scrStr != "TotalScore") v.error("scrStr", "must be \"TotalScore\"");
                if (!gc.t_timer.txtmyTimer) v.error("t_timer.txtmyTimer", "the countdown text is required");
                const MyGameCanvases& c = gc.c_canvases;
                if (!c.canvasStart || !c.canvasSuccess || !c.canvasFail || !c.canvasPause)
                    v.error("c_canvases", "all four panels are required");
            })
            .build();
    return info;
}

void GameController::Start() {
    // A controller destroyed with an earlier scene reads as none, so each load publishes anew.
    if (!ins) ins = this;
    TotalScore = world().prefs().GetInt(scrStr);
    showScore(txtTotalScore);
    showScore(txtmenuScore);
    showScore(failScore);
    if (engine::GameObject* note = world().Find(kRestartNote)) {
        restarted_ = true;
        world().Destroy(*note);
    }
    Invoke("onStartGame", 0.5f);
    // The menu's music plays on through the wardrobe and the loader; play has music of its own.
    destroyMenuMusic();
}

void GameController::destroyMenuMusic() {
    if (engine::GameObject* music = world().Find("Music Game")) world().Destroy(*music);
}

void GameController::LateUpdate() {
    t_timer.TimeCounter(world());
}

void GameController::showScore(const engine::Ref<engine::Text>& text) const {
    if (text) text->text = std::to_string(TotalScore);
}

void GameController::onStartGame() {
    // A scripted opening holds the world frozen: the start panel (and with it the countdown) waits
    // until it has ended.
    if (engine::GlobalConditions::freezeAll) {
        Invoke("onStartGame", 0.1f);
        return;
    }
    if (Ui_C) Ui_C->setEnabled(false);
    setActive(c_canvases.canvasStart, true);
}

void GameController::Func_SetControll(bool yes) {
    isStartGame = yes;
    if (Ui_C) Ui_C->setEnabled(yes);
    t_timer.isStopTime = !yes;
}

void GameController::func_SideCamera(bool yes) {
    setActive(sideCamera, yes);
    setActive(c_canvases.canvasStart, yes);
}

void GameController::BtnPause(bool yes) {
    // A decided level is not paused, and resuming it would hand back a bull under the result panel.
    if (outcomeDecided()) {
        if (!yes) setActive(c_canvases.canvasPause, false);
        return;
    }
    Func_SetControll(!yes);
    setActive(c_canvases.canvasPause, yes);
}

bool GameController::accept(Outcome outcome) {
    if (outcome_ != Outcome::None && outcome_ != outcome) return false;
    outcome_ = outcome;
    // The clock shows when the level was decided.
    t_timer.isStopTime = true;
    return true;
}

void GameController::Func_Success(bool yes) {
    if (!yes || !accept(Outcome::Success)) return;
    levelCompleted = true;
    Invoke("GetSuccessFunc", 2.5f);
}

void GameController::Func_Fail(bool yes) {
    if (yes && accept(Outcome::Fail)) Invoke("GetFailFunc", 2.5f);
}

void GameController::GetSuccessFunc() {
    engine::Preferences& prefs = world().prefs();
    TotalScore = prefs.GetInt(scrStr);
    // The total only grows; at the largest value it stays there instead of wrapping negative.
    constexpr int kAward = 200;
    const int most = std::numeric_limits<int>::max();
    prefs.SetInt(scrStr, TotalScore > most - kAward ? most : TotalScore + kAward);
    TotalScore = prefs.GetInt(scrStr);
    showScore(txtTotalScore);
    showScore(txtmenuScore);
    if (winSound) winSound->Play();
    successShown_ = true;
    showResult(c_canvases.canvasSuccess);
}

void GameController::GetFailFunc() {
    if (failSound) failSound->Play();
    showResult(c_canvases.canvasFail);
}

void GameController::showResult(const engine::Ref<engine::GameObject>& panel) {
    setActive(c_canvases.canvasPause, false);
    setActive(panel, true);
    Func_SetControll(false);
}

void GameController::countWonLevel() {
    // The level set's "onNext" advances the saved level; two presses in one frame count once.
    if (levelCounted_) return;
    levelCounted_ = true;
    if (myNextFunc) myNextFunc->SendMessage("onNext");
}

void GameController::leaveFor(const std::string& scene, bool restart) {
    engine::GameObject* note = world().Find(kRestartNote);
    if (restart && !note) world().DontDestroyOnLoad(world().createObject(kRestartNote));
    if (!restart && note) world().Destroy(*note);
    world().LoadScene(scene);
}

void GameController::BtnNext() {
    countWonLevel();
    leaveFor("MainScene", false);
}

void GameController::BtnRestart() {
    // A won level played again is not counted: its set stays where it was.
    leaveFor("MainScene", true);
}

// Home and the wardrobe leave a won level counted, as "next" does: the win is not lost for taking
// another way out of the success panel. From the fail or pause panel they count nothing.
void GameController::BtnHome() {
    if (successShown_) countWonLevel();
    destroyMenuMusic();
    leaveFor("MainMenu", false);
}

void GameController::BtnShop() {
    if (successShown_) countWonLevel();
    leaveFor("ShopScene", false);
}
