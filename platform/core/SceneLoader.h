#pragma once

#include "platform/core/TypeInfo.h"

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class World;

// A scene or template file that failed its checks. Each problem names the file, the object path and
// the field.
class SceneError : public std::runtime_error {
public:
    explicit SceneError(std::vector<std::string> problems);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

// Reads scene files (content/scenes/NAME.json) and templates (content/templates/NAME.json) into
// objects, resolving references after the whole file is read and running every class's checks.
//
// File shape: {"objects": [OBJECT...]}, where OBJECT is
//   {"name", "tag", "active", "position", "rotation" (Euler degrees), "scale", "survive",
//    "components": [{"type": "Class", "enabled": bool, FIELD: VALUE...}], "children": [OBJECT...]}
// or {"template": "NAME", ...} to place a copy of a template, whose keys then override the copy's
// (components of a type the copy has are updated, others are added). References: "@Root/Child",
// "@Root/Child#Class", "template:NAME", "asset:NAME". A template file holds exactly one object.
// Files nest at most kMaxJsonDepth (256) levels of lists and objects and expand to at most
// kMaxSceneObjects objects, none deeper than kMaxObjectLevels.
class SceneLoader {
public:
    // The most objects one file may expand to, its templates' objects counted; a file past it is an
    // error rather than a run that stalls or runs out of memory.
    static constexpr std::size_t kMaxSceneObjects = 50000;
    // The deepest an object may sit, templates' objects counted: trees are copied and walked by recursion.
    static constexpr int kMaxObjectLevels = 256;

    explicit SceneLoader(World& world);

    // Objects read from one file, not yet part of the running scene.
    struct Loaded {
        std::string file;
        std::vector<GameObject*> objects; // every object, in file order
    };

    // Reads and checks a file; throws SceneError, leaving nothing behind, when anything is wrong.
    Loaded readScene(const std::string& sceneName);
    Loaded readFile(const std::filesystem::path& file);
    // Makes loaded objects part of the scene and wakes them in file order.
    void enterScene(const Loaded& loaded);
    // Destroys loaded objects that never entered the scene.
    void discard(const Loaded& loaded);

    // The template called NAME, read on first use and kept for the whole run; never part of a scene.
    GameObject& templateNamed(const std::string& name);
    // Runs every check on a scene or template file; the problems found, empty when it is sound.
    std::vector<std::string> check(const std::filesystem::path& file);

    std::filesystem::path scenePath(const std::string& sceneName) const;
    std::filesystem::path templatePath(const std::string& templateName) const;
    // Whether `file` is in the content's templates folder, however its path names it.
    bool isTemplate(const std::filesystem::path& file) const;

private:
    World& world_;
    std::map<std::string, GameObject*> templates_;
    std::map<std::string, std::vector<std::string>> brokenTemplates_; // read once, however often placed
    std::set<std::string> templatesLoading_;
};

}
