/*
 * Runs the main menu's panels, volume sliders, star rating and outgoing links. Start fills the
 * sliders from the preferences and sets both sound sources to match; later slider moves go through
 * keepVolume, which saves first and then applies. A star click stores its position in
 * LastStarIndex and repaints the row, and submitting reads that position to choose between a mail
 * and the store page. Both kinds of link pass through openLink, the one place here that hands a
 * URL to the world.
 */
#include "menus/MainMenu.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

// Searching backwards from position 0 can match only at the very start. The comparison is
// case-sensitive, so "HTTPS:" does not count as "https:".
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Form-style link escaping: letters, digits and ( ) * - . _ ~ stay, a space becomes "+", every
// other byte of the UTF-8 text becomes "%" and two lower-case hex digits.
std::string formEscape(const std::string& text) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        // Plain char may be signed, and a UTF-8 byte such as 0xC3 would then be negative: the
        // shift below would give a negative index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') ||
                           std::string_view("()*-._~").find(c) != std::string_view::npos;
        if (plain)
            out += c;
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            // The high half comes first: a carriage return, byte 13, splits into 0 and 13 and is
            // written as "%0d".
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

}

const engine::TypeInfo& MainMenu::describe() {
    using M = MainMenu;
    static const engine::TypeInfo info =
        engine::TypeBuilder<M>()
            .FIELD(canvas_Main)
            .FIELD(canvas_Mode)
            .FIELD(rateLink)
            .FIELD(email)
            .FIELD(canvas_Rate)
            .FIELD(canvas_Setting)
            .FIELD(canvasExit)
            .FIELD(myStarButtons)
            .FIELD(LastStarIndex)
            .FIELD(_selectedStar)
            .FIELD(_notSelectedStar)
            .FIELD(strMusic)
            .FIELD(strVolume)
            .FIELD(MusicSlider)
            .FIELD(VlumeSlider)
            .FIELD(musicSource)
            .FIELD(VolumeSource)
            .FIELD(txtTotalScore)
            .METHOD(BtnPlay)
            .METHOD(BtnBack)
            .METHOD(Func_Panel)
            .METHOD(BtnSettingWind)
            .METHOD(BtnRateWindow)
            .METHOD(BtnExitWind)
            .METHOD(BtnExitGame)
            .METHOD(BtnRate)
            .METHOD(ActiveStars)
            .METHOD(BtnSubmitNow)
            .METHOD(SendEmail)
            .METHOD(OnSliderChangeMusic)
            .METHOD(OnSliderChangeVolume)
            .validate([](M& m, engine::ValidationContext& v) {
                // Every click sound reads the effects volume under this one literal.
                if (m.strVolume != PrefKeys::Click.name)
                    v.error("strVolume", "must be \"" + std::string(PrefKeys::Click.name) + "\"");
                if (m.strMusic != PrefKeys::MusicVolume.name)
                    v.error("strMusic", "must be \"" + std::string(PrefKeys::MusicVolume.name) +
                                            "\", the music volume's own key");
                // Each name is paired with whether its reference is set, so one loop can report
                // every gap under its own field.
                const std::pair<const char*, bool> required[] = {
                    {"canvas_Main", bool(m.canvas_Main)},
                    {"canvas_Mode", bool(m.canvas_Mode)},
                    {"canvas_Rate", bool(m.canvas_Rate)},
                    {"canvas_Setting", bool(m.canvas_Setting)},
                    {"canvasExit", bool(m.canvasExit)},
                    {"MusicSlider", bool(m.MusicSlider)},
                    {"VlumeSlider", bool(m.VlumeSlider)},
                    {"musicSource", bool(m.musicSource)},
                    {"VolumeSource", bool(m.VolumeSource)},
                    {"_selectedStar", bool(m._selectedStar)},
                    {"_notSelectedStar", bool(m._notSelectedStar)}};
                for (const auto& [field, set] : required)
                    if (!set) v.error(field, "is required");
                for (std::size_t i = 0; i < m.myStarButtons.size(); ++i)
                    if (!m.myStarButtons[i] || !m.myStarButtons[i]->targetGraphic)
                        v.error("myStarButtons[" + std::to_string(i) + "]", "must be a button with an image");
                // This is the same prefix test openLink makes, so a link that passes here is not
                // refused when the rating is submitted.
                if (!startsWith(m.rateLink, "https:")) v.error("rateLink", "must be an https: link");
                // SendEmail puts the address into the link unescaped, so characters that could cut
                // it short or begin another part of the link are rejected.
                if (m.email.empty() || m.email.find_first_of("?&/: ") != std::string::npos)
                    v.error("email", "must be a plain mail address");
            })
            .build();
    return info;
}

