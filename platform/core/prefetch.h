#pragma once

#include <cstddef>
#include <vector>

namespace holdout {

// Loops over many objects scattered on the heap (a thousand enemies' components) wait on
// memory more than they compute: each asks for an object some steps ahead, so that it has
// arrived by its turn. A hint only; it changes nothing else.
inline void Prefetch(const void* address) { __builtin_prefetch(address); }
// Likewise for memory about to be written.
inline void PrefetchToWrite(const void* address) { __builtin_prefetch(address, 1); }

// The object the pointer `ahead` places after i points to, if there is one.
template <class T>
void PrefetchAhead(const std::vector<T*>& pointers, size_t i, size_t ahead) {
    if (i + ahead < pointers.size()) Prefetch(pointers[i + ahead]);
}

}  // namespace holdout
