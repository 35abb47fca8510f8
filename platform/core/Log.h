#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The engine's log: every line is kept for tests and dumps, and echoed to a sink when one is set.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void info(const std::string& text) { add(Level::Info, text); }
    void warning(const std::string& text) { add(Level::Warning, text); }
    void error(const std::string& text) { add(Level::Error, text); }
    void add(Level level, const std::string& text);

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }
    void setSink(std::function<void(const Line&)> sink) { sink_ = std::move(sink); }

private:
    std::vector<Line> lines_;
    std::function<void(const Line&)> sink_;
};

}
