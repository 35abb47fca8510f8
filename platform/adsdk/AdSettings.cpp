/*
 * Turns JSON text into AdSettings and back. Sources are laid over each other: the file over the
 * base, then the environment over both, so a field that is absent or refused in a later source
 * keeps its earlier value. Malformed text and values out of range become entries in the problems
 * list, and reading goes on. A new setting needs its place in three spots here: where apply reads
 * it, in apply's list of known keys, and in adSettingsText.
 */
#include "platform/adsdk/AdSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace adsdk {

namespace {

using Json = nlohmann::json;

// Writes straight into `s` field by field, so one refused field does not undo the others. JSON
// that is not an object leaves `s` untouched.
void apply(AdSettings& s, const Json& doc, const std::string& source, std::vector<std::string>& problems) {
    if (!doc.is_object()) {
        problems.push_back(source + ": expected a JSON object of advert settings");
        return;
    }
    // True only when `out` was set; an absent key and a refused value both give false, but only
    // the refused one is reported. Both ends of the range are allowed: a fillRate of 1.0 passes,
    // 1.2 does not.
    auto number = [&](const char* key, double& out, double low, double high) {
        if (!doc.contains(key)) return false;
        const Json& v = doc[key];
        // The type test has to come first: get<double>() on a string throws a type error, which
        // applyText does not catch.
        if (!v.is_number() || v.get<double>() < low || v.get<double>() > high) {
            std::ostringstream range;
            range << low << " to " << high;
            problems.push_back(source + ": \"" + key + "\" must be a number from " + range.str());
            return false;
        }
        out = v.get<double>();
        return true;
    };
    auto count = [&](const char* key, int& out) {
        if (!doc.contains(key)) return;
        // Compared as long long before narrowing to int, so 3000000000 is refused instead of
        // wrapping into some other count.
        if (!doc[key].is_number_integer() || doc[key].get<long long>() < 0 ||
            doc[key].get<long long>() > 1000000) {
            problems.push_back(source + ": \"" + key + "\" must be a whole number from 0");
            return;
        }
        out = doc[key].get<int>();
    };
    auto flag = [&](const char* key, bool& out) {
        if (!doc.contains(key)) return;
        if (!doc[key].is_boolean()) {
            problems.push_back(source + ": \"" + key + "\" must be true or false");
            return;
        }
        out = doc[key].get<bool>();
    };
    if (doc.contains("seed")) {
        // Parsed integers count as unsigned when they have no minus sign: 7 passes, -7 and 7.0 are
        // refused.
        if (doc["seed"].is_number_unsigned())
            s.seed = doc["seed"].get<std::uint64_t>();
        else
            problems.push_back(source + ": \"seed\" must be a whole number from 0");
    }
    // A load never takes no time at all: a network that fails every load is retried at its own pace.
    constexpr double kShortestLoad = 0.01, kHour = 3600.0;
    // Read into locals and judged as a pair, because one end may come from an earlier source. Over
    // the defaults, a text with only "minLoadSeconds": 5 gives 5 against 2.0, so it is reported
    // and the pair stays 0.3 and 2.0.
    double minLoad = s.minLoadSeconds, maxLoad = s.maxLoadSeconds;
    number("minLoadSeconds", minLoad, kShortestLoad, kHour);
    number("maxLoadSeconds", maxLoad, kShortestLoad, kHour);
    if (minLoad > maxLoad)
        problems.push_back(source + ": \"minLoadSeconds\" is above \"maxLoadSeconds\"");
    else
        s.minLoadSeconds = minLoad, s.maxLoadSeconds = maxLoad;
    number("initSeconds", s.initSeconds, 0.0, kHour);
    number("fillRate", s.fillRate, 0.0, 1.0);
    flag("noFill", s.noFill);
    count("failRewardedLoads", s.failRewardedLoads);
    count("failInterstitialLoads", s.failInterstitialLoads);
    number("advertSeconds", s.advertSeconds, 0.0, kHour);
    number("closableAfter", s.closableAfter, 0.0, kHour);
    // Three cases: an absent key keeps the earlier value, null clears it, so the environment can
    // switch off what the file set, and a number in range replaces it.
    if (doc.contains("closeEarlyAfter")) {
        if (doc["closeEarlyAfter"].is_null()) {
            s.closeEarlyAfter.reset();
        } else if (double early = 0.0; number("closeEarlyAfter", early, 0.0, kHour)) {
            s.closeEarlyAfter = early;
        }
    }
    flag("closeWhenWatched", s.closeWhenWatched);
    // A misspelt key is reported here while the rest of the object still applies.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        static const char* known[] = {
            "seed",          "minLoadSeconds", "maxLoadSeconds",    "initSeconds",
            "fillRate",      "noFill",         "failRewardedLoads", "failInterstitialLoads",
            "advertSeconds", "closableAfter",  "closeEarlyAfter",   "closeWhenWatched"};
        // key() is a std::string, so this compares text and not pointers.
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            problems.push_back(source + ": unknown setting \"" + it.key() + "\"");
    }
}

// Parsing finishes before anything is applied, so malformed text changes no setting.
void applyText(AdSettings& s, const std::string& text, const std::string& source,
               std::vector<std::string>& problems) {
    try {
        apply(s, Json::parse(text), source, problems);
    } catch (const Json::parse_error& e) {
        problems.push_back(source + ": not valid JSON: " + e.what());
    }
}

}

AdSettings readAdSettings(AdSettings base, const std::filesystem::path& file, const std::string& environment,
                          std::vector<std::string>& problems) {
    // A file that does not exist is no problem and is passed over without a report.
    if (!file.empty() && std::filesystem::exists(file)) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // This catches a file that could not be opened. An empty one gets past it and is reported
        // as invalid JSON.
        if (!in)
            problems.push_back(file.string() + ": cannot be read");
        else
            applyText(base, text.str(), file.string(), problems);
    }
    if (!environment.empty()) applyText(base, environment, "CORVALENTA_ADVERTS", problems);
    return base;
}

std::string adSettingsText(const AdSettings& s) {
    Json doc = {{"seed", s.seed},
                {"minLoadSeconds", s.minLoadSeconds},
                {"maxLoadSeconds", s.maxLoadSeconds},
                {"initSeconds", s.initSeconds},
                {"fillRate", s.fillRate},
                {"noFill", s.noFill},
                {"failRewardedLoads", s.failRewardedLoads},
                {"failInterstitialLoads", s.failInterstitialLoads},
                {"advertSeconds", s.advertSeconds},
                {"closableAfter", s.closableAfter},
                {"closeWhenWatched", s.closeWhenWatched}};
    // Written as null when unset, which apply reads back as a cleared value, so the text always
    // carries the field.
    doc["closeEarlyAfter"] = s.closeEarlyAfter ? Json(*s.closeEarlyAfter) : Json(nullptr);
    return doc.dump();
}

AdSettings adSettingsFromText(const std::string& text, const std::string& source,
                              std::vector<std::string>& problems) {
    AdSettings settings;
    applyText(settings, text, source, problems);
    return settings;
}

}
