#pragma once

#include <string_view>

namespace holdout {

// An entry of an animation's clip list: "Reload=PistolReload" holds the library clip
// PistolReload under the name Reload; a plain "Fire" is both.
struct ClipEntry {
    std::string_view shown;
    std::string_view library;
};

inline ClipEntry SplitClipEntry(std::string_view entry) {
    const size_t equals = entry.find('=');
    if (equals == std::string_view::npos) return {entry, entry};
    return {entry.substr(0, equals), entry.substr(equals + 1)};
}

}  // namespace holdout
