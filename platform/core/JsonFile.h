#pragma once

#include "platform/core/TypeInfo.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// One container on the way from a document's top to a place in it, outermost first.
struct JsonStep {
    bool inObject = false;
    std::string key;                            // in an object: the member being read
    std::size_t index = 0;                      // in an array: the element being read
    std::map<std::string, std::string> strings; // in an object: its string members read so far
};

// A JSON file that could not be read. `problem` says why without the file's name; `trail` is where in
// the document it is (empty when the whole file is at fault or the syntax is).
class JsonFileError : public std::runtime_error {
public:
    JsonFileError(const std::filesystem::path& file, std::string problem, std::vector<JsonStep> trail = {});
    const std::string& problem() const { return problem_; }
    const std::vector<JsonStep>& trail() const { return trail_; }

private:
    std::string problem_;
    std::vector<JsonStep> trail_;
};

// Containers nested deeper than this are refused rather than read (reading and copying them recurses).
constexpr int kMaxJsonDepth = 256;

// Reads a whole JSON file. Throws JsonFileError for a folder, an unreadable file, bad syntax, a number
// outside the range of a double, or nesting deeper than kMaxJsonDepth.
Json readJsonFile(const std::filesystem::path& file);

}
