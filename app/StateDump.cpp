#include "app/StateDump.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/Widget.h"

namespace {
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

engine::Json dumpState(const engine::World& world) {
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
            if (c.get() == &o->transform()) continue;
            Json fields = Json::object();
            for (auto [declaring, field] : c->type().allFields())
                fields[field->name] = field->write(declaring->self(c.get()));
            components.push_back({{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", fields}});
        }
        objects.push_back({{"path", path},
                           {"active", o->activeInHierarchy()},
                           {"position", {p.x, p.y, p.z}},
                           {"components", components}});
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
    for (const auto& e : world.prefs().entries())
        std::visit([&](auto v) { prefs[e.key] = v; }, e.value);
    out["prefs"] = prefs;
    Json log = Json::array();
    for (const auto& line : world.log().lines())
        log.push_back({{"level", levelName(line.level)}, {"text", line.text}});
    out["log"] = log;
    out["links"] = world.openedLinks();
    Json requests = Json::array();
    for (const auto& r : world.screenRequests())
        requests.push_back({{"width", r.width}, {"height", r.height}, {"fullScreen", r.fullScreen}});
    out["screen"] = {{"fullScreen", world.fullScreen}, {"requests", requests}};
    const auto* focus = world.system<engine::UiFocus>();
    out["focus"] = focus && focus->focused() ? Json(focus->focused()->transform().path()) : Json(nullptr);
    return out;
}
