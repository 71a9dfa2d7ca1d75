// Paths as the CAD application on Windows reads them, mapped onto this machine's file system.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kestrocad::detail {

// The file a Windows path names here: "\" and "/" both separate folders. A path that starts with a
// drive letter ("C:") names a drive this machine does not have: none. So does an empty path.
std::optional<std::filesystem::path> FileSystemPath(const std::string& windowsPath);

} // namespace kestrocad::detail
