#include "cadpdf/XmpMeta.h"

#include <memory>
#include <string_view>

#include <exempi/xmperrors.h>

#include "cadpdf/XmlNesting.h"

namespace {

// The toolkit reports failures through a process-wide error code; 0 means none.
[[noreturn]] void ThrowToolkitError(const char* operation)
{
    const int id = xmp_get_error();
    throw XMP_Error(id,
                    std::string("XMP toolkit: ") + operation + " failed (error " + std::to_string(id) + ")");
}

// The toolkit counts its initialisations. It stays initialised while the plug-in is loaded and is
// terminated as often as it was initialised when the library unloads, so the host can unload and
// reload the plug-in without losing the toolkit's tables each time.
struct ToolkitInitialisations {
    int count = 0;
    ToolkitInitialisations() = default;
    ToolkitInitialisations(const ToolkitInitialisations&) = delete;
    ToolkitInitialisations& operator=(const ToolkitInitialisations&) = delete;
    ~ToolkitInitialisations()
    {
        for (; count > 0; --count) {
            xmp_terminate();
        }
    }
};
ToolkitInitialisations initialisations;

struct XmpStringFree {
    void operator()(_XmpString* text) const noexcept { xmp_string_free(text); }
};
using XmpString = std::unique_ptr<_XmpString, XmpStringFree>;

} // namespace

XmpMeta::XmpMeta()
{
    // Initialising again is cheap and counted by the toolkit; a failure shows in the object that
    // cannot then be made. Only what succeeded is terminated at unload.
    if (xmp_init()) {
        ++initialisations.count;
    }
    meta_ = xmp_new_empty();
    if (meta_ == nullptr) {
        ThrowToolkitError("creating a metadata object");
    }
}

XmpMeta::~XmpMeta()
{
    xmp_free(meta_);
}

void XmpMeta::ParseFromBuffer(const char* buffer, std::size_t length)
{
    if (NestsDeeperThan(std::string_view(buffer, length), kDeepestNesting)) {
        throw XMP_Error(XMPErr_BadXML, "XMP toolkit: parsing the packet refused (elements nest more than " +
                                           std::to_string(kDeepestNesting) + " levels deep)");
    }
    if (!xmp_parse(meta_, buffer, length)) {
        ThrowToolkitError("parsing the packet");
    }
}

std::optional<std::string> XmpMeta::GetProperty(const char* schemaNamespace, const char* propertyName) const
{
    XmpString value(xmp_string_new());
    if (!value) {
        ThrowToolkitError("making a string");
    }
    if (!xmp_get_property(meta_, schemaNamespace, propertyName, value.get(), nullptr)) {
        // A false answer is either an absent property or a failure; only a failure sets the code.
        if (xmp_get_error() != 0) {
            ThrowToolkitError("reading a property");
        }
        return std::nullopt;
    }
    return std::string(xmp_string_cstr(value.get()), xmp_string_len(value.get()));
}
