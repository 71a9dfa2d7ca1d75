// The Live Link working directory of the demo: a fresh folder under the system's temporary folder,
// removed with everything in it when the demo ends.
#pragma once

#include <filesystem>
#include <string>

class WorkingFolder {
public:
    // Throws std::filesystem::filesystem_error when no folder can be made.
    WorkingFolder();
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // A path in this folder as its name quoted, "Box.pdf" for /tmp/kestro-demo-x/Box.pdf, and any
    // other path quoted as it is, so the demo's output does not change with the folder's name.
    std::string Shown(const std::string& path) const;

private:
    std::filesystem::path path_;
};
