/*
 * Runs the wardrobe: three item lists, the score text and the advert reward. Start loads the saved
 * indexes, puts on shirt and pants through the same methods a button uses, marks the items as
 * owned and ends with OnExitScene. A click is checked by inList, stored as its list's index and
 * then worn by that list's own function, while savedIndex checks numbers read from the preferences
 * and replaces bad ones with 0. The score lives in the preferences; the TotalScore field is a copy
 * read from there.
 */
#include "menus/PlayerInApp.h"

#include "ads/GoogleAdMobController.h"
#include "menus/Garment.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefKeys.h"

#include <set>

engine::Ref<PlayerInApp> PlayerInApp::ins;

namespace {

constexpr int kReward = 100;
const std::string kScoreKey{PrefKeys::TotalScore.name};

// Pays a watched advert. The wardrobe that asked may be gone when the advert pays (its scene was left
// meanwhile): the points are the player's all the same.
void payReward(engine::World& world, const engine::Ref<PlayerInApp>& wardrobe) {
    world.log().info("give score");
    engine::Preferences& prefs = world.prefs();
    // The sum is made on the stored total, not on a wardrobe's copy, so it works with no wardrobe
    // left: 250 becomes 350. The text is refreshed afterwards because it reads the total back from
    // the store.
    prefs.SetInt(kScoreKey, prefs.GetInt(kScoreKey) + kReward);
    if (wardrobe) wardrobe->SetTotalScoreTxtFunc();
}

// The scene checks of one list: its material, textures, and a status text and lock marker per item.
template <class Texts, class Locks>
void checkList(engine::ValidationContext& v, const std::string& list, bool hasMaterial,
               const std::string& key, const std::vector<std::shared_ptr<engine::Texture>>& textures,
               const engine::Ref<engine::Text>& price, const void* inApp, const PlayerInApp& owner,
               const std::string& textsName, const Texts& texts, const std::string& locksName,
               const Locks& locks) {
    if (!hasMaterial) v.error(list + ".material", "the shared material is required");
    if (key.empty()) v.error(list + ".key", "the preference key of the chosen item is required");
    if (textures.empty()) v.error(list, "needs at least one texture: entry 0 is worn on a first start");
    for (std::size_t i = 0; i < textures.size(); ++i)
        if (!textures[i]) v.error(list + "[" + std::to_string(i) + "]", "the texture is not set");
    if (!price) v.error(list + ".TxtPrice", "the cost text is required");
    // A list works through inApp; PantPlayer, for one, takes the skin and the preferences from it.
    // A link to another wardrobe would mix that one's choice into this one.
    if (inApp != &owner) v.error(list + ".inApp", "must be the wardrobe that holds the list");
    // Spare entries are allowed but must be set too. Too few are an error because
    // garment::markOwned counts by textures and uses the text and the marker at each index without
    // testing them.
    auto atLeast = [&](const std::string& name, const auto& entries) {
        if (entries.size() < textures.size())
            v.error(list + "." + name, "needs one entry per texture (" + std::to_string(textures.size()) +
                                           "), has " + std::to_string(entries.size()));
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!entries[i]) v.error(list + "." + name + "[" + std::to_string(i) + "]", "is not set");
    };
    atLeast(textsName, texts);
    atLeast(locksName, locks);
}

}

