#include "app/DesktopLinks.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

bool openWithDesktop(const std::string& url, engine::Log& log) {
    // A link that starts with "-" would be read by the handler as one of its options.
    const std::size_t colon = url.find(':');
    if (url.empty() || url[0] == '-' || colon == std::string::npos || colon == 0) {
        log.error("open link: \"" + url + "\" is not a link");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        log.error("open link: cannot start " + program + ": " + std::strerror(failed));
        return false;
    }
    // The handler finishes on its own; waiting off the frame thread keeps it from lingering as a zombie.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
