/*
 * Writes and reads a recording as text with one JSON value a line: a header, the frames numbered
 * from 1, and an end line with their count. The writing half is headerLine(), frameLine() and
 * endLine(); read() takes the same lines back through readHeader(), readInput() and readAnswer(),
 * which check what they read and throw with the file and line. The name tables serve both
 * directions, so a new kind of input needs its name in the table, a case in inputJson() and a
 * branch in readInput(). The header ties a recording to the game version and to hashes of the
 * content files, and a mismatch in either refuses it.
 */
#include "app/InputRecording.h"

#include "app/KeyNames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <tuple>
#include <variant>

namespace {

using Json = nlohmann::json;
// Written in the order a reader expects: what it is first.
using OrderedJson = nlohmann::ordered_json;
using Call = engine::PlayerInput::Call;
using PointerKind = engine::PointerInput::Kind;

// The names a line gives each kind of call and pointer report.
const std::pair<Call::Kind, const char*> kKeyDoings[] = {
    {Call::Kind::KeyDown, "down"}, {Call::Kind::KeyUp, "up"}, {Call::Kind::KeyTap, "tap"}};
const std::pair<Call::Kind, const char*> kPadDoings[] = {{Call::Kind::PadDown, "down"},
                                                         {Call::Kind::PadUp, "up"}};
const std::pair<PointerKind, const char*> kPointerKinds[] = {{PointerKind::down, "down"},
                                                             {PointerKind::move, "move"},
                                                             {PointerKind::up, "up"},
                                                             {PointerKind::cancel, "cancel"}};
const std::pair<engine::Log::Level, const char*> kLogLevels[] = {{engine::Log::Level::Info, "info"},
                                                                 {engine::Log::Level::Warning, "warning"},
                                                                 {engine::Log::Level::Error, "error"}};
// The values readAnswer() accepts for "what". frameLine() writes an answer's step as it comes, so
// a step added to the network must be added here or its recordings will not read back.
const char* const kAnswerKinds[] = {"ready", "load", "countdown", "close early", "viewer", "report"};

// A kind that is not in the table gives an empty name, which kindOf() finds in none of the tables,
// so such a line is refused on reading.
template <class K, std::size_t N> const char* nameOf(const std::pair<K, const char*> (&table)[N], K kind) {
    for (const auto& [k, name] : table)
        if (k == kind) return name;
    return "";
}

// The reverse of nameOf(). Anything but a string, or an unknown name, gives nullopt rather than
// throwing, so the caller can say which names it would have taken.
template <class K, std::size_t N>
std::optional<K> kindOf(const std::pair<K, const char*> (&table)[N], const Json& name) {
    if (!name.is_string()) return std::nullopt;
    for (const auto& [k, n] : table)
        if (name.get<std::string>() == n) return k;
    return std::nullopt;
}

OrderedJson pair(double a, double b) {
    return OrderedJson::array({a, b});
}

OrderedJson inputJson(const InputRecording::Input& in) {
    using Kind = InputRecording::Input::Kind;
    switch (in.kind) {
    case Kind::Player:
        switch (in.player.kind) {
        case Call::Kind::KeyDown:
        case Call::Kind::KeyUp:
        case Call::Kind::KeyTap:
            return {{"key", in.player.name}, {"do", nameOf(kKeyDoings, in.player.kind)}};
        case Call::Kind::PadDown:
        case Call::Kind::PadUp:
            return {{"pad", in.player.name}, {"do", nameOf(kPadDoings, in.player.kind)}};
        case Call::Kind::Stick:
            return {{"stick", pair(in.player.stick.x, in.player.stick.y)}};
        case Call::Kind::ReleaseAll:
            return {{"release", "all"}};
        }
        break;
    case Kind::Pointer:
        return {{"pointer", nameOf(kPointerKinds, in.pointer.kind)},
                {"id", in.pointer.id},
                {"at", pair(in.pointer.at.x, in.pointer.at.y)}};
    // An event whose kind is not "press" is written as a call, with its target, method and
    // argument.
    case Kind::Script:
        if (in.script.kind == "press") return {{"press", in.script.target}};
        return {{"call", in.script.target}, {"method", in.script.method}, {"arg", in.script.value}};
    case Kind::Screen:
        return {{"screen", OrderedJson::array({in.width, in.height})},
                {"display", OrderedJson::array({in.displayWidth, in.displayHeight})}};
    }
    // Reached only by a kind that no case handles. The result is a JSON null, which readInput()
    // refuses because it is not an object.
    return {};
}

// Reading, with the place in the file at hand for every message.
class LineReader {
public:
    LineReader(std::string file, long line)
        : place_(std::move(file) + ": line " + std::to_string(line) + ": ") {}

