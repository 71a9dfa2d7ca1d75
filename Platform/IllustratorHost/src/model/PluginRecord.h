// The host's record of the plug-in it serves: its reference, its names and the access references
// that keep its code in memory.
#pragma once

#include <string>

#include "AITypes.h"
#include "HandleTable.h"

namespace sim {

struct AccessReference {};

struct PluginRecord {
    explicit PluginRecord(HandleBook& book)
        : ref(reinterpret_cast<SPPluginRef>(book.Prefix(HandleKind::PluginRef))),
          accessRefs(book, HandleKind::AccessRef)
    {
    }

    SPPluginRef ref;
    std::string propertyName; // "pinm" of the property list
    std::string setName;      // given through the SP Plug-ins Suite
    HandleTable<SPAccessRef, AccessReference> accessRefs;

    std::string Name() const { return setName.empty() ? propertyName : setName; }
};

} // namespace sim
