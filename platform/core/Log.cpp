/*
 * Echoes a new line before trimming the oldest, so the sink receives it even when the log keeps no
 * lines.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

void Log::add(Level level, const std::string& text) {
    lines_.push_back({level, text});
    if (sink_) sink_(lines_.back());
    if (lines_.size() > kept_) {
        lines_.pop_front();
        ++dropped_;
    }
}

bool Log::contains(const std::string& text) const {
    // Matches whole lines, not parts of them.
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

}
