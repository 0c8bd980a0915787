#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace holdout {

// FNV-1a, 64 bits: a stamp that tells versions and states apart, not a defence against forgery.
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (char c : bytes) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ULL;
        }
    }
    uint64_t Value() const { return hash_; }
    // Sixteen lower-case hex digits.
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace holdout
