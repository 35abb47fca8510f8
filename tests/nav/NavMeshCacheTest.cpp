#include "tests/nav/NavFixture.h"

#include "platform/nav/NavInput.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSettings.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;
using engine::Vec3;

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The navigation test world with its meshes kept in a folder of its own.
class NavCacheTest : public NavTest {
protected:
    NavCacheTest() {
        obstacle(Vec3(0, 1, 0), Vec3(6, 2, 6));
        navigation().setCacheFolder(folder.path());
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            out.push_back(entry.path());
        return out;
    }
    // Where the mesh puts a point beside the obstacle: what a sound mesh answers.
    Vec3 besideTheBox() {
        Vec3 onMesh(-100.0f);
        EXPECT_TRUE(navigation().SamplePosition(Vec3(0.5f, 0, 0), onMesh, 5.0f));
        return onMesh;
    }
    test::TempDir folder;
};

TEST_F(NavCacheTest, ASecondBuildOfTheSameSceneLoadsTheKeptMesh) {
    ASSERT_TRUE(navigation().Build(world()));
    EXPECT_FALSE(navigation().meshFromCache());
    const Vec3 built = besideTheBox();
    ASSERT_EQ(files().size(), 1u) << "the mesh is kept, and no temporary file is left";
    EXPECT_EQ(files()[0].extension(), ".navmesh");

    ASSERT_TRUE(navigation().Build(world()));
    EXPECT_TRUE(navigation().meshFromCache());
    EXPECT_EQ(besideTheBox(), built) << "the kept mesh answers as the built one did";
}

TEST_F(NavCacheTest, ChangedInputsAreBuiltAgain) {
    ASSERT_TRUE(navigation().Build(world()));
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    auto& settings = world().createObject("Settings").AddComponent<engine::NavMeshSettings>();
    for (const Change& c :
         {Change{"an obstacle moved", [&] { world().Find("Obstacle")->transform().localPosition.x = 2; }},
          Change{"another agent radius", [&] { settings.agentRadius = 0.7f; }},
          Change{"another cell size", [&] { settings.cellSize = 0.25f; }}}) {
        c.make();
        ASSERT_TRUE(navigation().Build(world())) << c.what;
        EXPECT_FALSE(navigation().meshFromCache()) << c.what;
    }
    EXPECT_EQ(files().size(), 4u) << "each input has its own file";
}

struct Damage {
    const char* name;
    std::function<void(std::string& bytes)> apply;
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedCacheTest : public NavCacheTest, public ::testing::WithParamInterface<Damage> {};

// A damaged file is never used, never crashes the build, and is replaced by a sound one.
TEST_P(DamagedCacheTest, IsIgnoredAndReplaced) {
    ASSERT_TRUE(navigation().Build(world()));
    const Vec3 built = besideTheBox();
    const fs::path file = files().at(0);
    const std::string sound = readAll(file);
    std::string bytes = sound;
    GetParam().apply(bytes);
    writeAll(file, bytes);

    ASSERT_TRUE(navigation().Build(world()));
    EXPECT_FALSE(navigation().meshFromCache());
    EXPECT_EQ(besideTheBox(), built);
    EXPECT_EQ(readAll(file), sound) << "the build wrote the sound mesh back";
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedCacheTest,
    ::testing::Values(Damage{"Empty", [](std::string& b) { b.clear(); }},
                      Damage{"CutInTheHeader", [](std::string& b) { b.resize(20); }},
                      Damage{"CutInTheTile", [](std::string& b) { b.resize(b.size() - 100); }},
                      Damage{"LongerThanItSays", [](std::string& b) { b += "more"; }},
                      Damage{"AByteOfTheTileFlipped", [](std::string& b) { b[b.size() / 2] ^= 0x20; }},
                      Damage{"AnotherMagic", [](std::string& b) { b[0] = 'X'; }},
                      Damage{"AnotherFileVersion", [](std::string& b) { b[8] = 99; }},
                      Damage{"AnotherKey", [](std::string& b) { b[16] ^= 1; }},
                      Damage{"AHugeLength", [](std::string& b) { std::memset(&b[32], 0x7f, 8); }},
                      Damage{"NotAMeshAtAll", [](std::string& b) { b.assign(b.size(), '\xab'); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheBuild) {
    const fs::path blocked = folder.write("taken", "a file where the folder should be");
    navigation().setCacheFolder(blocked / "navmesh");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(navigation().Build(world()));
        EXPECT_FALSE(navigation().meshFromCache());
    }
    navigation().setCacheFolder({});
    ASSERT_TRUE(navigation().Build(world())) << "and no folder keeps nothing";
    EXPECT_FALSE(navigation().meshFromCache());
}

// Data that passes the file's checks but whose tile header does not add up to its length is refused
// before Detour reads past its end.
TEST(NavMeshDataTest, ATileWhoseCountsDisagreeWithItsLengthIsRefused) {
    engine::NavInput input;
    input.walkable = {Vec3(-5, 0, -5), Vec3(-5, 0, 5), Vec3(5, 0, 5),
                      Vec3(-5, 0, -5), Vec3(5, 0, 5),  Vec3(5, 0, -5)};
    std::string problem;
    std::optional<engine::NavMeshData> data = engine::buildNavMesh(input, engine::NavMeshSettings{}, problem);
    ASSERT_TRUE(data) << problem;
    EXPECT_TRUE(engine::tileFits(*data));

    // The tile header's polygon count, after six ints (magic, version, x, y, layer, user id).
    constexpr std::size_t kPolyCountAt = 24;
    engine::NavMeshData bigger = *data;
    int polygons = 0;
    std::memcpy(&polygons, &bigger.tile[kPolyCountAt], sizeof polygons);
    polygons += 1000;
    std::memcpy(&bigger.tile[kPolyCountAt], &polygons, sizeof polygons);
    EXPECT_FALSE(engine::tileFits(bigger));
    engine::NavMeshData cut = *data;
    cut.tile.resize(cut.tile.size() - 4);
    EXPECT_FALSE(engine::tileFits(cut));
    EXPECT_FALSE(engine::tileFits(engine::NavMeshData{}));

    test::TempDir folder;
    const engine::NavMeshCache cache(folder.path());
    const std::uint64_t key = engine::NavMeshCache::key(input, engine::NavMeshSettings{});
    ASSERT_TRUE(cache.store(key, *data));
    const std::optional<engine::NavMeshData> kept = cache.load(key);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->tile, data->tile);
    EXPECT_EQ(kept->heightBias, data->heightBias);
    EXPECT_FALSE(cache.load(key + 1)) << "nothing kept under another key";
}

}
