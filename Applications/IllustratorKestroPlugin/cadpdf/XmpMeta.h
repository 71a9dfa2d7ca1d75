// The XMP toolkit behind a small owning wrapper: one parsed metadata object per read, released on
// every path, and every toolkit failure turned into an XMP_Error. [main-thread]: the toolkit's
// error state is per process, so it is used from the host's main thread only.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>

// A failure of the XMP toolkit: its error id and a message naming the operation that failed.
class XMP_Error : public std::runtime_error {
public:
    XMP_Error(int id, const std::string& message) : std::runtime_error(message), id_(id) {}
    int GetID() const noexcept { return id_; }
    const char* GetErrMsg() const noexcept { return what(); }

private:
    int id_;
};

class XmpMeta {
public:
    // Initialises the toolkit (it is never terminated) and makes an empty metadata object.
    // Throws XMP_Error.
    XmpMeta();
    ~XmpMeta();
    XmpMeta(const XmpMeta&) = delete;
    XmpMeta& operator=(const XmpMeta&) = delete;

    // The toolkit parses recursively, one level per element, so a packet that nests deeper could
    // exhaust the stack; a real packet nests about a dozen levels.
    static constexpr std::size_t kDeepestNesting = 256;

    // Parses a whole serialised packet. Throws XMP_Error when it is not well-formed XMP, and also,
    // before the toolkit sees it, when its elements nest more than kDeepestNesting levels deep.
    void ParseFromBuffer(const char* buffer, std::size_t length);
    // The simple property's value, or nothing when it is absent. Throws XMP_Error when the toolkit
    // rejects the request (an unknown namespace, a malformed name).
    std::optional<std::string> GetProperty(const char* schemaNamespace, const char* propertyName) const;

private:
    XmpPtr meta_ = nullptr;
};
