/*
 * Creates a uniquely named temporary directory and deletes its whole tree on destruction.
 */
#include "WorkingFolder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

WorkingFolder::WorkingFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kestro-demo-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot make the working directory", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
}

WorkingFolder::~WorkingFolder()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string WorkingFolder::Shown(const std::string& path) const
{
    const std::filesystem::path shown(path);
    // Only direct children are shortened; a file in a subfolder keeps its full path.
    return "\"" + (shown.parent_path() == path_ ? shown.filename().string() : path) + "\"";
}
