/*
 * Turns a JSON script into a list of timed events and plays them into a running world. Reading
 * checks each event's shape up front and throws on the first bad one, so the feeding side can
 * index values and compare names without checking again. Feeding runs before a frame, applies what
 * has come due and marks it done. Presses and calls go straight to objects in the world, while
 * keys and the stick go through the player's controls. A problem met while feeding is logged and
 * collected, and the run goes on.
 */
#include "app/InputScript.h"

#include "app/KeyNames.h"
#include "platform/adsdk/AdvertSystem.h"
#include "platform/core/Describe.h"
#include "platform/core/JsonFile.h"
#include "platform/core/World.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Converts by the kind the method declares, not by what the JSON looks like: 1 becomes 1.0 for a
// Float method, but 1.5 for an Int method matches nothing. A mismatch, or the null of a call
// without "arg", gives a default Arg.
engine::Arg argFor(engine::ArgKind kind, const engine::Json& j) {
    using engine::ArgKind;
    if (kind == ArgKind::Bool && j.is_boolean()) return j.get<bool>();
    if (kind == ArgKind::Int && j.is_number_integer()) return j.get<int>();
    if (kind == ArgKind::Float && j.is_number()) return j.get<float>();
    if (kind == ArgKind::String && j.is_string()) return j.get<std::string>();
    return {};
}

// ": event N: field \"KEY\"" for a trail through a script, as far as it goes.
std::string placeInScript(const std::vector<engine::JsonStep>& trail) {
    // The steps events, 2, at give ': event 2: "at"'. An empty trail gives an empty text, leaving
    // just the file name in the message.
    std::string place;
    if (trail.size() > 1 && trail[0].key == "events" && !trail[1].inObject)
        place += ": event " + std::to_string(trail[1].index);
    if (trail.size() > 2 && trail[2].inObject) place += ": \"" + trail[2].key + "\"";
    return place;
}

}

InputScript InputScript::read(const std::filesystem::path& file) {
    const std::string name = file.string();
    engine::Json doc;
    try {
        doc = engine::readJsonFile(file);
    } catch (const engine::JsonFileError& e) {
        throw std::runtime_error(name + placeInScript(e.trail()) + ": " + e.problem());
    }
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
        throw std::runtime_error(name + ": expected {\"events\": [...]}");
    InputScript script;
    const std::vector<std::string> kinds = {"press", "axes", "key", "hold", "release", "call", "advert"};
    for (std::size_t i = 0; i < doc["events"].size(); ++i) {
        const engine::Json& e = doc["events"][i];
        const std::string where = name + ": event " + std::to_string(i);
        if (!e.is_object()) throw std::runtime_error(where + ": expected an object");
        Event event;
        // "frame" wins when both are given, and "at" is then not even checked. Without it the
        // field stays -1, which is how feed knows to go by time.
        if (e.contains("frame")) {
            if (!e["frame"].is_number_integer() || e["frame"].get<long>() < 0)
                throw std::runtime_error(where + ": \"frame\" must be a whole number from 0");
            event.frame = e["frame"].get<long>();
        } else if (e.contains("at")) {
            if (!e["at"].is_number() || e["at"].get<double>() < 0)
                throw std::runtime_error(where + ": \"at\" must be a number of seconds from 0");
            event.at = e["at"].get<double>();
        } else {
            throw std::runtime_error(where + ": needs \"at\" (seconds) or \"frame\"");
        }
        // Goes through the whole list instead of stopping at the first match, so an event with
        // both "press" and "key" is refused rather than half obeyed.
        for (const std::string& k : kinds)
            if (e.contains(k)) {
                if (!event.kind.empty()) throw std::runtime_error(where + ": more than one action");
                event.kind = k;
                event.value = e[k];
            }
        if (event.kind.empty())
            throw std::runtime_error(where + ": needs one of press, axes, key, hold, release, call, advert");
        if (event.kind == "axes") {
            if (!event.value.is_array() || event.value.size() != 2 || !event.value[0].is_number() ||
                !event.value[1].is_number())
                throw std::runtime_error(where + ": \"axes\" must be [horizontal, vertical]");
        } else if (!event.value.is_string()) {
            throw std::runtime_error(where + ": \"" + event.kind + "\" must be a string");
        } else {
            event.target = event.value.get<std::string>();
        }
        if ((event.kind == "key" || event.kind == "hold" || event.kind == "release") &&
            !isKeyName(event.target))
            throw std::runtime_error(where + ": \"" + event.target + "\" is not a key name");
        // apply takes whatever is not "watch" as a close, so other words have to be stopped here.
        if (event.kind == "advert" && event.target != "watch" && event.target != "close")
            throw std::runtime_error(where + ": \"advert\" must be \"watch\" or \"close\"");
        if (event.kind == "call") {
            if (!e.contains("method") || !e["method"].is_string())
                throw std::runtime_error(where + ": a call needs a \"method\"");
            // The object path is already in target, so value is free to be reused for the
            // argument; null stands for none.
            event.method = e["method"].get<std::string>();
            event.value = e.value("arg", engine::Json(nullptr));
        }
        script.events_.push_back(std::move(event));
    }
    return script;
}

