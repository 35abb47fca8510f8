/*
 * Turns the running world into one JSON document and can write it to a file. A single walk over
 * the objects fills the full object list and, beside it, short lists of texts, canvases, buttons
 * and images tied back by path; preferences, log, screen requests and focus follow. Strings go in
 * raw while the tree is built, and a last recursive pass escapes whatever is not UTF-8, so new
 * entries need no care of their own. Taking a dump can change the world, because the bones are
 * posed first.
 */
#include "app/StateDump.h"

#include "platform/anim/AnimationStep.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/Widget.h"

#include <fstream>
#include <iostream>

namespace {

// The length of the well-formed UTF-8 sequence at text[at], 0 when the bytes there are not one.
std::size_t sequenceLength(const std::string& text, std::size_t at) {
    // Goes through unsigned char because plain char may be signed, and then bytes from 0x80 up
    // would compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte, narrowed to refuse overlong
    if (lead >= 0xC2 && lead <= 0xDF) {    // forms, surrogates and values past U+10FFFF
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would spell a value that fits in two bytes, so E0 80 80
        // is refused.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size test must come first, since it keeps the reads of later bytes inside the text. E2
    // 82 at the end of a text needs three bytes, finds two, and gives 0.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    // The second byte has had its own range test, so only the third and fourth are left, and these
    // need just the 10xxxxxx pattern.
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

// Bytes that are not UTF-8 (a path the file system allows, say) are written as \xNN.
std::string escapeInvalidUtf8(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (std::size_t length = sequenceLength(text, at)) {
            out.append(text, at, length);
            at += length;
        } else {
            // Only one byte is consumed, so the next one is judged afresh as a possible start. C3
            // 28 becomes \xC3 followed by an ordinary "(", and good text after a bad byte
            // survives.
            const auto byte = static_cast<unsigned char>(text[at++]);
            out += "\\x";
            // The high four bits give the first digit and the low four the second: for C3, 12
            // picks C and 3 picks 3.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// Rebuilds the value from the leaves up, since object keys cannot be changed in place. Numbers,
// booleans and null come back as they are.
engine::Json withValidText(const engine::Json& value) {
    if (value.is_string()) return escapeInvalidUtf8(value.get<std::string>());
    if (value.is_array()) {
        engine::Json out = engine::Json::array();
        for (const auto& element : value)
            out.push_back(withValidText(element));
        return out;
    }
    if (value.is_object()) {
        engine::Json out = engine::Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[escapeInvalidUtf8(it.key())] = withValidText(it.value());
        return out;
    }
    return value;
}

// The switch has no default, so a compiler can warn when a level is added; a value not listed
// reads as "info".
const char* levelName(engine::Log::Level level) {
    switch (level) {
    case engine::Log::Level::Warning:
        return "warning";
    case engine::Log::Level::Error:
        return "error";
    case engine::Log::Level::Info:
        break;
    }
    return "info";
}
}

engine::Json dumpState(engine::World& world) {
    // Headless the bones are posed only where game code holds them; the dump shows them as drawn.
    if (auto* animation = world.system<engine::AnimationStep>()) animation->poseEveryBoneNow(world);
    using engine::Json;
    Json out;
    out["scene"] = world.sceneName();
    out["frame"] = world.time().frameCount;
    out["time"] = world.time().time;
    Json objects = Json::array(), texts = Json::array(), canvases = Json::array(), buttons = Json::array(),
         images = Json::array();
    for (engine::GameObject* o : world.allObjects()) {
        const std::string path = o->transform().path();
        const engine::Vec3 p = o->transform().position();
        Json components = Json::array();
        for (const auto& c : o->components()) {
            // The transform is itself among the components. It is skipped here because the
            // object's own entry gives its path and position.
            if (c.get() == &o->transform()) continue;
            Json fields = Json::object();
            // A field may belong to a base class, so the component pointer is first turned into
            // one to the declaring type. If two types in the chain share a field name, the later
            // one visited is kept.
            for (auto [declaring, field] : c->type().allFields())
                fields[field->name] = field->write(declaring->self(c.get()));
            components.push_back({{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", fields}});
        }
        objects.push_back({{"path", path},
                           {"active", o->activeInHierarchy()},
                           {"position", {p.x, p.y, p.z}},
                           {"components", components}});
        // An object with two such components gives two entries with the same path, so paths in
        // these lists need not be unique.
        for (auto* t : o->GetComponents<engine::Text>())
            texts.push_back({{"path", path}, {"text", t->text}});
        for (auto* c : o->GetComponents<engine::Canvas>())
            canvases.push_back({{"path", path}, {"enabled", c->enabled()}});
        for (auto* b : o->GetComponents<engine::Button>())
            buttons.push_back({{"path", path}, {"interactable", b->interactable}});
        for (auto* i : o->GetComponents<engine::Image>())
            images.push_back({{"path", path}, {"fill", i->fillAmount()}});
    }
    out["objects"] = objects;
    out["texts"] = texts;
    out["canvases"] = canvases;
    out["buttons"] = buttons;
    out["images"] = images;
    Json prefs = Json::object();
    // The generic lambda takes the value as its own type, so it is stored as that JSON type rather
    // than as text.
    for (const auto& e : world.prefs().entries())
        std::visit([&](auto v) { prefs[e.key] = v; }, e.value);
    out["prefs"] = prefs;
    Json log = Json::array();
    for (const auto& line : world.log().lines())
        log.push_back({{"level", levelName(line.level)}, {"text", line.text}});
    out["log"] = log;
    out["logDropped"] = world.log().dropped(); // lines older than the kept ones
    out["links"] = world.openedLinks();
    Json requests = Json::array();
    for (const auto& r : world.app().screenRequests)
        requests.push_back({{"width", r.width}, {"height", r.height}, {"fullScreen", r.fullScreen}});
    out["screen"] = {{"fullScreen", world.app().fullScreen}, {"requests", requests}};
    const auto* focus = world.system<engine::UiFocus>();
    // Null stands both for a world without UiFocus and for one where nothing has the focus.
    out["focus"] = focus && focus->focused() ? Json(focus->focused()->transform().path()) : Json(nullptr);
    return withValidText(out);
}

bool writeStateDump(engine::World& world, const std::filesystem::path& file) {
    std::ofstream out(file);
    out << dumpState(world).dump(2) << "\n";
    // A file that could not be opened leaves the stream failed and the writes do nothing, so this
    // one test covers that case as well.
    if (out) return true;
    std::cerr << "corvalenta: cannot write " << file.string() << "\n";
    return false;
}