    [[noreturn]] void fail(const std::string& problem) const {
        throw InputRecording::Error(place_ + problem);
    }

    // The presence test must come first: operator[] on a const object has no defined result for a
    // missing key. The reference points into `object`, which has to outlive it.
    const Json& member(const Json& object, const char* key) const {
        if (!object.contains(key)) fail("\"" + std::string(key) + "\" is missing");
        return object[key];
    }
    std::string text(const Json& object, const char* key) const {
        const Json& v = member(object, key);
        if (!v.is_string()) fail("\"" + std::string(key) + "\" must be a string");
        return v.get<std::string>();
    }
    // Whole numbers pass too, so a time step written as 1 is as good as 1.0.
    double number(const Json& object, const char* key) const {
        const Json& v = member(object, key);
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            fail("\"" + std::string(key) + "\" must be a number");
        return v.get<double>();
    }
    // Both bounds are included. A number with a decimal point is parsed as a float, so 3.0 is
    // refused just as 3.5 is.
    long whole(const Json& object, const char* key, long low, long high) const {
        const Json& v = member(object, key);
        if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high)
            fail("\"" + std::string(key) + "\" must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high));
        return v.get<long>();
    }
    engine::Vec2 vec2(const Json& object, const char* key) const {
        const Json& v = member(object, key);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>()))
            fail("\"" + std::string(key) + "\" must be [x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }
    // Each side must be a whole number from 1 to 99999, so a size read from a recording is never
    // zero or negative.
    std::pair<int, int> size(const Json& object, const char* key) const {
        const Json& v = member(object, key);
        const auto side = [](const Json& n) {
            return n.is_number_integer() && n.get<long long>() > 0 && n.get<long long>() < 100000;
        };
        if (!v.is_array() || v.size() != 2 || !side(v[0]) || !side(v[1]))
            fail("\"" + std::string(key) + "\" must be [width, height] in pixels");
        return {v[0].get<int>(), v[1].get<int>()};
    }

private:
    std::string place_;
};

// The first key that matches decides, in the order of the branches, and members the branch does
// not use are ignored. The key, pad, stick and release branches leave in.kind alone, so they count
// on a new Input starting as Kind::Player.
InputRecording::Input readInput(const LineReader& r, const Json& j) {
    using Input = InputRecording::Input;
    Input in;
    if (!j.is_object()) r.fail("an input must be an object");
    if (j.contains("key")) {
        in.player.name = r.text(j, "key");
        if (!isKeyName(in.player.name)) r.fail("\"" + in.player.name + "\" is not a key name");
        const auto kind = kindOf(kKeyDoings, r.member(j, "do"));
        if (!kind) r.fail("a key's \"do\" must be \"down\", \"up\" or \"tap\"");
        in.player.kind = *kind;
    } else if (j.contains("pad")) {
        in.player.name = r.text(j, "pad");
        const auto kind = kindOf(kPadDoings, r.member(j, "do"));
        if (!kind) r.fail("a pad button's \"do\" must be \"down\" or \"up\"");
        in.player.kind = *kind;
    } else if (j.contains("stick")) {
        in.player.kind = Call::Kind::Stick;
        in.player.stick = r.vec2(j, "stick");
    } else if (j.contains("release")) {
        if (j["release"] != "all") r.fail("\"release\" must be \"all\"");
        in.player.kind = Call::Kind::ReleaseAll;
    } else if (j.contains("pointer")) {
        in.kind = Input::Kind::Pointer;
        const auto kind = kindOf(kPointerKinds, j["pointer"]);
        if (!kind) r.fail("\"pointer\" must be \"down\", \"move\", \"up\" or \"cancel\"");
        in.pointer = {*kind,
                      r.whole(j, "id", std::numeric_limits<long>::min(), std::numeric_limits<long>::max()),
                      r.vec2(j, "at")};
    } else if (j.contains("press")) {
        in.kind = Input::Kind::Script;
        in.script.kind = "press";
        in.script.target = r.text(j, "press");
    } else if (j.contains("call")) {
        in.kind = Input::Kind::Script;
        in.script.kind = "call";
        in.script.target = r.text(j, "call");
        in.script.method = r.text(j, "method");
        // "arg" may be left out, and the method's argument is then a JSON null.
        in.script.value = j.value("arg", Json(nullptr));
    } else if (j.contains("screen")) {
        in.kind = Input::Kind::Screen;
        std::tie(in.width, in.height) = r.size(j, "screen");
        std::tie(in.displayWidth, in.displayHeight) = r.size(j, "display");
    } else {
        r.fail("unknown input " + j.dump());
    }
    return in;
}

adsdk::AdAnswer readAnswer(const LineReader& r, const Json& j) {
    if (!j.is_object()) r.fail("an advert answer must be an object");
    adsdk::AdAnswer a;
    a.task = r.whole(j, "task", 0, std::numeric_limits<int>::max());
    a.what = r.text(j, "what");
    if (std::find(std::begin(kAnswerKinds), std::end(kAnswerKinds), a.what) == std::end(kAnswerKinds))
        r.fail("\"" + a.what + "\" is not a step of the advertising network");
    // frameLine() leaves out an empty result, so a missing one is read back as empty and not as a
    // mistake.
    a.result = j.contains("result") ? r.text(j, "result") : "";
    const auto& loads = adsdk::kLoadResults;
    // The step decides which results are allowed: a load must end in one of kLoadResults, a viewer
    // in "watch" or "close". Other steps take any text.
    if (a.what == "load" && std::find(loads.begin(), loads.end(), a.result) == loads.end())
        r.fail("\"" + a.result + "\" is not how a load ends");
    if (a.what == "viewer" && a.result != "watch" && a.result != "close")
        r.fail("a viewer's \"result\" must be \"watch\" or \"close\"");
    return a;
}

// Fills `h` member by member and throws at the first problem. Format and version are checked
// before the rest, so a recording from another version is reported as that and not as a missing or
// odd member further on.
void readHeader(const LineReader& r, const Json& j, const std::filesystem::path& contentDir,
                InputRecording::Header& h) {
    if (!j.is_object() || !j.contains("corvalentaRecording"))
        r.fail("not a recording of this game (no header)");
    const Json& format = j["corvalentaRecording"];
    if (!format.is_number_integer() || format.get<long long>() != InputRecording::kFormat)
        r.fail("recording format " + format.dump() + "; this game reads format " +
               std::to_string(InputRecording::kFormat));
    h.game = r.text(j, "game");
    if (h.game != InputRecording::gameVersion())
        r.fail("recorded by game version " + h.game + "; this is " + InputRecording::gameVersion());
    h.driver = r.text(j, "driver");
    if (h.driver != "window" && h.driver != "headless")
        r.fail("\"driver\" must be \"window\" or \"headless\"");
    h.scene = r.text(j, "scene");
    // The name becomes scenes/<name>.json under the content folder, so it has to be a bare file
    // name. Without the separator tests a name with ".." in it could match a file outside scenes.
    if (h.scene.empty() || h.scene.find('/') != std::string::npos ||
        h.scene.find('\\') != std::string::npos ||
        !std::filesystem::is_regular_file(contentDir / "scenes" / (h.scene + ".json")))
        r.fail("unknown scene \"" + h.scene + "\"");
    const Json& seed = r.member(j, "seed");
    // The parser stores a whole number without a minus sign as unsigned, so the full 64-bit range
    // is accepted while -1 and 1.0 are not.
    if (!seed.is_number_unsigned()) r.fail("\"seed\" must be a whole number from 0");
    h.seed = seed.get<std::uint64_t>();
    h.frameTime = r.number(j, "frameTime");
    if (!(h.frameTime > 0.0 && h.frameTime <= 1.0)) r.fail("\"frameTime\" must be in (0, 1]");
    std::tie(h.screenWidth, h.screenHeight) = r.size(j, "screen");
    std::tie(h.displayWidth, h.displayHeight) = r.size(j, "display");
    const Json& full = r.member(j, "fullScreen");
    if (!full.is_boolean()) r.fail("\"fullScreen\" must be true or false");
    h.fullScreen = full.get<bool>();
    const Json& prefs = r.member(j, "prefs");
    if (!prefs.is_object()) r.fail("\"prefs\" must be an object of keys and values");
    // The way a number is written decides the type of the preference: 2 is stored as an int and
    // 2.0 as a float. headerLine() keeps the two apart in the same way.
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        if (it->is_number_integer() && it->get<long long>() >= INT32_MIN && it->get<long long>() <= INT32_MAX)
            h.prefs.push_back({it.key(), it->get<int>()});
        else if (it->is_number_float() && std::isfinite(it->get<double>()))
            h.prefs.push_back({it.key(), it->get<float>()});
        else
            r.fail("\"prefs\": \"" + it.key() + "\" must be a 32-bit whole number or a float");
    }
    std::vector<std::string> problems;
    // The settings parser takes text, so the parsed member is turned back into text for it. It
    // collects its problems in a list, and only the first is reported.
    h.adverts = adsdk::adSettingsFromText(r.member(j, "adverts").dump(), "\"adverts\"", problems);
    if (!problems.empty()) r.fail(problems.front());
    const Json& content = r.member(j, "content");
    if (!content.is_object()) r.fail("\"content\" must be an object of files and hashes");
    // The two loops compare the file lists both ways. This one finds content files that were
    // changed or removed since the recording; the one after it finds files that were added.
    const auto now = InputRecording::contentHashes(contentDir);
    for (auto it = content.begin(); it != content.end(); ++it) {
        if (!it->is_string()) r.fail("\"content\": \"" + it.key() + "\" must be a hash");
        const auto found = now.find(it.key());
        if (found == now.end()) r.fail("recorded with content/" + it.key() + ", which is not there now");
        if (found->second != it->get<std::string>())
            r.fail("content/" + it.key() + " has changed since the recording");
        h.content[it.key()] = it->get<std::string>();
    }
    for (const auto& [file, hash] : now)
        if (!h.content.count(file)) r.fail("content/" + file + " was not there when it was recorded");
    const Json& log = r.member(j, "log");
    if (!log.is_array()) r.fail("\"log\" must be a list of lines");
    for (const Json& line : log) {
        // value() throws on anything but an object, hence the test before it. A missing "level"
        // becomes a null, which kindOf() turns into nullopt, so it ends in the same message as an
        // unknown level.
        const auto level = line.is_object() ? kindOf(kLogLevels, line.value("level", Json())) : std::nullopt;
        if (!level || !line.contains("text") || !line["text"].is_string())
            r.fail("\"log\": each line needs a \"level\" (info, warning, error) and a \"text\"");
        h.log.push_back({*level, line["text"].get<std::string>()});
    }
}

}

