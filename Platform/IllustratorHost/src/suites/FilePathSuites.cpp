// AI File Path (path objects over the real file system) and AI Folders (the host's folders).
#include <algorithm>
#include <system_error>

#include "SuiteCall.h"
#include "suites/SuiteTables.h"
#include "text/Utf8.h"

namespace sim {

namespace {

// The file a path text names here. On Windows "\" and "/" both separate folders, and the plug-in
// builds paths with "\", so both do here too.
std::filesystem::path PathOfText(const HostString& text)
{
    std::string bytes = EncodeUtf8(text.text);
    // Replacing single bytes is sound in UTF-8: the byte of a backslash never occurs inside a
    // longer sequence, so other characters stay whole.
    std::replace(bytes.begin(), bytes.end(), '\\', '/');
    // The char8_t string tells the path that the bytes are UTF-8. A plain std::string would be
    // read in the platform's own narrow encoding, which can differ on Windows.
    return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

// Drops the path object only; a file or folder it names stays on disk.
AIErr DisposeFilePath(HostState& host, AIFilePathHandle path)
{
    return host.filePaths.Remove(path) ? kNoErr : kBadParameterErr;
}

AIErr AddComponent(HostState& host, AIFilePathHandle path, AIUnicodeStringHandle component)
{
    HostFilePath* target = host.filePaths.Find(path);
    const HostString* text = host.strings.Find(component);
    if (target == nullptr || text == nullptr) {
        return kBadParameterErr;
    }
    std::filesystem::path added = PathOfText(*text);
    // An absolute component would replace the whole path instead of extending it.
    if (added.has_root_path()) {
        return kBadParameterErr;
    }
    // Extends the path object in place, adding a separator where one is needed: "Art" and "a.ai"
    // give "Art/a.ai". An empty component after "Art" gives "Art/".
    target->path /= added;
    return kNoErr;
}

AIErr Exists(HostState& host, AIFilePathHandle path, AIBoolean* exists)
{
    const HostFilePath* target = host.filePaths.Find(path);
    if (target == nullptr || exists == nullptr) {
        return kBadParameterErr;
    }
    // The overload with an error code answers false when the lookup fails, where the other would
    // throw. A missing file is therefore no error of the call: it returns kNoErr with exists at 0.
    std::error_code error;
    *exists = !target->path.empty() && std::filesystem::exists(target->path, error) ? 1 : 0;
    return kNoErr;
}

// Makes a path object from the text without looking at the disk, so it may name a file that does
// not exist yet. The caller ends it with DisposeFilePath.
AIErr NewFilePathFromString(HostState& host, AIUnicodeStringHandle path, AIBoolean, ai_int32,
                            AIFilePathHandle* filePath)
{
    if (filePath == nullptr) {
        return kBadParameterErr;
    }
    *filePath = nullptr;
    const HostString* text = host.strings.Find(path);
    if (text == nullptr) {
        return kBadParameterErr;
    }
    *filePath = host.NewFilePath(PathOfText(*text));
    return kNoErr;
}

// A relative path is completed from the process's working folder. The stored path keeps its
// relative form, so the text can change if that folder does.
AIErr GetFullPath(HostState& host, AIFilePathHandle path, AIBoolean, AIUnicodeStringHandle* text)
{
    if (text == nullptr) {
        return kBadParameterErr;
    }
    *text = nullptr;
    const HostFilePath* target = host.filePaths.Find(path);
    if (target == nullptr) {
        return kBadParameterErr;
    }
    std::filesystem::path full;
    // An empty path gives an empty text with no error. Passed to absolute, it could fail or turn
    // into the working folder.
    if (!target->path.empty()) {
        std::error_code error;
        full = std::filesystem::absolute(target->path, error);
        if (error) {
            return kBadParameterErr;
        }
    }
    std::u8string bytes = full.u8string();
    // Where the system treats file names as plain bytes, a name need not be valid UTF-8. Such a
    // path has no text to give and is refused.
    std::optional<std::u16string> units = DecodeUtf8(std::string(bytes.begin(), bytes.end()));
    if (!units) {
        return kBadParameterErr;
    }
    *text = host.NewString(std::move(*units));
    return kNoErr;
}

AIErr FindFolder(HostState& host, ai_int32 type, AIBoolean, AIFilePathHandle* folder)
{
    if (folder == nullptr) {
        return kBadParameterErr;
    }
    *folder = nullptr;
    // The application folder is the one type answered here; for others the caller gets bad
    // parameter and a null folder. Each successful call makes a new path object.
    if (type != kAIApplicationFolderType) {
        return kBadParameterErr;
    }
    *folder = host.NewFilePath(host.options.applicationFolder);
    return kNoErr;
}

} // namespace

AIFilePathSuite gFilePathSuite = [] {
    AIFilePathSuite suite{}; // reserved slots stay null
    suite.DisposeFilePath = ReleaseCall<kAIFilePathSuite, 1, &DisposeFilePath>::Entry;
    suite.AddComponent = ResultCall<kAIFilePathSuite, 9, &AddComponent>::Entry;
    suite.Exists = ResultCall<kAIFilePathSuite, 13, &Exists>::Entry;
    suite.NewFilePathFromString = ResultCall<kAIFilePathSuite, 15, &NewFilePathFromString>::Entry;
    suite.GetFullPath = ResultCall<kAIFilePathSuite, 20, &GetFullPath>::Entry;
    return suite;
}();

AIFoldersSuite gFoldersSuite = [] {
    AIFoldersSuite suite{}; // reserved slots stay null
    suite.FindFolder = ResultCall<kAIFoldersSuite, 0, &FindFolder>::Entry;
    return suite;
}();

} // namespace sim
