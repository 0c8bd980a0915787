/*
 * Reduces a mesh's inputs to a small comparable key and finds the running program's build ID.
 * NavMeshKeyOf chains HashBytes over vertices and then indices, and keeps the counts and settings
 * beside the hash in full. ProgramBuildId walks the program's ELF notes once and keeps the text
 * for later calls.
 */
#include "platform/nav/nav_mesh_key.h"

#include <elf.h>
#include <link.h>

#include <cstring>

namespace holdout {
namespace {

// Every member is four bytes wide, so the struct has no padding to hash.
static_assert(sizeof(NavMeshBuildSettings) % 4 == 0);

// The build ID note among the program's own headers (the first object dl_iterate_phdr visits).
int FindBuildId(dl_phdr_info* info, size_t, void* found) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
        const unsigned char* end = at + header.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const unsigned char* name = at + sizeof(ElfW(Nhdr));
            // Name and description are each padded to four bytes: a length of 4 stays 4, while 5
            // takes up 8.
            const unsigned char* description = name + ((note->n_namesz + 3) & ~3u);
            // A note running past its segment ends the walk of this segment only; the next program
            // header is still tried.
            if (description + note->n_descsz > end) break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                static const char kDigits[] = "0123456789abcdef";
                auto* id = static_cast<std::string*>(found);
                for (unsigned j = 0; j < note->n_descsz; ++j) {
                    *id += kDigits[description[j] >> 4];
                    *id += kDigits[description[j] & 15];
                }
                // Nonzero stops dl_iterate_phdr, so the shared libraries' own IDs are never
                // appended.
                return 1;
            }
            at = description + ((note->n_descsz + 3) & ~3u);
        }
    }
    return 1;  // the program itself has none: stop anyway
}

}  // namespace

// Takes eight bytes at a time, then the rest singly: 12 bytes make one word and four single steps.
// Multiplication carries only upwards, so the shifts bring high bits back down. Words are read in
// the machine's byte order, which the result therefore depends on.
uint64_t HashBytes(uint64_t hash, const void* data, size_t size) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * kMultiplier;
    return hash ^ (hash >> 32);
}

NavMeshKey NavMeshKeyOf(const TriangleSoup& geometry, const NavMeshBuildSettings& settings) {
    // Raw bytes are hashed in order, so reordered vertices, or -0.0 in place of 0.0, give another
    // key.
    uint64_t hash = HashBytes(kHashSeed, geometry.vertices.data(), geometry.vertices.size() * sizeof(Vec3));
    hash = HashBytes(hash, geometry.indices.data(), geometry.indices.size() * sizeof(int));
    return {hash, geometry.vertices.size(), geometry.indices.size(), settings};
}

const std::string& ProgramBuildId() {
    static const std::string id = [] {
        std::string found;
        dl_iterate_phdr(FindBuildId, &found);
        return found;
    }();
    return id;
}

}  // namespace holdout