std::string InputRecording::gameVersion() {
    return CORVALENTA_VERSION;
}

// Hashes the .json files directly inside scenes and templates; deeper folders are not entered, and
// a folder that is missing adds nothing. Keys look like "scenes/MainMenu.json". The map sorts
// them, so the header does not depend on the order in which the directory lists its files.
std::map<std::string, std::string> InputRecording::contentHashes(const std::filesystem::path& contentDir) {
    std::map<std::string, std::string> hashes;
    for (const char* folder : {"scenes", "templates"}) {
        const auto dir = contentDir / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            // Opened as binary so that the bytes are hashed as they are on disk; a change of line
            // endings alone counts as a change.
            std::ifstream in(entry.path(), std::ios::binary);
            // FNV-1a: a change of any byte shows; nothing here needs to resist forgery.
            std::uint64_t hash = 14695981039346656037ull;
            // The cast matters where char is signed: a byte from 0x80 up would otherwise be
            // sign-extended and flip the upper bits of the hash too. The multiplication is meant
            // to wrap at 64 bits.
            for (char c; in.get(c);)
                hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            std::ostringstream text;
            // Not padded, so a hash with leading zeros is shorter than 16 digits. That does no
            // harm, as hashes are only compared as text made here.
            text << std::hex << hash;
            hashes[std::string(folder) + "/" + entry.path().filename().string()] = text.str();
        }
    }
    return hashes;
}

