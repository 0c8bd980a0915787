#include "platform/core/data_folder.h"

#include <filesystem>
#include <system_error>

namespace holdout {

std::string DataFolder() {
    std::error_code failure;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
    // Without /proc the data is looked for from the working folder, as if it held the executable.
    std::filesystem::path from = failure ? std::filesystem::path(".") : executable.parent_path();
    return (from / HOLDOUT_DATA_FROM_BIN).lexically_normal().string();
}

}  // namespace holdout
