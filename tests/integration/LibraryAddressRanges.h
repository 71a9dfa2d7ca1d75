// Where a shared library's file is mapped in this process, as /proc/self/maps lists it, and a hold
// on those addresses once the library is gone, so that the next load of the library must put its
// code elsewhere. A test that occupies the old place of a plug-in's code sees every pointer that
// still names the old code fault at once, instead of finding the same code there again.
#pragma once

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kestro {

// Whether the dynamic loader still holds the library: after its last close it is really unmapped.
inline bool IsLibraryLoaded(const std::filesystem::path& file)
{
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return false;
    }
    dlclose(handle); // the look-up counted as an open
    return true;
}

class LibraryAddressRanges {
public:
    // The ranges where the file is mapped now; none when it is not loaded.
    explicit LibraryAddressRanges(const std::filesystem::path& file)
    {
        const std::string path = std::filesystem::canonical(file).string();
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            const std::size_t name = line.find('/');
            if (name == std::string::npos || line.compare(name, std::string::npos, path) != 0) {
                continue;
            }
            std::istringstream fields(line);
            std::uintptr_t start = 0;
            std::uintptr_t end = 0;
            char dash = 0;
            fields >> std::hex >> start >> dash >> end;
            ranges_.push_back({start, end});
        }
    }
    ~LibraryAddressRanges()
    {
        for (const Range& range : occupied_) {
            munmap(reinterpret_cast<void*>(range.start), range.end - range.start);
        }
    }
    LibraryAddressRanges(const LibraryAddressRanges&) = delete;
    LibraryAddressRanges& operator=(const LibraryAddressRanges&) = delete;

    bool Empty() const { return ranges_.empty(); }

    bool Overlaps(const LibraryAddressRanges& other) const
    {
        for (const Range& mine : ranges_) {
            for (const Range& theirs : other.ranges_) {
                if (mine.start < theirs.end && theirs.start < mine.end) {
                    return true;
                }
            }
        }
        return false;
    }

    // Fills the ranges with inaccessible memory until this object goes, page by page around
    // whatever else the process has put there meanwhile. False when a range cannot be filled.
    bool Occupy()
    {
        for (const Range& range : ranges_) {
            if (Map(range)) {
                continue;
            }
            if (errno != EEXIST) {
                return false;
            }
            const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
            for (std::uintptr_t at = range.start; at < range.end; at += page) {
                if (!Map({at, at + page}) && errno != EEXIST) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    struct Range {
        std::uintptr_t start;
        std::uintptr_t end;
    };
    // Maps the range inaccessible, only where nothing is mapped yet.
    bool Map(const Range& range)
    {
        void* wanted = reinterpret_cast<void*>(range.start);
        void* got = mmap(wanted, range.end - range.start, PROT_NONE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
        if (got == MAP_FAILED) {
            return false;
        }
        if (got != wanted) { // a kernel that ignores the flag takes the address as a hint
            munmap(got, range.end - range.start);
            errno = EINVAL;
            return false;
        }
        occupied_.push_back(range);
        return true;
    }

    std::vector<Range> ranges_;
    std::vector<Range> occupied_;
};

} // namespace kestro
