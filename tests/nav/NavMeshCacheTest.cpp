#include "tests/nav/NavFixture.h"

#include "platform/nav/NavInput.h"
#include "platform/nav/NavMesh.h"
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

// Ground of 120 x 80 (4 x 3 tiles of 38.4 at the default cell size, their borders at x = -21.8, 16.6
// and 55 and at z = -1.8 and 36.6) with boxes of 2 x 2 standing on it, some across the borders.
engine::NavInput groundWithBoxes() {
    engine::NavInput input;
    input.walkable = {Vec3(-60, 0, -40), Vec3(-60, 0, 40), Vec3(60, 0, 40),
                      Vec3(-60, 0, -40), Vec3(60, 0, 40),  Vec3(60, 0, -40)};
    for (float x : {-45.0f, -21.8f, 0.0f, 16.6f, 40.0f})
        for (float z : {-25.0f, -1.8f, 20.0f}) {
            engine::NavInput::Footprint box;
            box.outline = {Vec3(x - 1, 0, z - 1), Vec3(x - 1, 0, z + 1), Vec3(x + 1, 0, z + 1),
                           Vec3(x + 1, 0, z - 1)};
            box.top = 2.0f;
            input.obstacles.push_back(box);
        }
    return input;
}

// Tiles built on several threads are the ones a single thread builds, byte for byte, whatever the
// number of threads (more than there are tiles too).
TEST(NavMeshBuildTest, TilesBuiltInParallelAreTheSerialBuildsBytes) {
    const engine::NavInput input = groundWithBoxes();
    std::string problem;
    const std::optional<engine::NavMeshData> serial = engine::buildNavMesh(input, {}, problem, 1);
    ASSERT_TRUE(serial) << problem;
    ASSERT_EQ(serial->tiles.size(), 12u);
    for (unsigned workers : {2u, 3u, 8u, 40u, 0u}) {
        const std::optional<engine::NavMeshData> parallel = engine::buildNavMesh(input, {}, problem, workers);
        ASSERT_TRUE(parallel) << workers << " workers: " << problem;
        EXPECT_EQ(parallel->tiles, serial->tiles) << workers << " workers";
        EXPECT_EQ(parallel->origin, serial->origin);
        EXPECT_EQ(parallel->tileSize, serial->tileSize);
        EXPECT_EQ(parallel->heightBias, serial->heightBias);
    }
}

// The tiles meet: a path runs from one corner of the ground to the other, and a box across tile borders
// is kept off by the agent radius in each of them.
TEST(NavMeshBuildTest, TheTilesAreOneMesh) {
    std::string problem;
    const std::optional<engine::NavMeshData> data = engine::buildNavMesh(groundWithBoxes(), {}, problem);
    ASSERT_TRUE(data) << problem;
    const std::unique_ptr<engine::NavMesh> mesh = engine::NavMesh::fromData(*data);
    ASSERT_TRUE(mesh);
    Vec3 from, to;
    dtPolyRef start = 0, end = 0;
    ASSERT_TRUE(mesh->nearest(Vec3(-58, 0, -38), Vec3(1), from, &start));
    ASSERT_TRUE(mesh->nearest(Vec3(58, 0, 38), Vec3(1), to, &end));
    dtPolyRef path[256];
    int length = 0;
    ASSERT_FALSE(dtStatusFailed(
        mesh->query().findPath(start, end, &from.x, &to.x, &mesh->filter(), path, &length, 256)));
    ASSERT_GT(length, 0);
    EXPECT_EQ(path[length - 1], end) << "the path reaches the far corner, not only the nearest tile's edge";
    // Round the box on the corner of four tiles (x -22.8 to -20.8, z -2.8 to -0.8) the mesh keeps the agent
    // radius (0.4) off it on every side, less what Recast may simplify away (1.3 cells, 0.26).
    auto offTheBox = [](const Vec3& p) {
        return glm::length(engine::Vec2(std::max({-22.8f - p.x, 0.0f, p.x + 20.8f}),
                                        std::max({-2.8f - p.z, 0.0f, p.z + 0.8f})));
    };
    for (const Vec3& beside :
         {Vec3(-21.8f, 0, -0.75f), Vec3(-21.8f, 0, -2.85f), Vec3(-20.75f, 0, -1.8f), Vec3(-22.85f, 0, -1.8f),
          Vec3(-21.3f, 0, -0.75f), Vec3(-22.3f, 0, -2.85f), Vec3(-21.8f, 0, -1.8f)}) {
        Vec3 onMesh;
        ASSERT_TRUE(mesh->nearest(beside, Vec3(1.5f), onMesh)) << beside.x << ", " << beside.z;
        EXPECT_GT(offTheBox(onMesh), 0.13f) << beside.x << ", " << beside.z;
        EXPECT_LT(offTheBox(onMesh), 0.7f) << beside.x << ", " << beside.z;
    }
}

// Data that passes the file's checks but whose tile header does not add up to its length is refused
// before Detour reads past its end.
TEST(NavMeshDataTest, ATileWhoseCountsDisagreeWithItsLengthIsRefused) {
    const engine::NavInput input = groundWithBoxes();
    std::string problem;
    std::optional<engine::NavMeshData> data = engine::buildNavMesh(input, engine::NavMeshSettings{}, problem);
    ASSERT_TRUE(data) << problem;
    ASSERT_TRUE(engine::NavMesh::fromData(*data));

    // The tile header's polygon count, after six ints (magic, version, x, y, layer, user id).
    constexpr std::size_t kPolyCountAt = 24;
    engine::NavMeshData bigger = *data;
    std::vector<unsigned char>& last = bigger.tiles.back();
    int polygons = 0;
    std::memcpy(&polygons, &last[kPolyCountAt], sizeof polygons);
    polygons += 1000;
    std::memcpy(&last[kPolyCountAt], &polygons, sizeof polygons);
    EXPECT_FALSE(engine::tileFits(last));
    EXPECT_FALSE(engine::NavMesh::fromData(bigger));
    engine::NavMeshData cut = *data;
    cut.tiles[3].resize(cut.tiles[3].size() - 4);
    EXPECT_FALSE(engine::tileFits(cut.tiles[3]));
    EXPECT_FALSE(engine::NavMesh::fromData(cut));
    EXPECT_FALSE(engine::tileFits({}));
    EXPECT_FALSE(engine::NavMesh::fromData(engine::NavMeshData{}));
    engine::NavMeshData twice = *data;
    twice.tiles.push_back(twice.tiles.front());
    EXPECT_FALSE(engine::NavMesh::fromData(twice)) << "two tiles in one place";

    test::TempDir folder;
    const engine::NavMeshCache cache(folder.path());
    const std::uint64_t key = engine::NavMeshCache::key(input, engine::NavMeshSettings{});
    ASSERT_TRUE(cache.store(key, *data));
    const std::optional<engine::NavMeshData> kept = cache.load(key);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->tiles, data->tiles);
    EXPECT_EQ(kept->origin, data->origin);
    EXPECT_EQ(kept->tileSize, data->tileSize);
    EXPECT_EQ(kept->heightBias, data->heightBias);
    EXPECT_FALSE(cache.load(key + 1)) << "nothing kept under another key";
}

}
