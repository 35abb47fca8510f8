/*
 * Reads a JSON file in up to two passes, so a document that loads costs no place tracking.
 * readJsonFile takes the text from readText and parses it with a depth guard; bad syntax is
 * reported at once with an empty trail. For excess depth or a number that no double can hold,
 * PlaceFinder walks the same text again without building values, and its problem and trail go into
 * the JsonFileError.
 */
#include "platform/core/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct TooDeep {};

// Walks a document that failed to load to find where it failed; builds nothing.
class PlaceFinder final : public nlohmann::json_sax<Json> {
public:
    std::vector<JsonStep> trail;
    std::string problem;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t& text) override {
        // String members are kept by key so that a report can name the containers around the
        // failure; a repeated key keeps its last text.
        if (!trail.empty() && trail.back().inObject) trail.back().strings[trail.back().key] = text;
        return value();
    }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(true); }
    bool key(string_t& name) override {
        trail.back().key = name;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        problem =
            error.id == 406 ? "the number " + token + " is outside the range of a double" : error.what();
        return false;
    }

private:
    bool value() {
        // The index moves on only once an element is complete: in [4, [5], 1e999] it is 2 when the
        // number fails.
        if (!trail.empty() && !trail.back().inObject) ++trail.back().index;
        return true;
    }
    bool open(bool inObject) {
        // Tested before the push, so the trail of a refused document holds the 256 containers
        // already open.
        if (static_cast<int>(trail.size()) >= kMaxJsonDepth) {
            problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        trail.push_back({inObject, {}, 0, {}});
        return true;
    }
    bool close() {
        // Popped first, so that the finished container counts as one element of its parent.
        trail.pop_back();
        return value();
    }
};

std::string readText(const std::filesystem::path& file) {
    std::error_code error;
    // On some platforms a folder opens as a stream without an error, so it is ruled out first.
    if (std::filesystem::is_directory(file, error)) throw JsonFileError(file, "is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw JsonFileError(file, std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw JsonFileError(file, "cannot be read");
    return text.str();
}

}

// The base is built before the members, so its message copies the problem before problem_ takes it
// over.
JsonFileError::JsonFileError(const std::filesystem::path& file, std::string problem,
                             std::vector<JsonStep> trail)
    : std::runtime_error(file.string() + ": " + problem), problem_(std::move(problem)),
      trail_(std::move(trail)) {}

Json readJsonFile(const std::filesystem::path& file) {
    const std::string text = readText(file);
    try {
        return Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxJsonDepth) throw TooDeep{};
            return true;
        });
    } catch (const Json::parse_error& e) {
        throw JsonFileError(file, std::string("not valid JSON: ") + e.what());
    } catch (const TooDeep&) {
    } catch (const Json::exception&) {
    }
    // Rare: read it again, keeping track of where it fails.
    PlaceFinder finder;
    Json::sax_parse(text, &finder);
    throw JsonFileError(file, finder.problem, finder.trail);
}

}
