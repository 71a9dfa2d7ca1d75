// The simulated host application. It loads a plug-in library from a plug-ins folder, checks the
// plug-in property list in the library file, sends the plug-in its messages on the calling thread
// (the host's main thread) and serves the basic suite and the host suites over an in-memory model.
//
// Tests drive it as a user and a host would, inject faults, read what the user would have seen and
// check that the plug-in gave back every host object it was handed.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AIDocumentSuites.h"
#include "AIMessages.h"
#include "SPSuites.h"

namespace sim {

// Kinds of host object the plug-in must give back.
enum class HostObject {
    UnicodeString,
    FilePath,
    ArtboardList,
    ArtboardProperties,
    ArtSet,
    Block,
    AppContext, // pushed application contexts not yet popped
    Suite,      // suites acquired and not yet released
};

const char* ToString(HostObject kind);

// The key under which FailCall, FailCallsFrom and CallCount address the basic suite's own
// operations (0: acquire, 1: release).
inline constexpr char kBasicSuiteName[] = "SP Basic Suite";

struct HostOptions {
    std::filesystem::path pluginsFolder;     // where Load looks for plug-in libraries
    std::filesystem::path applicationFolder; // the folder of the host application itself
    ai_int32 majorVersion = 27;
    std::string locale = "en_US";          // user-interface locale name, e.g. "de_DE"
    std::filesystem::path preferencesFile; // empty: the store lives in memory only
};

// One suite operation call, as the host's call log keeps it.
struct HostCall {
    std::string suite; // kBasicSuiteName for the basic suite
    int position = 0;
    bool failable = true; // returns a result code, so an injected fault fails it
    bool release = false; // gives a host object back; spared on request
};

// What the user saw: alerts, questions and dialogs, in order.
struct UserRecord {
    enum class Kind { MessageAlert, ErrorAlert, Question, DirectoryDialog };
    Kind kind;
    std::string text; // the host string's text, as UTF-8
};

// --- Documents ---------------------------------------------------------------------------------
// What a test opens: a document as the host's import makes it.

// A swatch after the host's two standard ones ([None] and [Registration]): a spot colour of the
// given kind (CMYK: cyan, magenta, yellow, black; RGB: red, green, blue; Lab: L, a, b), or, with
// `process`, a process colour of the CMYK or RGB kind.
struct SwatchSpec {
    std::string name;
    AICustomColorTag kind = kCustomFourColor;
    std::vector<AIReal> components;
    bool process = false;
};

// One step of a path's outline: a move to `to` that starts a subpath, a straight line to it, a
// cubic curve to it pulled by the two control points, or the close of the subpath (no point).
struct PathSegment {
    enum class Kind { MoveTo, LineTo, CurveTo, Close };
    Kind kind = Kind::MoveTo;
    AIRealPoint to{};
    AIRealPoint control1{};
    AIRealPoint control2{};
};

// Art of one of the host's kinds (kPathArt, kGroupArt...), filled and stroked with the colour of a
// swatch named here (none when empty). A group holds its children, topmost first.
struct ArtSpec {
    std::string name; // the test's own label, kept with the art
    ai_int16 type = kPathArt;
    std::string fillSwatch;
    std::string strokeSwatch;
    AIRealRect bounds{}; // left, top, right, bottom with top above bottom
    std::vector<ArtSpec> children;
    // A path's geometry where it came from a file; a path without one is drawn as its bounds.
    std::vector<PathSegment> outline;
};

struct LayerSpec {
    std::string title;
    std::vector<ArtSpec> art; // topmost first
    std::vector<LayerSpec> sublayers;
};

struct DocumentSpec {
    std::string fileFormat = "PDF File Format";
    std::optional<std::string> xmp; // the serialised packet; none: the document has no metadata
    std::vector<LayerSpec> layers = {LayerSpec{"Layer 1", {}, {}}}; // topmost first
    std::vector<SwatchSpec> swatches;
    std::vector<AIRealRect> artboards = {AIRealRect{0, 400, 600, 0}};
    ai_int32 activeArtboard = 0;
    // The view window, in points at zoom 1, centred on the first artboard's centre.
    AIReal viewWidth = 1200;
    AIReal viewHeight = 1200;
    ai_int16 colourModel = kDocCMYKColor;
};

// What a document holds now, as a test reads it.
struct ArtState {
    std::string name;
    ai_int16 type = kUnknownArt;
    ai_int32 userAttributes = 0;
    AIRealRect bounds{};
    std::vector<ArtState> children;
};

struct LayerState {
    std::string title; // as UTF-8
    AIRGBColor colour{};
    bool editable = true;
    bool isTemplate = false;
    std::vector<ArtState> art;
    std::vector<LayerState> sublayers;
};

struct DocumentState {
    std::vector<LayerState> layers;
    std::string currentLayer; // its title
    std::vector<AIRealRect> artboards;
    ai_int32 activeArtboard = 0;
    ai_int16 colourModel = kDocCMYKColor;
    AIReal zoom = 1;
    AIRealPoint centre{};
    int saves = 0;
};

class Host {
public:
    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // --- Loading and messages -------------------------------------------------------------------
    // Loads the library, refusing it (false, reason in *why) when its property list is missing or
    // names another kind, interface version or entry point, or when the entry point is not found.
    bool Load(const std::filesystem::path& library, std::string* why = nullptr);
    bool Loaded() const;

