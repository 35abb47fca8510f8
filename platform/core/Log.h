#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace engine {

// The engine's log: the latest lines are kept for tests, dumps and the inspector (older ones are
// dropped and counted, so a long run cannot grow it without end), and every line is echoed to a sink
// when one is set.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };
    static constexpr std::size_t kKeptLines = 1000;

    explicit Log(std::size_t keptLines = kKeptLines) : kept_(keptLines) {}

    void info(const std::string& text) { add(Level::Info, text); }
    void warning(const std::string& text) { add(Level::Warning, text); }
    void error(const std::string& text) { add(Level::Error, text); }
    void add(Level level, const std::string& text);

    // The kept lines, oldest first.
    const std::deque<Line>& lines() const { return lines_; }
    // How many older lines were let go to keep the window.
    std::size_t dropped() const { return dropped_; }
    bool contains(const std::string& text) const;
    void clear() {
        lines_.clear();
        dropped_ = 0;
    }
    void setSink(std::function<void(const Line&)> sink) { sink_ = std::move(sink); }
    // Puts `lines` in place of the kept ones without echoing them (a replay takes on the lines its
    // play started with).
    void replaceLines(std::deque<Line> lines) {
        lines_ = std::move(lines);
        dropped_ = 0;
    }

private:
    std::deque<Line> lines_;
    std::size_t kept_;
    std::size_t dropped_ = 0;
    std::function<void(const Line&)> sink_;
};

}