// Events need not be in time order in the file, so each call looks at everything from next_ on.
// Those due in the same call are applied in file order.
void InputScript::feed(engine::World& world) {
    const long upcomingFrame = world.time().frameCount + 1;
    const double upcomingTime = world.time().unscaledTime;
    for (std::size_t i = next_; i < events_.size(); ++i) {
        Event& e = events_[i];
        // A frame event is due at its frame or later: with frameCount 4, those for frames up to 5
        // are. The small margin on time lets an event at 0.5 fire when summed frame steps land a
        // hair below 0.5.
        const bool due = e.frame >= 0 ? e.frame <= upcomingFrame : e.at <= upcomingTime + 1e-9;
        if (!due || e.kind == "done") continue;
        apply(world, e);
        // Set after apply, which chooses what to do by kind. From here on the event is skipped.
        e.kind = "done";
    }
    // Moves past the finished run at the front only. With events at 2.0 and 1.0, the second is
    // done first and next_ stays 0; once the first is done too it jumps to 2, and finished() turns
    // true.
    while (next_ < events_.size() && events_[next_].kind == "done")
        ++next_;
}

void InputScript::apply(engine::World& world, const Event& e) {
    // Keys and axes come in as a player's do: through the controls, so they act only where a
    // player's would.
    engine::PlayerInput* player = world.system<engine::PlayerInput>();
    if (e.kind == "press" || e.kind == "call") {
        // Told before the press or call takes effect, and also when it then turns out to have no
        // target.
        if (listener_) listener_(e);
        if (std::string problem = pressOrCall(world, e); !problem.empty())
            errors_.push_back(std::move(problem));
    } else if (e.kind == "axes") {
        if (player) player->padStick({e.value[0].get<float>(), e.value[1].get<float>()});
    } else if (e.kind == "key" || e.kind == "hold" || e.kind == "release") {
        // In a world without player input, keys are dropped without an error, as the stick is
        // above.
        if (!player) return;
        if (e.kind == "key")
            player->keyTap(e.target);
        else if (e.kind == "hold")
            player->keyDown(e.target);
        else
            player->keyUp(e.target);
    } else if (e.kind == "advert") {
        // The viewer of the full-screen advert: watches it to its end, or closes it now.
        engine::AdvertSystem* adverts = world.system<engine::AdvertSystem>();
        // A world without an advert system counts as having no advert on screen, so the event is
        // reported as a problem.
        const bool onScreen =
            adverts && (e.target == "watch" ? adverts->sdk().watchShown() : adverts->sdk().closeShown());
        if (!onScreen) fail(world, "no advert on screen to " + e.target);
    }
}

// Being static, it cannot add to errors_; it hands the text back and apply stores it. Replay calls
// it as well, without a script.
std::string InputScript::pressOrCall(engine::World& world, const Event& e) {
    if (e.kind == "press") {
        engine::GameObject* object = world.findByPath(e.target);
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) return logProblem(world, "no button at \"" + e.target + "\"");
        // A button that exists but refuses the click is not a problem: it leaves a note in the log
        // and the result is empty.
        if (!button->Click())
            world.log().info("script: \"" + e.target + "\" is not usable; the click is ignored");
        return {};
    }
    // "@Object#Type": the same form a binding's target takes.
    const std::string body = e.target.rfind('@', 0) == 0 ? e.target.substr(1) : e.target;
    // "@Controller#GameController" loses its "@", the hash is found at 10, and the parts are
    // "Controller" and "GameController". With no hash the whole text is taken as the path, no
    // component is looked up, and the call ends as a missing method.
    const std::size_t hash = body.find('#');
    engine::GameObject* object = world.findByPath(body.substr(0, hash));
    engine::Component* c =
        object && hash != std::string::npos ? object->findComponent(body.substr(hash + 1)) : nullptr;
    // Looked up before the call because the declared argument kind decides how the JSON value is
    // converted.
    const engine::MethodInfo* m = c ? c->type().findMethod(e.method) : nullptr;
    if (!m) return logProblem(world, "no method \"" + e.method + "\" on \"" + e.target + "\"");
    c->callMethod(e.method, argFor(m->arg, e.value));
    return {};
}

void InputScript::fail(engine::World& world, const std::string& problem) {
    errors_.push_back(logProblem(world, problem));
}

// Returns the very text it logged, so the log and the list of errors read the same.
std::string InputScript::logProblem(engine::World& world, const std::string& problem) {
    const std::string text = "script: at " + std::to_string(world.time().unscaledTime) + " s: " + problem;
    world.log().error(text);
    return text;
}