    // The host's start-up sequence: "SP Interface"/"Startup", then the application-started
    // notification to the notifiers registered for it.
    ASErr Startup();
    // The host's shut-down sequence: the application-shutdown notification, then
    // "SP Interface"/"Shutdown". The library stays loaded.
    ASErr Shutdown();
    // "SP Access"/"Unload", then the library is closed unless the plug-in holds an SP Access
    // reference (a locked plug-in stays in memory); the globals pointer is kept.
    ASErr Unload();
    // The library is opened again if it was closed, then "SP Access"/"Reload" with the kept
    // globals pointer.
    ASErr Reload();

    // Sends any caller/selector in a zeroed record of the caller's kind: AINotifierMessage for
    // "AI Notifier", AIMenuMessage for "AI Menu", the header alone for the others.
    ASErr Send(const char* caller, const char* selector);
    // Sends a record the test filled; the host fills its header. A record smaller than the one of
    // the caller's kind is refused with kBadParameterErr and not sent, since the plug-in would
    // read past its end.
    ASErr Send(const char* caller, const char* selector, SPMessageData& message);
    ASErr Send(const char* caller, const char* selector, AINotifierMessage& message);
    ASErr Send(const char* caller, const char* selector, AIMenuMessage& message);
    // Sends "AI Notifier"/"AI Notify" to every notifier registered for the type, in registration
    // order; returns the first non-zero result.
    ASErr Notify(const char* type, void* notifyData = nullptr);
    // Sends "AI Menu"/"AI Go" for the item with the given key.
    ASErr SelectMenuItem(const std::string& key);

    void* Globals() const;
    SPPluginRef PluginRef() const;
    // The plug-in's name: the one it set through the SP Plug-ins Suite, else the one its property
    // list gives.
    std::string PluginName() const;
    SPBasicSuite* BasicSuite();

    // --- Fault injection ------------------------------------------------------------------------
    // Acquire of this suite fails with kSuiteNotFoundErr ("S!Fd").
    void RefuseSuite(const std::string& name);
    // The nth call (1-based, counted from now) of the operation at `position` of the suite fails
    // with `code`; later calls succeed again.
    void FailCall(const std::string& suite, int position, int nth, ASErr code);
    // Every call of the operation from the nth on fails with `code`.
    void FailCallsFrom(const std::string& suite, int position, int nth, ASErr code);
    // As the nth call (1-based, counted from now) of the operation arrives, and before the host
    // serves it, the action runs on the host's thread: the test acts in the middle of the
    // plug-in's work, as a user or the host would (a notification, a change of the CAD).
    void RunAtCall(const std::string& suite, int position, int nth, std::function<void()> action);
    // How often the operation was called. Operations that return a value instead of a result
    // code (Length, YesNoAlert, GetAppMajorVersion...) are counted but never failed.
    int CallCount(const std::string& suite, int position) const;
    // Counted over all suites from now: the nth call fails with `code`, once or, from
    // FailCallsFromNth, with every call after it. With spareReleases the operations that give a
    // host object back (suite, string and path releases, the disposal of art sets, artboard lists
    // and properties, freed blocks, popped contexts, released access references) still succeed,
    // so the accounting shows what the plug-in kept. A value operation is counted but not failed.
    void FailNthCall(int nth, ASErr code, bool spareReleases = false);
    void FailCallsFromNth(int nth, ASErr code, bool spareReleases = false);
    // Calls of every suite's operations so far.
    int TotalCalls() const;
    // Logs every call from now on, in order (off by default: a benchmark makes millions).
    void LogCalls();
    std::vector<HostCall> CallLog() const;

    // For benchmarks: from now on, the time of the plug-in's messages is split into the plug-in's
    // own code and the host's suite operations it called, by reading the clock at every crossing
    // between the two. The clock's own cost is taken out; the rest of the test's time is neither's.
    struct CallTimes {
        std::chrono::nanoseconds plugin{};
        std::chrono::nanoseconds host{};
    };
    void MeasureCallTimes();
    CallTimes MeasuredCallTimes() const;