const engine::TypeInfo& PlayerInApp::describe() {
    using P = PlayerInApp;
    static const engine::TypeInfo info =
        engine::TypeBuilder<P>()
            .FIELD(TotalScore)
            .FIELD(saveScore)
            .FIELD(_TotalPricePlayer)
            .required()
            .FIELD(_totalscore)
            .required()
            .FIELD(PlayButton)
            .required()
            .FIELD(skinItem)
            .FIELD(shirtItem)
            .FIELD(pantItem)
            .METHOD(ButtonSkins)
            .METHOD(ButtonShirt)
            .METHOD(ButtonPant)
            .METHOD(PlayGame)
            .METHOD(WatchVid)
            .METHOD(OnExitScene)
            .METHOD(SetTotalScoreTxtFunc)
            .METHOD(GetSavedValuesFunc)
            .METHOD(LockAndTextCall)
            .validate([](P& p, engine::ValidationContext& v) {
                // payReward writes under kScoreKey while SetTotalScoreTxtFunc reads under
                // saveScore; with different keys a paid advert would not show in the total.
                if (p.saveScore != kScoreKey) v.error("saveScore", "must be \"TotalScore\"");
                const SkinPlayer& s = p.skinItem;
                const ShirtPlayer& sh = p.shirtItem;
                const PantPlayer& pa = p.pantItem;
                checkList(v, "skinItem", s.MatSkin != nullptr, s._SkinIndex, s.SkinTextures, s.TxtPrice,
                          s.inApp.get(), p, "SkinTxt", s.SkinTxt, "LockSkin", s.LockSkin);
                checkList(v, "shirtItem", sh.MatShirt != nullptr, sh._ShirtIndex, sh.ShirtTextures,
                          sh.TxtPrice, sh.inApp.get(), p, "ShirtPriceTxt", sh.ShirtPriceTxt, "LockShirt",
                          sh.LockShirt);
                checkList(v, "pantItem", pa.MatPant != nullptr, pa._PantIndex, pa.PantTextures, pa.TxtPrice,
                          pa.inApp.get(), p, "PantTxt", pa.PantTxt, "LockPant", pa.LockPant);
                if (s.P_Power.size() < s.SkinTextures.size())
                    v.error("skinItem.P_Power", "needs one power marker per skin (" +
                                                    std::to_string(s.SkinTextures.size()) + "), has " +
                                                    std::to_string(s.P_Power.size()));
                for (std::size_t i = 0; i < s.P_Power.size(); ++i) {
                    const std::string field = "skinItem.P_Power[" + std::to_string(i) + "]";
                    if (!s.P_Power[i])
                        v.error(field, "is not set");
                    else if (s.P_Power[i]->activeSelf())
                        v.error(field, "must start hidden: only the chosen skin's marker is shown");
                }
                // Three keys of their own: sharing one would make one choice overwrite another.
                const std::set<std::string> keys{s._SkinIndex, sh._ShirtIndex, pa._PantIndex};
                // A set drops duplicates, so fewer than three entries means at least two lists
                // share a key.
                if (keys.size() != 3) v.error("skinItem._SkinIndex", "the three index keys must differ");
                // An item index saved under one of the game's own keys would overwrite the value
                // kept there.
                for (std::string_view fixed : PrefKeys::kAllNames)
                    if (keys.count(std::string(fixed)))
                        v.error("skinItem._SkinIndex",
                                "an index key must not be the game's key \"" + std::string(fixed) + "\"");
            })
            .build();
    return info;
}

void PlayerInApp::Start() {
    // A wardrobe that starts while ins is already set leaves it alone.
    if (!ins) ins = this;
    // The saved indexes must be loaded before anything is worn: the two calls below take them as
    // arguments, and PantActiveFunc also reads the skin's index for pants 0.
    GetSavedValuesFunc();
    ButtonShirt(shirtItem.ShirtIndex);
    ButtonPant(pantItem.PantIndex);
    skinItem.SkinActiveFunc();
    LockAndTextCall();
    OnExitScene();
}

// With 5 textures, 0 to 4 pass and 5 is logged. The button methods ask this before they change
// anything, so a refused index leaves both the worn item and the saved choice alone.
bool PlayerInApp::inList(int index, std::size_t count, const char* list) {
    if (index >= 0 && static_cast<std::size_t>(index) < count) return true;
    world().log().error(gameObject().name + ": there is no " + list + " " + std::to_string(index) + " (of " +
                        std::to_string(count) + "); the choice stays");
    return false;
}

void PlayerInApp::ButtonSkins(int skinId) {
    if (!inList(skinId, skinItem.SkinTextures.size(), "skin")) return;
    // The index is stored first because SkinActiveFunc takes no argument; PlayerSpeedFunc gets the
    // skin directly.
    skinItem.SkinIndex = skinId;
    skinItem.SkinActiveFunc();
    skinItem.PlayerSpeedFunc(skinId);
}

void PlayerInApp::ButtonShirt(int shirtId) {
    if (!inList(shirtId, shirtItem.ShirtTextures.size(), "shirt")) return;
    shirtItem.ShirtIndex = shirtId;
    shirtItem.ShirtActiveFunc();
}

