/*
 * Turns the program's arguments into one CommandLine value, or throws std::invalid_argument with a
 * message that names the problem. A leading "validate" or "bot" is dealt with first; otherwise a
 * single loop reads the options from left to right, fetching values and parsing numbers through
 * two small helpers. Rules that involve several options are checked after the loop, so they hold
 * whichever option was typed first. No file is opened here, so a path is only stored.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

// The defaults quoted here are plain text, not read from the fields, so a changed default or a new
// option in parse needs its line changed by hand.
const char* const kUsage =
    "usage: corvalenta [options]             play the game in a window\n"
    "       corvalenta --headless [options]  run the same game without a window\n"
    "       corvalenta validate [FILES...]   check scene and template files (default: all of content/)\n"
    "       corvalenta --replay FILE [--window] [--dump FILE]\n"
    "                                        play a recording back, headless or in a window\n"
    "       corvalenta bot [--mode M] [--level L] [--seed S] [--record-failures DIR]\n"
    "                      [--lazy | --forward-only | --no-burst]\n"
    "                                        let the autoplay bot play levels headless (M 0-3, L from 1)\n"
    "options:\n"
    "  --scene NAME        start in scene NAME (default MainMenu)\n"
    "  --seconds S         headless: stop after S seconds of game time\n"
    "  --frames N          stop after N frames (with --screenshot: the frame to capture)\n"
    "  --frame-time DT     headless: seconds per frame (default 1/60)\n"
    "  --seed N            seed of the shared random generator (default 1)\n"
    "  --data-dir DIR      where saves live (default $XDG_DATA_HOME/corvalenta)\n"
    "  --script FILE       timed input, headless or in a window (see README)\n"
    "  --dump FILE         write the final state as JSON\n"
    "  --record FILE       write the play's input, frame by frame, to FILE (see README)\n"
    "  --screenshot FILE   write frame N (--frames) to a PNG and exit\n"
    "  --fullscreen        start in full screen\n"
    "  --no-overlap-frames show each frame as soon as it is drawn (software rendering in a window\n"
    "                      otherwise shows it a frame late, rasterised while the next is stepped)\n"
    "  --help              this text\n";

namespace {

// from_chars stops at the first character it can't use, so the end check turns down "12x" as a
// whole instead of reading 12. Empty text, a leading space or plus sign, a value too large for T,
// and a minus sign for the unsigned seed fail too.
template <class T> T number(const std::string& option, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        throw std::invalid_argument(option + " expects a number, not \"" + text + "\"");
    return value;
}

}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    std::size_t i = 0;
    // Everything after the word is taken as a file name, even text that starts with dashes, and
    // none of the checks below run.
    if (!args.empty() && args[0] == "validate") {
        cl.mode = Mode::Validate;
        cl.files.assign(args.begin() + 1, args.end());
        return cl;
    }
    if (!args.empty() && args[0] == "bot") {
        cl.mode = Mode::Bot;
        ++i;
    }
    // Options that took a value, kept by name so that --replay can refuse one even when its value
    // equals the default.
    std::vector<std::string> given;
    // Moves i on to the value, so the loop's own step then passes it. The next argument is taken
    // whatever it looks like, which lets "--seconds -1" reach the range check below.
    auto value = [&](const std::string& option) -> std::string {
        if (i + 1 >= args.size()) throw std::invalid_argument(option + " needs a value");
        given.push_back(option);
        return args[++i];
    };
    // A repeated option overwrites its earlier value. The bot's own options match only in Bot mode
    // and otherwise end as unknown. --level is stored counting from 0, so "--level 3" becomes 2.
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless")
            cl.mode = Mode::Headless;
        else if (a == "--help" || a == "-h")
            cl.mode = Mode::Help;
        else if (a == "--scene")
            cl.scene = value(a);
        else if (a == "--seconds")
            cl.seconds = number<double>(a, value(a));
        else if (a == "--frames")
            cl.frames = number<long>(a, value(a));
        else if (a == "--frame-time")
            cl.frameTime = number<double>(a, value(a));
        else if (a == "--seed")
            cl.seed = number<std::uint64_t>(a, value(a));
        else if (a == "--data-dir")
            cl.dataDir = value(a);
        else if (a == "--script")
            cl.script = value(a);
        else if (a == "--dump")
            cl.dump = value(a);
        else if (a == "--screenshot")
            cl.screenshot = value(a);
        else if (cl.mode == Mode::Bot && a == "--mode")
            cl.botMode = number<int>(a, value(a));
        else if (cl.mode == Mode::Bot && a == "--level")
            cl.botLevel = number<int>(a, value(a)) - 1;
        else if (cl.mode == Mode::Bot && a == "--lazy")
            cl.botLazy = true;
        else if (cl.mode == Mode::Bot && a == "--forward-only")
            cl.botForwardOnly = true;
        else if (cl.mode == Mode::Bot && a == "--no-burst")
            cl.botNoBurst = true;
        else if (a == "--fullscreen")
            cl.fullScreen = true;
        else if (a == "--no-overlap-frames")
            cl.overlapFrames = false;
        else if (a == "--record")
            cl.record = value(a);
        else if (a == "--replay")
            cl.replay = value(a);
        else if (a == "--window")
            cl.window = true;
        else if (cl.mode == Mode::Bot && a == "--record-failures")
            cl.recordFailures = value(a);
        else
            throw std::invalid_argument("unknown option \"" + a + "\"");
    }
    if (cl.seconds && cl.frames) throw std::invalid_argument("give --seconds or --frames, not both");
    // from_chars accepts "nan" and "inf", and a NaN would pass both the negative test and the
    // frame limit, since comparisons with it are false.
    if (cl.seconds && !std::isfinite(*cl.seconds))
        throw std::invalid_argument("--seconds must be a finite number");
    if (cl.seconds && *cl.seconds < 0) throw std::invalid_argument("--seconds must not be negative");
    if (cl.frames && *cl.frames < 0) throw std::invalid_argument("--frames must not be negative");
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(cl.frameTime > 0.0 && cl.frameTime <= 1.0))
        throw std::invalid_argument("--frame-time must be in (0, 1]");
    if (cl.mode == Mode::Bot && (cl.botMode < -1 || cl.botMode > 3))
        throw std::invalid_argument("--mode is a mode number from 0 to 3");
    if (cl.mode == Mode::Bot && cl.botLevel < -1) throw std::invalid_argument("--level counts from 1");
    if (int(cl.botLazy) + int(cl.botForwardOnly) + int(cl.botNoBurst) > 1)
        throw std::invalid_argument("give one of --lazy, --forward-only and --no-burst");
    // The engine steps in floats: a frame time that is 0 as a float never moves the clock on.
    if (static_cast<float>(cl.frameTime) == 0.0f)
        throw std::invalid_argument("--frame-time is too small to step the game (0 as a float)");
    if (cl.frames && *cl.frames > kMaxFrames)
        throw std::invalid_argument("--frames must be at most " + std::to_string(kMaxFrames));
    // Without --seconds the run is counted as 10 seconds: at 1/60 a frame that makes 600 frames.
    // The quotient stays a double, so a huge one is compared without overflowing an integer.
    if (!cl.frames && cl.seconds.value_or(10.0) / cl.frameTime > static_cast<double>(kMaxFrames)) {
        throw std::invalid_argument("--seconds and --frame-time make more frames than a run may take (" +
                                    std::to_string(kMaxFrames) + ")");
    }
    if (!cl.screenshot.empty() && !cl.frames) throw std::invalid_argument("--screenshot needs --frames N");
    if (cl.window && cl.replay.empty()) throw std::invalid_argument("--window goes with --replay FILE");
    if (!cl.replay.empty()) {
        if (cl.mode == Mode::Bot)
            throw std::invalid_argument("the bot plays its own game; --replay is not for it");
        // Everything a run depends on comes from the recording.
        for (const char* option : {"--scene", "--seconds", "--frames", "--frame-time", "--seed", "--script",
                                   "--record", "--data-dir"})
            if (std::find(given.begin(), given.end(), option) != given.end())
                throw std::invalid_argument(std::string(option) +
                                            " comes from the recording; leave it out with --replay");
        if (!cl.screenshot.empty()) throw std::invalid_argument("--screenshot is not for --replay");
        // No option sets Window in the loop, so finding it here means no mode was asked for, and a
        // replay then runs headless. --window wins even over --headless.
        if (cl.mode == Mode::Window && !cl.window) cl.mode = Mode::Headless;
        if (cl.window) cl.mode = Mode::Window;
    }
    if (cl.mode == Mode::Bot && !cl.record.empty())
        throw std::invalid_argument("the bot records the levels it loses by itself (--record-failures DIR)");
    return cl;
}
