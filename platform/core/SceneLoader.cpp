/*
 * Turns scene and template files into detached objects, which the caller then enters into the
 * world or discards. readFile() parses the JSON, has a FileReader create the objects and fill
 * their fields, then resolves references and finally validates; that order lets a reference name
 * an object further down the file. Problems gather in the reader, and if there are some, the
 * objects are dropped and one SceneError carries the list. A template named on the way leads
 * through templateNamed() back into readFile() with a reader of its own, and the loaded tree is
 * kept for cloning.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFile.h"
#include "platform/core/World.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

std::string joinProblems(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems)
        text += (text.empty() ? "" : "\n") + p;
    return text;
}

// Files in the content's templates folder are templates, however the path names them.
bool isTemplateFile(const std::filesystem::path& file, const std::filesystem::path& templatesDir) {
    // Both folders are made canonical, so relative paths and links compare equal. Only the direct
    // parent counts: a file in a folder below templates is not a template. When a path cannot be
    // resolved the answer is false.
    std::error_code ec;
    const auto folder = std::filesystem::weakly_canonical(file.parent_path(), ec);
    if (ec) return false;
    const auto templates = std::filesystem::weakly_canonical(templatesDir, ec);
    return !ec && folder == templates;
}

// Names the object and field a trail through a scene file leads to, as FileReader::where() does.
std::string placeInScene(const std::vector<JsonStep>& trail) {
    // An object in a list takes three trail steps: the holder, the list and the object itself,
    // hence the start at 2. Each match extends the path and replaces the field, so the innermost
    // place wins: a failure at "size" of a Mesh on Wheel under Car gives object "Car/Wheel", field
    // "Mesh.size".
    std::string objectPath, field;
    for (std::size_t d = 2; d < trail.size(); ++d) {
        const JsonStep& step = trail[d];
        const JsonStep& list = trail[d - 1];
        const JsonStep& holder = trail[d - 2];
        if (!step.inObject || list.inObject || !holder.inObject) continue;
        auto text = [&](const char* key) {
            auto found = step.strings.find(key);
            return found == step.strings.end() ? std::string() : found->second;
        };
        if ((d == 2 && holder.key == "objects") || holder.key == "children") {
            std::string name = text("name");
            // Only members read before the failure are known, so an object whose name comes later
            // in the file goes by its template or "?".
            if (name.empty()) name = text("template").empty() ? "?" : text("template");
            objectPath += (objectPath.empty() ? "" : "/") + name;
            field = step.key;
        } else if (holder.key == "components") {
            field = text("type") + "." + step.key;
        }
    }
    std::string place;
    if (!objectPath.empty()) place += ": object \"" + objectPath + "\"";
    if (!field.empty()) place += ": field \"" + field + "\"";
    return place;
}

// Thrown by fail() and caught in attempt(), so a bad value ends the read of one field and not of
// the file. Code that can call fail() therefore has to run inside attempt().
struct FieldFailure {
    std::string message;
};

// A reference waiting for resolve(). Its place is stored as text when it is read, because the
// reader's path and field stack have moved on by the time it is resolved.
struct Deferred {
    std::string text;
    FieldReader::RefTarget target;
    std::string where;
};

class TemplateCloner;

// Reads one file. Problems are collected, so one run reports every broken field, not just the first.
class FileReader final : public FieldReader {
public:
    FileReader(World& world, SceneLoader& loader, std::string file)
        : world_(world), loader_(loader), file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& message) override { throw FieldFailure{message}; }
    void deferReference(const std::string& text, RefTarget target) override {
        deferred_.push_back({text, std::move(target), where()});
    }
    std::shared_ptr<Asset> findAsset(const std::string& name) override { return world_.assets().find(name); }
    GameObject* findTemplate(const std::string& name) override {
        // Loading may start a nested read of another file. Its problems are folded into one
        // failure of the field being read here, so the outer file goes on collecting its own.
        try {
            return &loader_.templateNamed(name);
        } catch (const SceneError& e) {
            fail("template \"" + name + "\" does not load:\n  " + joinProblems(e.problems()));
        }
    }
    void pushField(const std::string& segment) override { fields_.push_back(segment); }
    void popField() override { fields_.pop_back(); }

    void problem(const std::string& message) { problems_.push_back(where() + ": " + message); }
    std::string where() const {
        std::string w = file_;
        if (!objectPath_.empty()) w += ": object \"" + objectPath_ + "\"";
        if (!fields_.empty()) {
            std::string f;
            // Segments are joined with nothing between them, so a nested segment has to bring its
            // own separator.
            for (const std::string& s : fields_)
                f += s;
            w += ": field \"" + f + "\"";
        }
        return w;
    }

    // Runs `read`, recording its failure as a problem at the current place.
    template <class Fn> void attempt(Fn&& read) {
        // A throw skips the popField() calls, so the stack is cut back to this depth afterwards.
        // The problem is recorded before the cut, while the failing field is still on the stack.
        const std::size_t depth = fields_.size();
        try {
            read();
        } catch (const FieldFailure& f) {
            problem(f.message);
        } catch (const Json::exception& e) {
            // A value of a type no check foresaw: still a problem of this field, not of the whole run.
            problem(e.what());
        }
        fields_.resize(depth);
    }

    GameObject* readObject(const Json& spec, Transform* parent, const std::string& parentPath);
    // False, reported once, when `count` more objects would take the file past kMaxSceneObjects.
    bool makeRoomFor(std::size_t count) {
        // Called before objects are made, with a template's full count, so a file over the limit
        // is stopped before the copy. Reaching the limit exactly is allowed.
        if (objects.size() + count <= SceneLoader::kMaxSceneObjects) return true;
        problem("the file expands to more than " + std::to_string(SceneLoader::kMaxSceneObjects) +
                " objects (templates counted with everything in them)");
        // From here on readObject() returns before it creates anything, which keeps the report to
        // one.
        tooMany_ = true;
        return false;
    }
    void resolve();
    void validate();

    std::vector<GameObject*> objects;
    std::vector<GameObject*> roots;
    std::vector<std::string> problems_;
    bool isTemplate = false;

private:
    void readComponent(GameObject& object, const Json& spec, bool updateExisting);
    GameObject* resolvePath(const std::string& path, std::string& error) const;

    World& world_;
    SceneLoader& loader_;
    std::string file_;
    std::string objectPath_;
    std::vector<std::string> fields_;
    std::vector<Deferred> deferred_;
    bool tooMany_ = false;
    int level_ = 0; // objects above the one being read
};

struct TreeShape {
    std::size_t objects = 0;
    int levels = 0;
};

// Counts the root itself in both numbers: a lone object is 1 object on 1 level, a root with two
// leaf children is 3 objects on 2 levels.
TreeShape shapeOf(const GameObject& root) {
    TreeShape shape{1, 1};
    for (const Transform* child : root.transform().children()) {
        const TreeShape below = shapeOf(child->gameObject());
        shape.objects += below.objects;
        shape.levels = std::max(shape.levels, below.levels + 1);
    }
    return shape;
}

// A key that readObject() handles must be listed here too, or scenes using it are refused as
// having an unknown key.
const std::set<std::string> kObjectKeys = {"name",  "tag",     "active",     "position", "rotation",
                                           "scale", "survive", "components", "children", "template"};

// Creates one object, or clones its template, then applies the keys of `spec` and recurses into
// its children. Broken keys are recorded and the rest still read, so the result may be incomplete;
// it is null only when no object was made. `parent` is null for an object at the top of the file.
GameObject* FileReader::readObject(const Json& spec, Transform* parent, const std::string& parentPath) {
    // objectPath_ names the current object in reports, so each way out puts the caller's path
    // back.
    const std::string savedPath = objectPath_;
    if (!spec.is_object()) {
        objectPath_ = parentPath;
        problem("expected an object description, got " + spec.dump());
        objectPath_ = savedPath;
        return nullptr;
    }
    const bool fromTemplate = spec.contains("template");
    // A name of the wrong type is reported with the other keys below.
    auto text = [&](const char* key) -> std::string {
        return spec.contains(key) && spec[key].is_string() ? spec[key].get<std::string>() : "";
    };
    std::string name = text("name");
    // A provisional name for reports, needed before the template is loaded and its own name known.
    if (name.empty()) name = fromTemplate && !text("template").empty() ? text("template") : "?";
    objectPath_ = parentPath.empty() ? name : parentPath + "/" + name;

    if (tooMany_) {
        objectPath_ = savedPath;
        return nullptr;
    }
    GameObject* object = nullptr;
    if (fromTemplate) {
        attempt([&] {
            pushField("template");
            if (!spec["template"].is_string()) fail("expected a template name");
            GameObject* original = findTemplate(spec["template"].get<std::string>());
            // Templates placed in templates can nest deeper than any one file.
            const TreeShape shape = shapeOf(*original);
            // level_ counts the objects above this one and shape.levels includes the template's
            // root: with 2 above and a template of 3 levels, the deepest object is on level 5.
            if (level_ + shape.levels > SceneLoader::kMaxObjectLevels)
                fail("objects nest deeper than " + std::to_string(SceneLoader::kMaxObjectLevels) +
                     " levels with this template placed here");
            if (!makeRoomFor(shape.objects)) return;
            std::vector<GameObject*> created;
            object = &world_.cloneTree(*original, parent, created);
            // The copies join the list so that validation and a later discard cover them as well.
            objects.insert(objects.end(), created.begin(), created.end());
        });
        // The reason is already recorded, by attempt() or by makeRoomFor(). Without an object
        // there is nothing to hold the other keys, so they and the children are skipped.
        if (!object) {
            objectPath_ = savedPath;
            return nullptr;
        }
        // The placement's name wins over the template's. One of the wrong type leaves the
        // provisional name in the path and is reported with the other keys.
        if (spec.contains("name"))
            name = spec["name"].is_string() ? spec["name"].get<std::string>() : name;
        else
            name = object->name;
        objectPath_ = parentPath.empty() ? name : parentPath + "/" + name;
    } else {
        if (!makeRoomFor(1)) {
            objectPath_ = savedPath;
            return nullptr;
        }
        // The object is still made, under the name "?", so that the rest of its description gets
        // checked in the same run.
        if (!spec.contains("name")) problem("an object needs a \"name\"");
        object = &world_.newDetachedObject(name, parent);
        objects.push_back(object);
    }
    if (!parent) roots.push_back(object);

    for (auto it = spec.begin(); it != spec.end(); ++it)
        if (!kObjectKeys.count(it.key())) problem("unknown key \"" + it.key() + "\"");

    // An absent key changes nothing, leaving a new object its default and a clone its template's
    // value. Each key has its own attempt(), so a bad "tag" does not stop "position" from being
    // read.
    auto key = [&](const char* k, auto&& apply) {
        if (!spec.contains(k)) return;
        attempt([&] {
            pushField(k);
            apply(spec[k]);
        });
    };
    key("name", [&](const Json& j) {
        if (!j.is_string()) fail("expected a string");
        object->name = j.get<std::string>();
    });
    key("tag", [&](const Json& j) {
        if (!j.is_string()) fail("expected a string");
        object->tag = j.get<std::string>();
    });
    key("active", [&](const Json& j) {
        if (!j.is_boolean()) fail("expected true or false");
        object->SetActive(j.get<bool>());
    });
    key("survive", [&](const Json& j) {
        if (!j.is_boolean()) fail("expected true or false");
        // Writing false on a child is accepted, as it asks for nothing.
        if (j.get<bool>() && parent) fail("only objects at the top of the file can survive a scene load");
        if (j.get<bool>()) world_.DontDestroyOnLoad(*object);
    });
    Transform& t = object->transform();
    key("position", [&](const Json& j) { FieldCodec<Vec3>::read(t.localPosition, j, *this); });
    key("rotation", [&](const Json& j) { FieldCodec<Quat>::read(t.localRotation, j, *this); });
    key("scale", [&](const Json& j) { FieldCodec<Vec3>::read(t.localScale, j, *this); });
    if (spec.contains("components")) {
        if (!spec["components"].is_array())
            problem("\"components\" must be a list");
        else
            for (const Json& c : spec["components"])
                readComponent(*object, c, fromTemplate);
    }
    if (spec.contains("children")) {
        if (!spec["children"].is_array())
            problem("\"children\" must be a list");
        else
            for (const Json& child : spec["children"]) {
                // Raised only around the recursion, so a template placed below knows how many
                // objects are above it.
                ++level_;
                readObject(child, &t, objectPath_);
                --level_;
            }
    }
    objectPath_ = savedPath;
    return object;
}

// Finds or adds the component that `spec` describes and reads its fields one by one.
// `updateExisting` is set for objects cloned from a template, where an entry adjusts what the
// template already has.
void FileReader::readComponent(GameObject& object, const Json& spec, bool updateExisting) {
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
        problem("a component needs a \"type\"");
        return;
    }
    const std::string typeName = spec["type"].get<std::string>();
    const TypeInfo* type = world_.types().find(typeName);
    // A registered type that has no create function cannot be built from a file, so it is reported
    // like a missing one.
    if (!type || !type->create) {
        problem("unknown component type \"" + typeName + "\"");
        return;
    }
    Component* component = nullptr;
    // A Transform entry fills the one the object already has. On a clone, the first component of
    // exactly this type is updated, and a type the template lacks is added below. On a plain
    // object, two entries of one type make two components.
    if (typeName == "Transform" || updateExisting)
        for (auto& c : object.components())
            if (&c->type() == type) {
                component = c.get();
                break;
            }
    if (!component) component = &object.addComponent(type->create());

    for (auto it = spec.begin(); it != spec.end(); ++it) {
        if (it.key() == "type") continue;
        // One attempt() per field, so several broken fields of a component are reported together.
        attempt([&] {
            pushField(typeName + "." + it.key());
            if (it.key() == "enabled") {
                if (!it.value().is_boolean()) fail("expected true or false, got " + jsonTypeName(it.value()));
                component->setEnabled(it.value().get<bool>());
                return;
            }
            const TypeInfo* declaring = nullptr;
            const FieldInfo* field = type->findField(it.key(), &declaring);
            if (!field) fail(typeName + " has no field \"" + it.key() + "\"");
            // The field may belong to a base class, whose part of the component can lie at another
            // address, so the pointer is converted to the declaring class first.
            field->read(declaring->self(component), it.value(), *this);
        });
    }
}

// Walks the path name by name from the roots of this file and fails unless exactly one object
// matches at each step, so two siblings called "Wheel" make "Car/Wheel" ambiguous. On failure it
// returns null and fills `error`. A leading slash gives an empty first name, while a trailing one
// is ignored.
GameObject* FileReader::resolvePath(const std::string& path, std::string& error) const {
    std::vector<std::string> names;
    std::stringstream stream(path);
    for (std::string part; std::getline(stream, part, '/');)
        names.push_back(part);
    if (names.empty()) {
        error = "empty path";
        return nullptr;
    }
    std::vector<GameObject*> candidates = roots;
    GameObject* at = nullptr;
    for (const std::string& name : names) {
        GameObject* match = nullptr;
        int count = 0;
        for (GameObject* c : candidates)
            if (c->name == name) {
                match = c;
                ++count;
            }
        if (count == 0) {
            error = at ? "\"" + at->transform().path() + "\" has no child \"" + name + "\""
                       : "no object called \"" + name + "\" at the top of the file";
            return nullptr;
        }
        if (count > 1) {
            error =
                "the path is ambiguous: " + std::to_string(count) + " objects are called \"" + name + "\"";
            return nullptr;
        }
        at = match;
        // The next name is looked up among the direct children only.
        candidates.clear();
        for (Transform* child : at->transform().children())
            candidates.push_back(&child->gameObject());
    }
    return at;
}

void FileReader::resolve() {
    for (Deferred& d : deferred_) {
        // The first character marks the text as a reference and is dropped, so the text must not
        // be empty. What follows splits at '#': "Car/Wheel#Light" gives the path "Car/Wheel" and
        // the component Light. Without '#' the whole text is the path and the component stays
        // null.
        const std::string body = d.text.substr(1);
        const std::size_t hash = body.find('#');
        const std::string path = body.substr(0, hash);
        std::string error;
        GameObject* object = resolvePath(path, error);
        Component* component = nullptr;
        if (object && hash != std::string::npos) {
            const std::string typeName = body.substr(hash + 1);
            component = object->findComponent(typeName);
            if (!component) error = "\"" + path + "\" has no component " + typeName;
        }
        // The target is called only when the lookup succeeded. It can still refuse what was found
        // by returning a message, which is reported like a failed lookup.
        if (error.empty() && object) error = d.target(object, component);
        if (!error.empty())
            problems_.push_back(d.where + ": unresolved reference \"" + d.text + "\": " + error);
    }
    deferred_.clear();
}

// Passes the errors of a class's own checks to the reader. It carries its place as text because
// the reader's current path and field are empty once reading is over.
class CollectingValidation final : public ValidationContext {
public:
    CollectingValidation(FileReader& reader, std::string where, std::string typeName)
        : reader_(reader), where_(std::move(where)), typeName_(std::move(typeName)) {}
    void error(const std::string& field, const std::string& message) override {
        reader_.problems_.push_back(where_ + ": field \"" + typeName_ + "." + field + "\": " + message);
    }
    bool inTemplate() const override { return reader_.isTemplate; }

private:
    FileReader& reader_;
    std::string where_;
    std::string typeName_;
};

// Expects resolved references, since a check may look at them; readFile() calls it only when there
// are no earlier problems. Components of cloned templates are checked again, as the placement may
// have changed their fields.
void FileReader::validate() {
    for (GameObject* object : objects)
        for (auto& c : object->components()) {
            CollectingValidation v(*this, file_ + ": object \"" + object->transform().path() + "\"",
                                   c->type().name);
            // The checks declared with each field first, then each class's own checks across fields.
            for (const auto& [declaring, field] : c->type().allFields())
                field->checkAll(
                    declaring->self(c.get()), field->name,
                    [&](const std::string& path, const std::string& problem) { v.error(path, problem); });
            // Goes from the component's own class up through its bases.
            for (const TypeInfo* t = &c->type(); t; t = t->base)
                if (t->validate) t->validate(*c, v);
        }
}

}

// The base is built first, so its joined message is made before the list is moved into problems_.
SceneError::SceneError(std::vector<std::string> problems)
    : std::runtime_error(joinProblems(problems)), problems_(std::move(problems)) {}

SceneLoader::SceneLoader(World& world) : world_(world) {}

std::filesystem::path SceneLoader::scenePath(const std::string& sceneName) const {
    return world_.settings().contentDir / "scenes" / (sceneName + ".json");
}

bool SceneLoader::isTemplate(const std::filesystem::path& file) const {
    return isTemplateFile(file, world_.settings().contentDir / "templates");
}

std::filesystem::path SceneLoader::templatePath(const std::string& templateName) const {
    return world_.settings().contentDir / "templates" / (templateName + ".json");
}

SceneLoader::Loaded SceneLoader::readScene(const std::string& sceneName) {
    // The name becomes part of a path, so separators and ".." are refused to keep the lookup
    // inside the scenes folder. A name such as "a..b" is refused as well.
    if (sceneName.empty() || sceneName.find_first_of("/\\") != std::string::npos ||
        sceneName.find("..") != std::string::npos)
        throw SceneError({"\"" + sceneName + "\" is not a scene name"});
    return readFile(scenePath(sceneName));
}

// On success the objects belong to no scene yet, so the caller has to enter, keep or discard them.
// On a SceneError nothing from this file is left behind.
SceneLoader::Loaded SceneLoader::readFile(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    Json doc;
    try {
        doc = readJsonFile(file);
    } catch (const JsonFileError& e) {
        throw SceneError({fileName + placeInScene(e.trail()) + ": " + e.problem()});
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw SceneError({fileName + ": expected {\"objects\": [...]}"});
    // Checked before the reader exists, so throwing here leaves no objects to drop.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment")
            throw SceneError({fileName + ": unknown key \"" + it.key() + "\""});

    FileReader reader(world_, *this, fileName);
    reader.isTemplate = isTemplateFile(file, world_.settings().contentDir / "templates");
    for (const Json& spec : doc["objects"])
        reader.readObject(spec, nullptr, "");
    reader.resolve();
    // Validating objects with failed fields or references would add complaints that only follow
    // from the first ones.
    if (reader.problems_.empty()) reader.validate();

    Loaded loaded{fileName, reader.objects};
    if (!reader.problems_.empty()) {
        discard(loaded);
        throw SceneError(reader.problems_);
    }
    return loaded;
}

void SceneLoader::enterScene(const Loaded& loaded) {
    world_.enterScene(loaded.objects);
}

void SceneLoader::discard(const Loaded& loaded) {
    world_.dropDetached(loaded.objects);
}

// Loads a template on first use and returns the same original afterwards; callers clone it. A
// failed load is remembered with its problems, so a scene that places a broken template many times
// reads its file once.
GameObject& SceneLoader::templateNamed(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return *it->second;
    if (auto it = brokenTemplates_.find(name); it != brokenTemplates_.end()) throw SceneError(it->second);
    if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name.find("..") != std::string::npos)
        throw SceneError({"\"" + name + "\" is not a template name"});
    // If A places B and B places A, the second request for A finds it still loading and stops
    // here. This comes before the try block, so the handler does not remove the mark of the load
    // under way.
    if (templatesLoading_.count(name))
        throw SceneError({templatePath(name).string() + ": the template refers to itself"});
    templatesLoading_.insert(name);
    try {
        Loaded loaded = readFile(templatePath(name));
        templatesLoading_.erase(name);
        std::vector<GameObject*> roots;
        // The list holds descendants too, so only objects without a parent are counted.
        for (GameObject* o : loaded.objects)
            if (!o->transform().parent()) roots.push_back(o);
        if (roots.size() != 1) {
            // Dropped here because readFile() succeeded and handed them over. The throw lands in
            // the handler below, which records the template as broken.
            discard(loaded);
            throw SceneError({loaded.file + ": a template holds exactly one object, this has " +
                              std::to_string(roots.size())});
        }
        templates_[name] = roots.front();
        return *roots.front();
    } catch (const SceneError& e) {
        templatesLoading_.erase(name);
        brokenTemplates_[name] = e.problems();
        throw;
    } catch (...) {
        // Other failures are not remembered, so the next request tries the file again.
        templatesLoading_.erase(name);
        throw;
    }
}

// Runs the same reading as a real load and then lets the objects go without entering them into a
// scene. An empty result means no problem was found.
std::vector<std::string> SceneLoader::check(const std::filesystem::path& file) {
    try {
        Loaded loaded = readFile(file);
        // Needs the objects, so it runs before the discard.
        auto problems = world_.systemProblems(loaded.file, loaded.objects);
        discard(loaded);
        return problems;
    } catch (const SceneError& e) {
        return e.problems();
    }
}

}