void MainMenu::Start() {
    // Music kept playing from an earlier visit wins over the scene's new copy, which has stood down:
    // the slider must turn the one that is heard.
    if (musicSource && !musicSource->gameObject().activeSelf())
        if (engine::GameObject* heard = world().Find(musicSource->gameObject().name))
            if (auto* source = heard->GetComponent<engine::AudioSource>()) musicSource = source;
    // Set without firing the change bindings: opening the menu writes nothing.
    engine::Preferences& prefs = world().prefs();
    if (MusicSlider)
        MusicSlider->SetValueWithoutNotify(prefs.GetFloat(strMusic, PrefKeys::MusicVolume.whenMissing));
    if (VlumeSlider)
        VlumeSlider->SetValueWithoutNotify(prefs.GetFloat(strVolume, PrefKeys::Click.whenMissing));
    // The sources take the slider's value rather than the stored number, so what is heard agrees
    // with what the slider shows.
    if (musicSource && MusicSlider) musicSource->volume = MusicSlider->value();
    if (VolumeSource && VlumeSlider) VolumeSource->volume = VlumeSlider->value();
    if (txtTotalScore)
        txtTotalScore->text = std::to_string(prefs.GetInt(std::string(PrefKeys::TotalScore.name)));
}

void MainMenu::BtnPlay() {
    Func_Panel(false);
}

void MainMenu::BtnBack() {
    Func_Panel(true);
}

// The two panels get opposite values, so one hides as the other shows; true means the main panel.
void MainMenu::Func_Panel(bool yes) {
    setActive(canvas_Main, yes);
    setActive(canvas_Mode, !yes);
}

void MainMenu::BtnSettingWind(bool yes) {
    setActive(canvas_Setting, yes);
}

void MainMenu::BtnRateWindow(bool yes) {
    setActive(canvas_Rate, yes);
}

void MainMenu::BtnExitWind(bool yes) {
    setActive(canvasExit, yes);
}

void MainMenu::BtnExitGame() {
    world().Quit();
}

void MainMenu::BtnStatus(engine::Button& newBtn, bool yes) {
    newBtn.interactable = yes;
}

// The star is a position counted from 0, so the third star passes 2. It is stored before the
// repaint because ActiveStars takes no argument.
void MainMenu::BtnRate(int star) {
    LastStarIndex = star;
    ActiveStars();
}

void MainMenu::ActiveStars() {
    for (std::size_t i = 0; i < myStarButtons.size(); ++i) {
        engine::Button* star = myStarButtons[i].get();
        if (!star || !star->targetGraphic) continue;
        // Every star up to and including the chosen one is lit: with LastStarIndex 2 in a row of
        // five, positions 0 to 2 are lit and 3 and 4 are not.
        star->targetGraphic->sprite = static_cast<int>(i) <= LastStarIndex ? _selectedStar : _notSelectedStar;
    }
}

void MainMenu::BtnSubmitNow() {
    // One to three stars ask what to improve; four and five lead to the store page.
    if (LastStarIndex < 3)
        SendEmail();
    else
        openLink(rateLink);
    // The window closes on both paths, even when openLink refuses the link.
    setActive(canvas_Rate, false);
}

// Subject and body are escaped separately and joined afterwards, so the "?", "&" and "=" between
// the parts keep their meaning. The body ".\r\n" becomes ".%0d%0a".
void MainMenu::SendEmail() {
    const std::string subject = MyEscapeURL("Corvalenta Review");
    const std::string body = MyEscapeURL(".\r\n");
    openLink("mailto:" + email + "?subject=" + subject + "&body=" + body);
}

// In a mailto link a "+" is a literal plus, so spaces must be "%20". The swap is unambiguous
// because formEscape has already turned a real plus into "%2b": "a b+c" becomes "a+b%2bc" and then
// "a%20b%2bc".
std::string MainMenu::MyEscapeURL(const std::string& url) {
    std::string escaped = formEscape(url);
    std::string out;
    for (const char c : escaped)
        out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}

void MainMenu::OnSliderChangeMusic() {
    if (MusicSlider) keepVolume(*MusicSlider, strMusic, musicSource);
}

void MainMenu::OnSliderChangeVolume() {
    if (VlumeSlider) keepVolume(*VlumeSlider, strVolume, VolumeSource);
}

void MainMenu::keepVolume(engine::Slider& slider, const std::string& key,
                          const engine::Ref<engine::AudioSource>& source) {
    engine::Preferences& prefs = world().prefs();
    prefs.SetFloat(key, slider.value());
    // The slider and the source both end at what the store returns, not at what was sent to it.
    // Setting the slider without notifying keeps this from firing the change binding again, and
    // the slider's own value is the fallback if the key is absent.
    slider.SetValueWithoutNotify(prefs.GetFloat(key, slider.value()));
    if (source) source->volume = slider.value();
}

void MainMenu::openLink(const std::string& url) {
    // Only a mail to write or a web page to show; the handler would run anything else it knows.
    if (!startsWith(url, "mailto:") && !startsWith(url, "https:")) {
        world().log().error("open link: refused \"" + url + "\": only mailto: and https: links are opened");
        return;
    }
    world().OpenURL(url);
}