    // --- Accounting -----------------------------------------------------------------------------
    int Live(HostObject kind) const;
    // One line per kind still outstanding ("ArtSet: 1"), then one per kind of handle that was used
    // while naming no live object, with the first call that used it: "dead Art: 2 (first: AI Art
    // Suite 6)" for handles whose object was disposed of or went with its document, "foreign
    // Layer: ..." for handles this host never made as that kind. Empty when the plug-in gave
    // everything back and used no dead handle.
    std::string Outstanding() const;
    // Suite names in the order they were acquired and released.
    const std::vector<std::string>& AcquireLog() const;
    const std::vector<std::string>& ReleaseLog() const;
    // Empties both logs, so a test of many lives keeps the host's books from growing with them.
    void ForgetSuiteLogs();
    // Plug-in access references held (SP Access Suite).
    int HeldAccessRefs() const;

    // --- What the user sees ---------------------------------------------------------------------
    const std::vector<UserRecord>& UserLog() const;
    // Answers for the next questions (1 = yes); an unscripted question is answered 0.
    void AnswerQuestions(std::vector<ai_int32> answers);
    // Answers for the next directory dialogs: a folder, or nullopt for cancel.
    void AnswerDirectoryDialogs(std::vector<std::optional<std::filesystem::path>> answers);

    struct MenuItem {
        std::string key;
        std::string group; // the group it was added to
        std::string text;  // as UTF-8
        bool checked = false;
        std::string subGroup; // non-empty once the item was made a submenu group
        std::string owner;    // "host" or the name of the plug-in that added it
    };
    std::vector<MenuItem> MenuItems() const;
    std::vector<std::string> MenuGroups() const;
    // Another plug-in's submenu group, made before this plug-in starts.
    void AddForeignMenuGroup(const std::string& parentGroup, const std::string& name);

    struct Notifier {
        std::string name;
        std::string type;
    };
    std::vector<Notifier> Notifiers() const;

    // --- Documents -----------------------------------------------------------------------------
    // Opens a document as the host's import does and makes it current: "AI Document Opened
    // Notifier", then "AI Document Changed Notifier". *notified gets the first non-zero result.
    AIDocumentHandle OpenDocument(const DocumentSpec& spec, ASErr* notified = nullptr);
    // A file that AI Document List Suite Open reads as this document, whether or not there is one
    // on disk; saving the document writes nothing. Open of a path not registered here reads the
    // real PDF file there (PdfDocumentFile.h), and saving that document writes the file again.
    void AddDocumentFile(const std::filesystem::path& file, DocumentSpec spec);
    // Makes another open document current: "AI Document Changed Notifier".
    ASErr ActivateDocument(AIDocumentHandle document);
    // The user drags the art of a layer (the first layer with the title, depth first through the
    // document's tree; the art of its sub-layers stays) by the offset, as after unlocking it: every
    // object's bounds and a path's outline move, and a save writes them so. The host sends no
    // notification for an edit. Throws std::invalid_argument for a document or layer not there.
    void MoveLayerArt(AIDocumentHandle document, const std::string& layerTitle, AIRealPoint offset);
    // "AI Document Closed Notifier" with the handle as notify data, then the next document becomes
    // current with "AI Document Changed Notifier" (none when no document is left).
    ASErr CloseDocument(AIDocumentHandle document);
    // The user saves: a document opened from a real file is written back to it, then "AI Document
    // Saved Notifier". A write that fails gives its error and notifies nothing.
    ASErr SaveDocument(AIDocumentHandle document);
    std::vector<AIDocumentHandle> OpenDocuments() const;
    AIDocumentHandle CurrentDocument() const;
    DocumentState Document(AIDocumentHandle document) const;

    // --- Preference store -----------------------------------------------------------------------
    // Values as the store keeps them; absent keys are not listed. Persisted to
    // HostOptions::preferencesFile when it is set.
    std::optional<ai_int32> StoredBoolean(const std::string& prefix, const std::string& key) const;
    std::optional<ai_int32> StoredInteger(const std::string& prefix, const std::string& key) const;
    std::optional<std::string> StoredString(const std::string& prefix, const std::string& key) const;
    void StoreBoolean(const std::string& prefix, const std::string& key, ai_int32 value);
    void StoreInteger(const std::string& prefix, const std::string& key, ai_int32 value);
    void StoreString(const std::string& prefix, const std::string& key, const std::string& value);

private:
    ASErr SendRecord(const char* caller, const char* selector, SPMessageData& header, std::size_t size);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace sim
