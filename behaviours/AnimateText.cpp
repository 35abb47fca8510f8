/*
 * Reveals a line of text piece by piece and reports to the scripted event when the player closes
 * it. beginLine stores the event and starts the line; Update then moves one code point at a time
 * from wordComplete to showText and copies that to the UI text. The begin flag decides what a key
 * press does through DoneText: while it is set the line is completed, afterwards the event's
 * dialogue is finished.
 */
#include "behaviours/AnimateText.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

// Byte length of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Where code point `index` starts (the size of `text` past the end), and how many there are.
std::size_t byteOffset(const std::string& text, int index) {
    // Steps over whole sequences, so a character is never cut in two: in "é!" (bytes C3 A9 21)
    // index 0 starts at 0, index 1 at 2 and index 2 at 3. A sequence cut short at the end would
    // overshoot the text, hence the final min.
    std::size_t at = 0;
    for (int n = 0; n < index && at < text.size(); ++n)
        at += sequenceLength(static_cast<unsigned char>(text[at]));
    return std::min(at, text.size());
}

int codePoints(const std::string& text) {
    int n = 0;
    for (std::size_t at = 0; at < text.size(); ++n)
        at += sequenceLength(static_cast<unsigned char>(text[at]));
    return n;
}

}

const engine::TypeInfo& AnimateText::describe() {
    using A = AnimateText;
    static const engine::TypeInfo info = engine::TypeBuilder<A>()
                                             .FIELD(source)
                                             .FIELD(textUI)
                                             .FIELD(wait)
                                             .FIELD(delay)
                                             .FIELD(begin)
                                             .FIELD(wordComplete)
                                             .FIELD(showText)
                                             .FIELD(i)
                                             .METHOD(StartAnimate)
                                             .METHOD(DoneText)
                                             .build();
    return info;
}

void AnimateText::findText() {
    // A text that is already set is kept; the search covers only this component's own game object.
    if (!textUI) textUI = gameObject().GetComponent<engine::Text>();
}

void AnimateText::Start() {
    findText();
    begin = true;
}

void AnimateText::StartAnimate(const std::string& strComplete) {
    findText();
    i = 0;
    begin = true;
    wordComplete = strComplete;
    showText.clear();
    startedFrame_.value = world().time().frameCount;
}

void AnimateText::beginLine(engine::SceneEvent& event, const std::string& line) {
    findText();
    // Clears the previous line at once, as the first character appears only after the delay.
    if (textUI) textUI->text.clear();
    setEnabled(true);
    source = &event;
    StartAnimate(line);
}

void AnimateText::DoneText() {
    if (begin) {
        showText = wordComplete;
        begin = false;
        // Written here because Update returns before its own write once begin is false.
        if (textUI) textUI->text = showText;
    } else if (source) {
        source->FinishDialogue();
    }
}

void AnimateText::Update() {
    // Without a text nothing is typed and key presses are ignored too.
    if (!textUI) return;
    const engine::Input* input = world().system<engine::Input>();
    const bool skip = input && (input->GetKeyDown("e") || input->GetKeyDown("return") ||
                                input->GetButtonDown("Fire1") || input->GetButtonDown("Jump"));
    if (skip && startedFrame_.value != world().time().frameCount) DoneText();
    if (!begin) return;
    // A frame either gathers time or types, and types at most one character. With a delay of 0.05
    // and frames of 0.02 s, wait reaches 0.06 after three frames and the fourth types, so a
    // character takes 0.08 s.
    if (wait >= delay) {
        if (!wordComplete.empty()) {
            const std::size_t from = byteOffset(wordComplete, i);
            showText += wordComplete.substr(from, byteOffset(wordComplete, i + 1) - from);
            ++i;
        }
        wait = 0.0f;
        // An empty line also ends here, as 0 >= 0. The last character still reaches the screen,
        // because the text is written below in this same call.
        if (i >= codePoints(wordComplete)) begin = false;
    } else {
        // Real time: a paused game (time scale 0) or slow motion does not slow the typing.
        wait += world().time().unscaledDeltaTime;
    }
    textUI->text = showText;
}
