/*
 * Refuses empty and drive-letter paths and turns the rest into local ones.
 */
#include "WindowsPath.h"

#include <algorithm>
#include <cctype>

namespace kestrocad::detail {

std::optional<std::filesystem::path> FileSystemPath(const std::string& windowsPath)
{
    // "C:a.txt" is refused like "C:\a.txt", as no separator is required.
    if (windowsPath.empty() ||
        (windowsPath.size() >= 2 && std::isalpha(static_cast<unsigned char>(windowsPath[0])) &&
         windowsPath[1] == ':')) {
        return std::nullopt;
    }
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return std::filesystem::path(path);
}

} // namespace kestrocad::detail
