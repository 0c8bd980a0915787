/*
 * Turns a built mesh into one block of bytes and back. Writing assembles header, stamp and tile in
 * memory, hashes them and hands the result to WriteFileBytes. Reading loads the whole file, then
 * checks the layout versions, the lengths, the hash and finally the key and stamp, and copies the
 * tile out only after all of these pass. Both directions rely on Header being raw memory without
 * padding, so a change to it needs a new kFormatVersion.
 */
#include "platform/nav/nav_mesh_file.h"

#include <DetourNavMesh.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/file_bytes.h"

namespace holdout {
namespace {

// Raised whenever the layout below or what the builder makes of its input changes.
constexpr uint32_t kFormatVersion = 1;
// Eight characters with no terminating zero, so it is copied and compared by size, not as a
// string.
constexpr char kMagic[8] = {'H', 'O', 'L', 'D', 'N', 'A', 'V', '\n'};
// Far more than any mesh of ours; a length beyond it is damage.
constexpr uint64_t kMaxTileBytes = 256ull << 20;

// The header, then the stamp's bytes, the tile's bytes and a hash of everything before it.
struct Header {
    char magic[8];
    uint32_t formatVersion;
    int32_t detourVersion;
    NavMeshKey key;
    uint32_t stampBytes;
    int32_t polygonCount;
    uint64_t tileBytes;
};
// The sum is 8 + 4 + 4 + 72 + 4 + 4 + 8 = 104 bytes. Padding would put undefined bytes into the
// file and its hash.
static_assert(sizeof(Header) == sizeof(kMagic) + 4 + 4 + sizeof(NavMeshKey) + 4 + 4 + 8, "no padding left undefined");
static_assert(sizeof(NavMeshKey) == 3 * 8 + sizeof(NavMeshBuildSettings), "no padding left undefined");

Header HeaderFor(const NavMeshKey& key, const std::string& stamp, const NavMeshData& mesh) {
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.formatVersion = kFormatVersion;
    header.detourVersion = DT_NAVMESH_VERSION;
    header.key = key;
    header.stampBytes = static_cast<uint32_t>(stamp.size());
    header.polygonCount = mesh.polygonCount;
    header.tileBytes = mesh.tile.size();
    return header;
}

NavMeshFileRead Unreadable(std::string why) { return {NavMeshFileRead::State::Unreadable, nullptr, std::move(why)}; }
NavMeshFileRead Stale(std::string why) { return {NavMeshFileRead::State::Stale, nullptr, std::move(why)}; }

}  // namespace

NavMeshFileRead ReadNavMeshFile(const std::string& path, const NavMeshKey& key, const std::string& stamp) {
    std::error_code ignored;
    // A failed lookup also counts as Missing, without a problem text; the error_code keeps exists
    // from throwing.
    if (!std::filesystem::exists(path, ignored)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Unreadable("cannot be opened");
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Unreadable("read failed");
    Header header;
    if (bytes.size() < sizeof header) return Unreadable("cut short");
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return Unreadable("not a navigation mesh file");
    // Compared before the lengths and the hash, which mean something only in this layout: a file
    // from another version is stale, not damaged.
    if (header.formatVersion != kFormatVersion || header.detourVersion != DT_NAVMESH_VERSION) {
        return Stale("written by another version");
    }
    // Bounding tileBytes first keeps the sum below from wrapping round to a plausible size.
    if (header.tileBytes > kMaxTileBytes || header.polygonCount < 0) return Unreadable("damaged");
    // With a 10-byte stamp and a 1000-byte tile this is 104 + 10 + 1000 + 8 = 1122; even one byte
    // more is refused.
    const uint64_t size = sizeof header + uint64_t{header.stampBytes} + header.tileBytes + sizeof(uint64_t);
    if (bytes.size() != size) return Unreadable(bytes.size() < size ? "cut short" : "damaged");
    uint64_t written;
    std::memcpy(&written, bytes.data() + size - sizeof written, sizeof written);
    // Precedes the key comparison, so a flipped bit in the stored key reads as damage rather than
    // as other geometry.
    if (HashBytes(kHashSeed, bytes.data(), size - sizeof written) != written) return Unreadable("damaged");
    const char* stored = bytes.data() + sizeof header;
    if (!(header.key == key) || std::string(stored, header.stampBytes) != stamp) {
        return Stale("built from other geometry, settings, content or program");
    }
    auto mesh = std::make_shared<NavMeshData>();
    const char* tile = stored + header.stampBytes;
    mesh->tile.assign(tile, tile + header.tileBytes);
    mesh->polygonCount = header.polygonCount;
    return {NavMeshFileRead::State::Read, std::move(mesh), {}};
}

std::string WriteNavMeshFile(const std::string& path, const NavMeshKey& key, const std::string& stamp,
                             const NavMeshData& mesh) {
    const Header header = HeaderFor(key, stamp, mesh);
    // The hash follows the tile directly at whatever offset results, perhaps unaligned, hence
    // memcpy here and in the reader.
    const size_t hashAt = sizeof header + stamp.size() + mesh.tile.size();
    std::string bytes(hashAt + sizeof(uint64_t), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, stamp.data(), stamp.size());
    std::memcpy(bytes.data() + sizeof header + stamp.size(), mesh.tile.data(), mesh.tile.size());
    const uint64_t hash = HashBytes(kHashSeed, bytes.data(), hashAt);
    std::memcpy(bytes.data() + hashAt, &hash, sizeof hash);
    return WriteFileBytes(path, bytes);
}

}  // namespace holdout