std::string InputRecording::headerLine(const Header& h) {
    // Made an object from the start: with no preferences a plain value would be written as null,
    // and readHeader() insists on an object. The log below is made an array for the same reason.
    OrderedJson prefs = OrderedJson::object();
    // The visit passes on the stored type, so an int 2 is written as 2 and a float 2 as 2.0, which
    // is what readHeader() goes by.
    for (const auto& e : h.prefs)
        std::visit([&](auto v) { prefs[e.key] = v; }, e.value);
    // The advert settings arrive as text and are parsed first, so that they are nested as an
    // object and not as a quoted string. dump() without an indent escapes line breaks inside
    // strings, which keeps the header on one line whatever the log holds.
    OrderedJson j = {{"corvalentaRecording", kFormat},
                     {"game", h.game},
                     {"driver", h.driver},
                     {"scene", h.scene},
                     {"seed", h.seed},
                     {"frameTime", h.frameTime},
                     {"screen", OrderedJson::array({h.screenWidth, h.screenHeight})},
                     {"display", OrderedJson::array({h.displayWidth, h.displayHeight})},
                     {"fullScreen", h.fullScreen},
                     {"prefs", prefs},
                     {"adverts", OrderedJson::parse(adsdk::adSettingsText(h.adverts))},
                     {"content", h.content}};
    OrderedJson log = OrderedJson::array();
    for (const engine::Log::Line& line : h.log)
        log.push_back({{"level", nameOf(kLogLevels, line.level)}, {"text", line.text}});
    j["log"] = log;
    return j.dump() + "\n";
}

