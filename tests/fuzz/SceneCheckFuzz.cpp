// Feeds arbitrary bytes to the scene loader's check as a scene file: whatever the bytes, the check must
// report problems and return, never crash, hang or leak.
#include "app/Runtime.h"
#include "platform/core/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct Checker {
    std::filesystem::path folder;
    std::filesystem::path file;
    std::unique_ptr<Runtime> runtime;

    Checker() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvalenta-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        file = folder / "Fuzzed.json";
        RuntimeOptions options;
        options.dataDir = folder / "data";
        runtime = std::make_unique<Runtime>(options);
    }
    ~Checker() {
        runtime.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Checker checker;
    {
        std::ofstream out(checker.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    checker.runtime->world().loader().check(checker.file);
    return 0;
}
