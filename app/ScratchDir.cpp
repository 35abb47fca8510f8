/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents when the object dies.
 */
#include "app/ScratchDir.h"

#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "corvalenta-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path = pattern;
}

ScratchDir::~ScratchDir() {
    // With an error code, a failed removal is ignored rather than thrown out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
}
