/*
 * Derives a 64-bit key from the inputs of a mesh build and keeps the built mesh in a file named
 * after that key. The same key goes to load and store and is also written in the header, so a file
 * under the wrong name is refused. Store packs a table of tile lengths and the tiles into one
 * body; load takes it apart again, checking sizes before it allocates or copies. Numbers are
 * written as they lie in memory, so a file suits machines with the same byte order.
 */
#include "platform/nav/NavMeshCache.h"

#include "platform/nav/NavMeshSettings.h"

#include <DetourNavMesh.h>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic{'C', 'V', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise this when the layout of the header or body changes: load refuses any other value.
constexpr std::uint32_t kFileVersion = 2;
// More than this is not a mesh this game builds.
constexpr std::uint64_t kMaxBytes = 256u << 20;
// Also keeps 8u * tileCount within 32 bits: at most 2^23.
constexpr std::uint32_t kMaxTiles = 1u << 20;

// 64-bit FNV-1a, fed piece by piece.
class Hash {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 0x100000001b3ull;
        }
    }
    // Hashes the raw bytes, so a type with padding would give unstable results; pass scalars or
    // arrays of them.
    template <class T> void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&value, sizeof value);
    }
    // The count goes in first, so moving a point from the end of one list to the start of the next
    // changes the hash.
    void points(const std::vector<Vec3>& list) {
        add(static_cast<std::uint64_t>(list.size()));
        for (const Vec3& p : list)
            add(std::array<float, 3>{p.x, p.y, p.z});
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// The file: this header, then each tile's length (8 bytes), then the tiles one after another. The
// checksum covers the header's layout fields and everything after the header.
struct Header {
    // The struct is written to disk byte for byte. The order of its fields leaves no gaps: 64
    // bytes in all.
    std::array<char, 8> magic;
    std::uint32_t version;
    // Fills the four bytes that would otherwise be padding before the 8-byte key.
    std::uint32_t unused;
    std::uint64_t key;
    float heightBias;
    std::uint32_t tileCount;
    std::uint64_t bodyBytes;
    std::uint64_t checksum;
    std::array<float, 3> origin;
    float tileSize;
};

// Magic, version and key are left out because load compares them directly. The four header fields
// hashed here must be set before the call.
std::uint64_t checksum(const Header& header, const std::vector<unsigned char>& body) {
    Hash h;
    h.add(header.heightBias);
    h.add(header.tileCount);
    h.add(header.origin);
    h.add(header.tileSize);
    h.bytes(body.data(), body.size());
    return h.value();
}

}

std::uint64_t NavMeshCache::key(const NavInput& input, const NavMeshSettings& settings) {
    Hash h;
    h.add(kNavMeshBuildVersion);
    // A Detour with another tile format gets other keys, so its tiles are never mixed with these.
    h.add(static_cast<std::int32_t>(DT_NAVMESH_VERSION));
    h.add(std::array<float, 5>{settings.agentRadius, settings.agentHeight, settings.cellSize,
                               settings.maxSlope, settings.stepHeight});
    h.points(input.walkable);
    h.points(input.blocking);
    h.add(static_cast<std::uint64_t>(input.obstacles.size()));
    for (const NavInput::Footprint& f : input.obstacles) {
        h.points(f.outline);
        h.add(std::array<float, 2>{f.bottom, f.top});
    }
    return h.value();
}

std::filesystem::path NavMeshCache::fileFor(std::uint64_t key) const {
    char name[32];
    // Padded to 16 hex digits: key 255 becomes 00000000000000ff.navmesh, 24 characters and the
    // terminator.
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return folder_ / name;
}

std::optional<NavMeshData> NavMeshCache::load(std::uint64_t key) const {
    std::ifstream in(fileFor(key), std::ios::binary);
    if (!in) return std::nullopt;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    // These limits come before the allocation, so a damaged header cannot ask for a huge buffer.
    // The body must at least hold the length table: 24 bytes for 3 tiles.
    if (header.magic != kMagic || header.version != kFileVersion || header.key != key ||
        header.tileCount == 0 || header.tileCount > kMaxTiles || header.bodyBytes > kMaxBytes ||
        header.bodyBytes < 8u * header.tileCount)
        return std::nullopt;
    std::vector<unsigned char> body(header.bodyBytes);
    if (!in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size())))
        return std::nullopt;
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt; // longer than it says
    if (checksum(header, body) != header.checksum) return std::nullopt;
    NavMeshData data;
    data.heightBias = header.heightBias;
    data.origin = Vec3(header.origin[0], header.origin[1], header.origin[2]);
    data.tileSize = header.tileSize;
    // Tile data starts after the table. With tiles of 100 and 60 bytes, `at` goes 16, 116, 176,
    // which is the body's size.
    std::uint64_t at = 8u * header.tileCount;
    for (std::uint32_t i = 0; i < header.tileCount; ++i) {
        std::uint64_t length = 0;
        std::memcpy(&length, &body[8u * i], sizeof length);
        // Compared with what remains rather than as at + length, which could wrap for a huge
        // length; `at` never passes the body's end, so the subtraction cannot.
        if (length == 0 || length > body.size() - at) return std::nullopt;
        data.tiles.emplace_back(body.begin() + static_cast<std::ptrdiff_t>(at),
                                body.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    if (at != body.size()) return std::nullopt;
    return data;
}

bool NavMeshCache::store(std::uint64_t key, const NavMeshData& data) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return false;
    const std::filesystem::path target = fileFor(key);
    std::filesystem::path temporary = target;
    // The process id and random number keep writers of the same key out of each other's temporary
    // file.
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}());
    std::vector<unsigned char> body(8u * data.tiles.size());
    for (std::size_t i = 0; i < data.tiles.size(); ++i) {
        const std::uint64_t length = data.tiles[i].size();
        // The address is taken afresh for each tile because the insert below may move the buffer.
        std::memcpy(&body[8u * i], &length, sizeof length);
        body.insert(body.end(), data.tiles[i].begin(), data.tiles[i].end());
    }
    Header header{};
    header.magic = kMagic;
    header.version = kFileVersion;
    header.key = key;
    header.heightBias = data.heightBias;
    header.tileCount = static_cast<std::uint32_t>(data.tiles.size());
    header.bodyBytes = body.size();
    header.origin = {data.origin.x, data.origin.y, data.origin.z};
    header.tileSize = data.tileSize;
    header.checksum = checksum(header, body);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        // Closing flushes the last bytes, so the test below also catches a disk that fills up at
        // the end.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (!ec) return true;
    std::filesystem::remove(temporary, ec);
    return false;
}

}