// "in" and "adverts" are left out when empty, so a quiet seventh frame of half a second is just
// {"f":7,"dt":0.5}. The step is widened from float to double, which is exact, so reading it back
// gives the same float.
std::string InputRecording::frameLine(long number, const Frame& frame) {
    OrderedJson j = {{"f", number}, {"dt", static_cast<double>(frame.dt)}};
    if (!frame.inputs.empty()) {
        OrderedJson inputs = OrderedJson::array();
        for (const Input& in : frame.inputs)
            inputs.push_back(inputJson(in));
        j["in"] = inputs;
    }
    if (!frame.answers.empty()) {
        OrderedJson answers = OrderedJson::array();
        for (const adsdk::AdAnswer& a : frame.answers) {
            OrderedJson answer = {{"task", a.task}, {"what", a.what}};
            if (!a.result.empty()) answer["result"] = a.result;
            answers.push_back(answer);
        }
        j["adverts"] = answers;
    }
    return j.dump() + "\n";
}

// The count lets read() notice lost frames: after three frames the line is {"end":3}. A run
// without frames still needs its {"end":0}.
std::string InputRecording::endLine(long frames) {
    return OrderedJson({{"end", frames}}).dump() + "\n";
}

// Returns a whole recording or throws; frames read before a problem are not handed out.
InputRecording InputRecording::read(const std::filesystem::path& file,
                                    const std::filesystem::path& contentDir) {
    const std::string name = file.string();
    // On Linux a folder can be opened as a stream and only fails when read, so it is told apart
    // beforehand.
    if (std::filesystem::is_directory(file)) throw Error(name + ": is a folder, not a recording");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(name + ": cannot be read");
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    if (text.empty()) throw Error(name + ": is empty, not a recording");

    InputRecording recording;
    std::optional<long> end;
    long line = 0;
    // `at` is the start of the next line. For "ab\ncd\n" it goes 0, 3, 6, and 6 is the size, so
    // the newline at the end does not start an empty third line. A blank line in between is
    // counted and then refused as not JSON.
    for (std::size_t at = 0; at < text.size();) {
        ++line;
        const std::size_t newline = text.find('\n', at);
        const LineReader r(name, line);
        // Every line the game writes ends with a newline: one without was cut off.
        if (newline == std::string::npos) r.fail("the line is cut off (the file ends inside it)");
        const std::string body = text.substr(at, newline - at);
        at = newline + 1;
        Json j;
        try {
            j = Json::parse(body);
        } catch (const Json::parse_error&) {
            r.fail("not a JSON line");
        }
        if (end) r.fail("more follows the end line");
        if (line == 1) {
            readHeader(r, j, contentDir, recording.header);
            continue;
        }
        if (!j.is_object()) r.fail("a frame line must be an object");
        // Tested before "f" is asked for, since the end line has no frame number.
        if (j.contains("end")) {
            end = r.whole(j, "end", 0, std::numeric_limits<long>::max());
            if (*end != static_cast<long>(recording.frames.size()))
                r.fail("the end line counts " + std::to_string(*end) + " frames, the file holds " +
                       std::to_string(recording.frames.size()));
            continue;
        }
        // Only the next number in turn is accepted: with four frames held it must be 5. This
        // catches missing, repeated and swapped lines; 0 passes the range here but never the test
        // after it.
        const long number = r.whole(j, "f", 0, std::numeric_limits<long>::max());
        if (number != static_cast<long>(recording.frames.size()) + 1)
            r.fail("frame " + std::to_string(number) + " where frame " +
                   std::to_string(recording.frames.size() + 1) + " was due");
        Frame frame;
        frame.line = line;
        const double dt = r.number(j, "dt");
        // The second test is for steps that are above zero as a double but vanish as a float:
        // 1e-60 would become a frame of no length.
        if (!(dt > 0.0 && dt <= 1.0) || static_cast<float>(dt) == 0.0f)
            r.fail("\"dt\" must be in (0, 1] seconds");
        frame.dt = static_cast<float>(dt);
        if (j.contains("in")) {
            if (!j["in"].is_array()) r.fail("\"in\" must be a list of inputs");
            // The order of the list is kept, so a change of screen size that the recorder put
            // first stays ahead of the frame's other inputs.
            for (const Json& input : j["in"])
                frame.inputs.push_back(readInput(r, input));
        }
        if (j.contains("adverts")) {
            if (!j["adverts"].is_array()) r.fail("\"adverts\" must be a list of answers");
            for (const Json& answer : j["adverts"])
                frame.answers.push_back(readAnswer(r, answer));
        }
        recording.frames.push_back(std::move(frame));
    }
    // Catches a file cut exactly between two lines, where each line is whole by itself. A header
    // alone ends here as well; the message names the last line read.
    if (!end) LineReader(name, line).fail("the recording stops without its end line (cut short?)");
    return recording;
}
