/*
 * Turns short object descriptions into a complete scene and loads it into a headless world. The
 * constructor links the game's templates into a temporary content folder; load() then writes the
 * base objects and the test's own to a scene file there and has the world read it. The free
 * functions only build text, so their results can be joined with commas and passed to load() or
 * problemsOf().
 */
#include "tests/crowd/CrowdFixture.h"

#include "behaviours/GlobalConditionC.h"
#include "platform/core/SceneLoader.h"

#include <filesystem>
#include <sstream>

namespace {

// A run of array entries without the enclosing brackets or a final comma. The callers add both, so
// the text that follows must start with an object and not with a comma.
const char* kBase = R"(
  {"name": "Controller", "components": [{"type": "GameController",
     "t_timer": {"myTime": 50, "myMinutes": 5, "isStopTime": true, "txtmyTimer": "@Hud/Timer"},
     "c_canvases": {"canvasStart": "@Hud/Start", "canvasSuccess": "@Hud/Success",
                    "canvasFail": "@Hud/Fail", "canvasPause": "@Hud/Pause"},
     "Ui_C": "@Controls", "scrStr": "TotalScore"}]},
  {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"name": "Timer", "components": [{"type": "Text"}]},
    {"name": "Start", "active": false}, {"name": "Success", "active": false},
    {"name": "Fail", "active": false}, {"name": "Pause", "active": false}]},
  {"name": "Controls", "components": [{"type": "Canvas"}]},
  {"name": "Navigation", "components": [{"type": "NavMeshSettings"}]},
  {"name": "Ground", "components": [{"type": "PlaneCollider", "size": [120, 120]}, {"type": "NavWalkable"}]},
  {"name": "Bull", "tag": "Player", "position": [0, 0, 8]},
  {"name": "Shot", "tag": "Action", "position": [0, 200, 0],
   "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                  {"type": "BoxCollider", "isTrigger": true}]})";

}

// The world takes the content folder's path, so content has to be declared before hw in the class:
// members are initialised in that order.
CrowdTest::CrowdTest() : hw(content.path()) {
    std::filesystem::create_directory_symlink(
        std::filesystem::path(CORVALENTA_SOURCE_DIR) / "content/templates", content.path() / "templates");
    // This flag is static and outlives the world, so it is reset on both sides of a test; a freeze
    // left on would carry over into the next one.
    GlobalConditionC::freezeAll = false;
}

CrowdTest::~CrowdTest() {
    GlobalConditionC::freezeAll = false;
}

void CrowdTest::load(const std::string& objects) {
    content.write("scenes/Crowd.json", std::string("{\"objects\": [") + kBase + "," + objects + "]}");
    hw.load("Crowd");
}

std::vector<std::string> CrowdTest::problemsOf(const std::string& objects) {
    return hw.problemsLoading(content, "Broken",
                              std::string("{\"objects\": [") + kBase + "," + objects + "]}");
}

engine::GameObject& CrowdTest::object(const std::string& path) {
    engine::GameObject* found = hw.world().findByPath(path);
    // Throwing ends the test with the path in the message, where a null reference would bring down
    // the whole run.
    if (!found) throw std::runtime_error("no object at " + path);
    return *found;
}

void CrowdTest::placeBull(const engine::Vec3& position) {
    object("Bull").transform().setPosition(position);
}

void CrowdTest::physicsFrame() {
    hw.world().step(hw.world().time().fixedDeltaTime);
}

std::string vec(const engine::Vec3& v) {
    std::ostringstream out;
    // Nine significant digits are enough for a float to survive the trip through text unchanged.
    out.precision(9);
    out << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return out.str();
}

// Names the points by index, P0, P1 and so on, which is how tests refer to them, as in Course/P1.
std::string circuit(const std::string& name, const std::vector<engine::Vec3>& points) {
    std::string children;
    for (std::size_t i = 0; i < points.size(); ++i)
        children += std::string(i ? ", " : "") + "{\"template\": \"Waypoint\", \"name\": \"P" +
                    std::to_string(i) + "\", \"position\": " + vec(points[i]) + "}";
    return "{\"name\": \"" + name + "\", \"children\": [" + children + "]}";
}

std::string placed(const std::string& templateName, const std::string& name, const engine::Vec3& position,
                   const std::string& component) {
    std::string text =
        "{\"template\": \"" + templateName + "\", \"name\": \"" + name + "\", \"position\": " + vec(position);
    // Left out when empty, so the template's components stand as they are.
    if (!component.empty()) text += ", \"components\": [" + component + "]";
    return text + "}";
}
