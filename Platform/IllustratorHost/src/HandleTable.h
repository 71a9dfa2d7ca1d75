// Host objects behind opaque handles. A handle is a serial number, never an address, so a handle
// that was disposed of stays invalid even when the memory is reused, and a handle of one kind is
// never valid as another.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace sim {

std::uintptr_t NextHandleSerial();

template <typename Handle, typename Object> class HandleTable {
public:
    Handle Add(Object object)
    {
        std::uintptr_t serial = NextHandleSerial();
        objects_.emplace(serial, std::make_unique<Object>(std::move(object)));
        return reinterpret_cast<Handle>(serial);
    }

    // Null for a handle that is not live in this table.
    Object* Find(Handle handle) const
    {
        auto found = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
        return found == objects_.end() ? nullptr : found->second.get();
    }

    bool Remove(Handle handle) { return objects_.erase(reinterpret_cast<std::uintptr_t>(handle)) == 1; }
    int Count() const { return static_cast<int>(objects_.size()); }

    // In the order the objects were made.
    template <typename Visit> void ForEach(Visit visit) const
    {
        for (const auto& [serial, object] : objects_) {
            visit(reinterpret_cast<Handle>(serial), *object);
        }
    }

private:
    std::map<std::uintptr_t, std::unique_ptr<Object>> objects_;
};

} // namespace sim