void PlayerInApp::ButtonPant(int pantId) {
    if (!inList(pantId, pantItem.PantTextures.size(), "pants")) return;
    // This has to come first: PantActiveFunc wears and saves whatever PantIndex holds.
    pantItem.PantIndex = pantId;
    pantItem.PantActiveFunc();
}

void PlayerInApp::PlayGame() {
    world().LoadScene("GameLoader");
}

void PlayerInApp::WatchVid() {
    // Without an advert controller the button does nothing and no points are paid.
    if (!GoogleAdMobController::ins) return;
    // The advert may finish after this wardrobe is gone, so the callback holds a Ref it can test
    // instead of a bare this. The world is captured by reference and must still exist when the
    // callback runs.
    GoogleAdMobController::ins->LoadandRewardFunc([&world = world(), self = engine::Ref<PlayerInApp>(this)](
                                                      engine::Object* sender, const AdEventArgs& args) {
        if (self)
            self->CompleteMethod(sender, args);
        else
            payReward(world, nullptr);
    });
}

// Both arguments are ignored: the reward is kReward whatever the advert reports.
void PlayerInApp::CompleteMethod(engine::Object*, const AdEventArgs&) {
    payReward(world(), this);
}

// Brings the wardrobe back to the saved choice. It reloads the three indexes, replacing any that
// differ from the preferences, then applies the skin again, resets the costs and shows the play
// button. Start calls it as its last step.
void PlayerInApp::OnExitScene() {
    // The skin is read straight from the preferences here because SkinIndex is not refreshed until
    // the next call.
    skinItem.MatSkin->mainTexture =
        skinItem.SkinTextures[savedIndex(skinItem._SkinIndex, skinItem.SkinTextures.size(), "skin")];
    GetSavedValuesFunc();
    skinItem.SkinActiveFunc();
    garment::showFree(skinItem.TxtPrice);
    garment::showFree(shirtItem.TxtPrice);
    garment::showFree(pantItem.TxtPrice);
    PlayButton->SetActive(true);
    garment::showFree(_TotalPricePlayer);
    skinItem.PlayerSpeedFunc(savedIndex(skinItem._SkinIndex, skinItem.SkinTextures.size(), "skin"));
}

// The store decides: a number set only in TotalScore is overwritten here.
void PlayerInApp::SetTotalScoreTxtFunc() {
    TotalScore = world().prefs().GetInt(saveScore);
    _totalscore->text = std::to_string(TotalScore);
}

// Replaces the three indexes with the saved ones, each checked against its own list. It changes no
// material, so a caller must still run the functions that wear the items.
void PlayerInApp::GetSavedValuesFunc() {
    SetTotalScoreTxtFunc();
    skinItem.SkinIndex = savedIndex(skinItem._SkinIndex, skinItem.SkinTextures.size(), "skin");
    pantItem.PantIndex = savedIndex(pantItem._PantIndex, pantItem.PantTextures.size(), "pants");
    shirtItem.ShirtIndex = savedIndex(shirtItem._ShirtIndex, shirtItem.ShirtTextures.size(), "shirt");
}

// The number of textures sets how far each list is marked, so spare texts and markers beyond it
// stay untouched.
void PlayerInApp::LockAndTextCall() {
    garment::markOwned(skinItem.SkinTextures.size(), skinItem.SkinTxt, skinItem.LockSkin);
    garment::markOwned(shirtItem.ShirtTextures.size(), shirtItem.ShirtPriceTxt, shirtItem.LockShirt);
    garment::markOwned(pantItem.PantTextures.size(), pantItem.PantTxt, pantItem.LockPant);
}

// With 5 skins, a saved 4 is returned as it is, while 7 or -1 gives 0 and a warning. The
// preference itself is not rewritten, so the warning returns on each read until a new choice is
// saved. Callers use the result as a texture index, so the list needs at least one entry.
int PlayerInApp::savedIndex(const std::string& key, std::size_t count, const char* list) {
    const int saved = world().prefs().GetInt(key);
    if (saved >= 0 && static_cast<std::size_t>(saved) < count) return saved;
    world().log().warning(gameObject().name + ": the saved " + list + " " + std::to_string(saved) +
                          " (under \"" + key + "\") is not one of the " + std::to_string(count) +
                          "; wearing " + list + " 0");
    return 0;
}
