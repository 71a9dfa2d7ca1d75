// The host's documents: the notifications for opening, switching, saving and closing, in the
// host's order; opening files through the document list and saving them; and the layer and art
// model the plug-in's document work relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "HostTestSupport.h"
#include "IllustratorHost/PdfDocumentFile.h"
#include "integration/KestroDocuments.h"
#include "integration/ScratchFolder.h"

namespace {

using Kind = sim::PathSegment::Kind;

// The test's own picture of where art lies: left, top, right, bottom.
std::vector<AIReal> Corners(const AIRealRect& bounds)
{
    // As a vector, the four edges compare in one check, and a failure prints all of them rather
    // than only the first that differs.
    return {bounds.left, bounds.top, bounds.right, bounds.bottom};
}

std::vector<std::string> Seen(const sim::Host& host)
{
    std::vector<std::string> texts;
    for (const sim::UserRecord& record : host.UserLog()) {
        texts.push_back(record.text);
    }
    return texts;
}

// The fixture plug-in, which reports every message it gets, listening to the document notifiers.
class DocumentNotifications : public testing::Test {
protected:
    // The order matters: the plug-in must be loaded and started before its reference can own
    // notifiers, and the log is measured last. ASSERT is used because nothing after a failed step
    // would mean anything.
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(host.Load(std::filesystem::path(KESTRO_HOST_FIXTURES) / "Good.aip", &why)) << why;
        ASSERT_EQ(host.Startup(), kNoErr);
        auto* notifiers = hosttest::Acquire<AINotifierSuite>(host, kAINotifierSuite, kAINotifierSuiteVersion);
        for (const char* type : {kAIDocumentOpenedNotifier, kAIDocumentChangedNotifier,
                                 kAIDocumentClosedNotifier, kAIDocumentSavedNotifier}) {
            AINotifierHandle handle = nullptr;
            ASSERT_EQ(notifiers->AddNotifier(host.PluginRef(), "Fixture", type, &handle), kNoErr);
        }
        // Handed back at once, since a suite still held would show up in Outstanding(), which the
        // tests expect to be empty after shutdown.
        host.BasicSuite()->ReleaseSuite(kAINotifierSuite, kAINotifierSuiteVersion);
        // Whatever the plug-in reported while loading and starting lies before this index, so
        // Notified() begins with the first document event of the test.
        skip = host.UserLog().size();
    }

    // Cuts the notifier type out of each report logged since SetUp. It checks no prefix, so it
    // counts on the plug-in reporting nothing but notifications after that point; a test that
    // sends other messages would get garbled types, or an exception from substr for a text shorter
    // than the prefix.
    std::vector<std::string> Notified() const
    {
        std::vector<std::string> seen = Seen(host);
        std::vector<std::string> types;
        for (std::size_t i = skip; i < seen.size(); ++i) {
            // "AI Notifier/AI Notify/<type> kept=.. load=.."
            const std::string& text = seen[i];
            const std::size_t start = std::string("AI Notifier/AI Notify/").size();
            // The prefix is 22 characters long, so the type runs from index 22 up to the space
            // before "kept=". The second argument of substr is a length, hence the subtraction.
            types.push_back(text.substr(start, text.find(" kept=") - start));
        }
        return types;
    }

    sim::Host host;
    // Index into the user log of the first record that belongs to the test itself.
    std::size_t skip = 0;
};

TEST_F(DocumentNotifications, OpenSwitchSaveAndCloseNotifyInTheHostsOrder)
{
    const AIDocumentHandle first = host.OpenDocument({});
    const AIDocumentHandle second = host.OpenDocument({});
    EXPECT_EQ(host.CurrentDocument(), second);
    // The first document is brought back to the front so that closing it later closes the current
    // one, which forces the host to choose a successor.
    EXPECT_EQ(host.ActivateDocument(first), kNoErr);
    EXPECT_EQ(host.SaveDocument(first), kNoErr);
    EXPECT_EQ(host.CloseDocument(first), kNoErr);
    EXPECT_EQ(host.CurrentDocument(), second) << "the remaining document becomes current";
    EXPECT_EQ(host.CloseDocument(second), kNoErr);
    EXPECT_EQ(host.CurrentDocument(), nullptr);
    // Read by step: each of the two opens gives opened then changed, activating gives one changed,
    // saving gives saved. Closing the first gives closed then changed because the second takes
    // over, while closing the last gives closed alone, as no document is left to change to.
    EXPECT_EQ(Notified(), (std::vector<std::string>{kAIDocumentOpenedNotifier, kAIDocumentChangedNotifier,
                                                    kAIDocumentOpenedNotifier, kAIDocumentChangedNotifier,
                                                    kAIDocumentChangedNotifier, kAIDocumentSavedNotifier,
                                                    kAIDocumentClosedNotifier, kAIDocumentChangedNotifier,
                                                    kAIDocumentClosedNotifier}));
    // Shutdown comes before the count, so the empty text covers the plug-in's whole run, including
    // what it does on its way out.
    ASSERT_EQ(host.Shutdown(), kNoErr);
    EXPECT_EQ(host.Outstanding(), "");
}

// Files through the document list: opened from a path text, the file each document names, and saves.
class DocumentFiles : public DocumentNotifications {
protected:
    // Undoes the fixture in an order the final check depends on: suites back, documents closed,
    // host shut down, and only then is Outstanding() read. Notifications sent by the closing here
    // come after the test body has compared its own list.
    void TearDown() override
    {
        // One release for each suite the member initialisers below acquire. A suite added there
        // needs an entry here, or the last check reports it as still held.
        for (const auto& [name, version] : std::vector<std::pair<const char*, ai_int32>>{
                 {kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion},
                 {kAIFilePathSuite, kAIFilePathSuiteVersion},
                 {kAIDocumentSuite, kAIDocumentSuiteVersion},
                 {kAIDocumentListSuite, kAIDocumentListSuiteVersion}}) {
            host.BasicSuite()->ReleaseSuite(name, version);
        }
        for (AIDocumentHandle document : host.OpenDocuments()) {
            host.CloseDocument(document);
        }
        ASSERT_EQ(host.Shutdown(), kNoErr);
        EXPECT_EQ(host.Outstanding(), "");
    }

    // Opens a file the way a plug-in would, from text to path handle to document. The document
    // pointer is passed straight on and may be null; the result is returned unchecked so that
    // tests can expect failures.
    AIErr Open(const std::string& pathText, AIDocumentHandle* document)
    {
        AIFilePathHandle path = nullptr;
        {
            // The inner block ends the text's life as soon as the path is made, so the open below
            // works from the path handle alone.
            hosttest::HostString text(strings, pathText);
            EXPECT_EQ(paths->NewFilePathFromString(text.get(), false, 0, &path), kNoErr);
        }
        // The result is kept until the path is disposed, so a failed open leaves no path handle
        // behind either.
        const AIErr result = lists->Open(path, 1, 0, false, document);
        paths->DisposeFilePath(path);
        return result;
    }

    // The file the current document names, as its full path.
    std::string CurrentFile()
    {
        // Both handles obtained here belong to the caller: the path is disposed by hand once its
        // text is out, and the string is handed to a HostString that lives just long enough to be
        // read.
        AIFilePathHandle path = nullptr;
        EXPECT_EQ(documents->GetDocumentFilePath(&path), kNoErr);
        AIUnicodeStringHandle text = nullptr;
        EXPECT_EQ(paths->GetFullPath(path, false, &text), kNoErr);
        paths->DisposeFilePath(path);
        return hosttest::HostString(strings, text).Utf8();
    }

    kestro::ScratchFolder folder{"host_document_files"};
    // The host is a member of the base class and is therefore complete before these initialisers
    // run. They also run before SetUp, so the suites are held before the plug-in is loaded.
    AIUnicodeStringSuite* strings =
        hosttest::Acquire<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    AIFilePathSuite* paths =
        hosttest::Acquire<AIFilePathSuite>(host, kAIFilePathSuite, kAIFilePathSuiteVersion);
    AIDocumentSuite* documents =
        hosttest::Acquire<AIDocumentSuite>(host, kAIDocumentSuite, kAIDocumentSuiteVersion);
    AIDocumentListSuite* lists =
        hosttest::Acquire<AIDocumentListSuite>(host, kAIDocumentListSuite, kAIDocumentListSuiteVersion);
};

// Covers a file that exists only in the host's register: it can be opened by its path, but there
// is nothing on disk before or after.
TEST_F(DocumentFiles, ARegisteredFileOpensAsItsDocumentAndSavingWritesNothing)
{
    const std::filesystem::path registered = folder / "Carton - Main - Inside.pdf";
    host.AddDocumentFile(registered, kestro::KestroPdf());
    AIDocumentHandle document = nullptr;
    ASSERT_EQ(Open(registered.string(), &document), kNoErr);
    EXPECT_EQ(host.CurrentDocument(), document);
    // All three pieces of art are there because the registered description is used as it is. The
    // same description written to a real PDF and read again yields two.
    EXPECT_EQ(host.Document(document).layers.at(0).art.size(), 3U);
    EXPECT_EQ(CurrentFile(), registered.string());
    EXPECT_EQ(lists->Save(document), kNoErr);
    // The save counts and notifies like any other, although the check below finds no file at the
    // path.
    EXPECT_EQ(host.Document(document).saves, 1);
    EXPECT_FALSE(std::filesystem::exists(registered));
    EXPECT_EQ(Notified(), (std::vector<std::string>{kAIDocumentOpenedNotifier, kAIDocumentChangedNotifier,
                                                    kAIDocumentSavedNotifier}));
}

TEST_F(DocumentFiles, ARealPdfFileOpensFromAWindowsPathAndSavingWritesItBack)
{
    const std::filesystem::path file = folder / "Work" / "Carton - Main - Outside.pdf";
    std::filesystem::create_directories(file.parent_path());
    // The file is written to disk and never registered with the host, so opening it has to read
    // and parse the PDF itself.
    ASSERT_EQ(sim::WritePdfDocumentFile(file, kestro::KestroPdf()), kNoErr);
    std::string windowsPath = file.string();
    // Every forward slash becomes a backslash, so dir/Work/a.pdf is asked for as dir\Work\a.pdf.
    // The current file is later compared with the original spelling, which shows that the document
    // names the real path and not the text it was opened with.
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');

    AIDocumentHandle document = nullptr;
    ASSERT_EQ(Open(windowsPath, &document), kNoErr);
    EXPECT_EQ(host.CurrentDocument(), document);
    // A copy of the state as it was just after opening; later saves do not alter it.
    const sim::DocumentState opened = host.Document(document);
    ASSERT_EQ(opened.layers.size(), 1U);
    EXPECT_EQ(opened.layers[0].art.size(), 2U)
        << "the two spot-coloured paths; the placed art is not in the file";
    EXPECT_EQ(CurrentFile(), file.string());

    // The save writes the file again, whatever happened to it meanwhile.
    std::filesystem::remove(file);
    EXPECT_EQ(lists->Save(document), kNoErr);
    sim::DocumentSpec saved;
    // The file was removed just before the save, so reading it at all proves that the save created
    // it, and the metadata and art prove that it is complete.
    ASSERT_EQ(sim::ReadPdfDocumentFile(file, saved), kNoErr);
    EXPECT_EQ(saved.xmp, kestro::KestroPdf().xmp);
    EXPECT_EQ(saved.layers.at(0).art.size(), 2U);
    // Removed once more so that the host's own save is tested apart from the suite's; otherwise
    // the file from the first save would satisfy the check.
    std::filesystem::remove(file);
    EXPECT_EQ(host.SaveDocument(document), kNoErr);
    EXPECT_TRUE(std::filesystem::exists(file));
    // One save through the document list suite and one through the host, both kept in the same
    // counter.
    EXPECT_EQ(host.Document(document).saves, 2);

    // A save that cannot write counts nothing and notifies nothing.
    std::filesystem::remove_all(file.parent_path());
    // The whole folder is gone, not just the file. A missing file is simply written again, as
    // above, but a save does not create missing folders, so both routes fail.
    EXPECT_EQ(lists->Save(document), kCantHappenErr);
    EXPECT_EQ(host.SaveDocument(document), kCantHappenErr);
    EXPECT_EQ(host.Document(document).saves, 2);
    // Two saved notifications for four attempts, matching the two that wrote the file.
    EXPECT_EQ(Notified(), (std::vector<std::string>{kAIDocumentOpenedNotifier, kAIDocumentChangedNotifier,
                                                    kAIDocumentSavedNotifier, kAIDocumentSavedNotifier}));
}

TEST_F(DocumentFiles, MovedArtIsSavedWhereItWasMovedTo)
{
    const std::filesystem::path file = folder / "Carton - Main - Outside.pdf";
    sim::DocumentSpec spec = kestro::KestroPdf();
    // Each segment gives its end point first, then its two control points. Both control points lie
    // within the box of the end points (10, 20) and (500, 300), so the curve's bounds are exactly
    // left 10, top 300, right 500, bottom 20.
    spec.layers.at(0).art.at(0).outline = {{Kind::MoveTo, {10, 20}, {}, {}},
                                           {Kind::CurveTo, {500, 300}, {100, 20}, {500, 200}},
                                           {Kind::Close, {}, {}, {}}};
    ASSERT_EQ(sim::WritePdfDocumentFile(file, spec), kNoErr);
    AIDocumentHandle document = nullptr;
    ASSERT_EQ(Open(file.string(), &document), kNoErr);

    // The offset is horizontal then vertical, with up positive: everything on the layer goes 4 to
    // the left and 8 up.
    host.MoveLayerArt(document, "Layer 1", {-4, 8});
    ASSERT_EQ(host.SaveDocument(document), kNoErr);

    sim::DocumentSpec saved;
    ASSERT_EQ(sim::ReadPdfDocumentFile(file, saved), kNoErr);
    std::vector<sim::ArtSpec> art = saved.layers.at(0).art;
    // Descending by swatch name puts "Cut" before "Crease", as "u" sorts after "r", so the checks
    // below do not depend on the order in which the file lists its paths.
    std::sort(art.begin(), art.end(),
              [](const sim::ArtSpec& a, const sim::ArtSpec& b) { return a.strokeSwatch > b.strokeSwatch; });
    ASSERT_EQ(art.size(), 2U);
    // Left 10 - 4 = 6, top 300 + 8 = 308, right 500 - 4 = 496, bottom 20 + 8 = 28.
    EXPECT_EQ(Corners(art[0].bounds), (std::vector<AIReal>{6, 308, 496, 28})) << "the cut line";
    ASSERT_EQ(art[0].outline.size(), 3U);
    EXPECT_EQ(art[0].outline[1].to.h, 496);
    // Control points must move with the end points, or the curve would change shape: the first
    // goes from 20 to 28 vertically, the second from 500 to 496 horizontally.
    EXPECT_EQ(art[0].outline[1].control1.v, 28);
    EXPECT_EQ(art[0].outline[1].control2.h, 496);
    EXPECT_EQ(Corners(art[1].bounds), (std::vector<AIReal>{46, 208, 446, 108})) << "the crease";
}

TEST_F(DocumentFiles, AnOpenThatAsksForNoHandleOpensTheDocumentAllTheSame)
{
    const std::filesystem::path registered = folder / "Carton - Lid - Inside.pdf";
    host.AddDocumentFile(registered, kestro::KestroPdf());
    // A null handle pointer means the caller does not want the document back. The test then has to
    // find it through the host's list.
    ASSERT_EQ(Open(registered.string(), nullptr), kNoErr);
    // ASSERT rather than EXPECT, because the next line takes element 0 and must not run on an
    // empty list.
    ASSERT_EQ(host.OpenDocuments().size(), 1U);
    EXPECT_EQ(host.CurrentDocument(), host.OpenDocuments()[0]);
    EXPECT_EQ(CurrentFile(), registered.string());
    EXPECT_EQ(Notified(), (std::vector<std::string>{kAIDocumentOpenedNotifier, kAIDocumentChangedNotifier}));
}

TEST_F(DocumentFiles, AFileThatCannotBeReadOpensNothing)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the host tries to read it.
    std::ofstream(folder / "notes.pdf") << "not a PDF";
    // Two different failures with two different errors: a path with no file, and a file whose
    // content is not a PDF.
    for (const auto& [file, error] : std::vector<std::pair<std::filesystem::path, AIErr>>{
             {folder / "missing.pdf", kFileNotFoundErr}, {folder / "notes.pdf", kBadFileFormatErr}}) {
        // Starts as a non-null dummy that is never dereferenced, so finding null afterwards proves
        // that the failed open cleared it.
        AIDocumentHandle document = reinterpret_cast<AIDocumentHandle>(1);
        EXPECT_EQ(Open(file.string(), &document), error) << file;
        EXPECT_EQ(document, nullptr) << file;
    }
    EXPECT_TRUE(host.OpenDocuments().empty());
    EXPECT_TRUE(Notified().empty());
}

TEST(DocumentModel, LayersGoWhereThePaintOrderSaysAndTitlesAreFound)
{
    sim::Host host;
    auto* layers = hosttest::Acquire<AILayerSuite>(host, kAILayerSuite, kAILayerSuiteVersion);
    auto* strings =
        hosttest::Acquire<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    sim::DocumentSpec spec;
    // Layers are listed from the front of the paint order to the back, so "Top" lies above
    // "Bottom".
    spec.layers = {{"Top", {}, {}}, {"Bottom", {}, {}}};
    host.OpenDocument(spec);
    // Looks up a layer by title. The handle starts as a non-null dummy, so a null result means the
    // suite wrote null and did not merely leave the variable alone.
    const auto titled = [&](const std::string& title) {
        hosttest::HostString text(strings, title);
        AILayerHandle layer = reinterpret_cast<AILayerHandle>(1);
        EXPECT_EQ(layers->GetLayerByTitle(&layer, text.get()), kNoErr) << title;
        return layer;
    };
    const AILayerHandle top = titled("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(titled("top"), nullptr) << "titles match exactly; none found is no error";
    // A new layer is first placed and then titled, so every placement below can be recognised by
    // name in the final outline.
    const auto insert = [&](AILayerHandle reference, ai_int16 order, const std::string& title) {
        AILayerHandle made = nullptr;
        EXPECT_EQ(layers->InsertLayer(reference, order, &made), kNoErr) << title;
        hosttest::HostString text(strings, title);
        EXPECT_EQ(layers->SetLayerTitle(made, text.get()), kNoErr);
        return made;
    };
    // Starting from Top, Bottom, the first two calls add the outer ends and need no reference
    // layer. The next two go into Top, the later one above the earlier, and the last slips between
    // Top and Bottom.
    insert(nullptr, kPlaceAboveAll, "Above all");
    insert(nullptr, kPlaceBelowAll, "Below all");
    insert(top, kPlaceInsideOnBottom, "Inside bottom");
    insert(top, kPlaceInsideOnTop, "Inside top");
    insert(top, kPlaceBelow, "Below top");
    EXPECT_NE(titled("Inside bottom"), nullptr) << "sub-layers are searched too";
    AILayerHandle refused = nullptr;
    // Placing inside needs a layer to go into, so a null reference is refused here although it is
    // accepted for above all and below all.
    EXPECT_EQ(layers->InsertLayer(nullptr, kPlaceInsideOnTop, &refused), kBadParameterErr);
    ai_int32 count = 0;
    EXPECT_EQ(layers->CountLayers(&count), kNoErr);
    // Seven layers exist by now; the two inside Top are not counted.
    EXPECT_EQ(count, 5) << "top-level layers only";
    // The outline runs front to back, with a layer's sub-layers in square brackets after its
    // title.
    EXPECT_EQ(kestro::LayerOutline(host.Document(host.CurrentDocument()).layers),
              "Above all, Top [Inside top, Inside bottom], Below top, Bottom, Below all");
}

TEST(DocumentModel, MovingALayersArtMovesAllItHoldsButNotItsSubLayersArt)
{
    sim::Host host;
    sim::DocumentSpec spec;
    spec.swatches = {kestro::Cmyk("Cut", 0, 1, 0, 0)};
    sim::ArtSpec group = kestro::Art("group", kGroupArt, "");
    group.children = {kestro::Art("inner", kPathArt, "", "Cut", {10, 60, 50, 20})};
    // "Dieline" holds a path and a group directly and also a sub-layer "Cut" with a path of its
    // own, so one move can show all three cases. "Graphics" is there to stay still.
    spec.layers = {{"Dieline",
                    {kestro::Art("outer", kPathArt, "", "Cut", {0, 100, 200, 0}), group},
                    {{"Cut", {kestro::Art("cut line", kPathArt, "", "Cut", {5, 95, 195, 5})}, {}}}},
                   {"Graphics", {kestro::Art("picture", kPlacedArt, "", "", {0, 100, 200, 0})}, {}}};
    const AIDocumentHandle document = host.OpenDocument(spec);

    host.MoveLayerArt(document, "Dieline", {12, -6});
    // A different offset from the first move, so that art which wrongly took both moves, or the
    // wrong one, ends up at other numbers.
    host.MoveLayerArt(document, "Cut", {1, 2});

    const sim::DocumentState moved = host.Document(document);
    const sim::LayerState& dieline = moved.layers.at(0);
    // From {0, 100, 200, 0} by 12 right and 6 down: 0 + 12, 100 - 6, 200 + 12, 0 - 6.
    EXPECT_EQ(Corners(dieline.art.at(0).bounds), (std::vector<AIReal>{12, 94, 212, -6}));
    EXPECT_EQ(Corners(dieline.art.at(1).children.at(0).bounds), (std::vector<AIReal>{22, 54, 62, 14}))
        << "what a group holds moves with it";
    // {5, 95, 195, 5} moved by (1, 2) alone. Had the parent's move reached it as well, left would
    // be 18 and top 91.
    EXPECT_EQ(Corners(dieline.sublayers.at(0).art.at(0).bounds), (std::vector<AIReal>{6, 97, 196, 7}))
        << "a sub-layer's art moves only with its own layer";
    EXPECT_EQ(Corners(moved.layers.at(1).art.at(0).bounds), (std::vector<AIReal>{0, 100, 200, 0}));

    // An unknown title or a null document is an error in the test itself, so the host throws
    // rather than returning a code that could go unnoticed.
    EXPECT_THROW(host.MoveLayerArt(document, "cut", {1, 1}), std::invalid_argument) << "titles match exactly";
    EXPECT_THROW(host.MoveLayerArt(nullptr, "Cut", {1, 1}), std::invalid_argument);
    EXPECT_EQ(host.Outstanding(), "") << "the test's edits use no dead handle";
}

// A layer holding a, b, c and a group g of x and y, with the suites that place and walk its art.
class ArtOrder : public testing::Test {
protected:
    // Opens the one-layer document, fills a set with that layer's art and remembers each handle by
    // name, so the tests can speak of "a" or "x".
    void SetUp() override
    {
        sim::DocumentSpec spec;
        sim::ArtSpec group = kestro::Art("g", kGroupArt, "");
        group.children = {kestro::Art("x", kPathArt, ""), kestro::Art("y", kPathArt, "")};
        spec.layers = {{"L",
                        {kestro::Art("a", kPathArt, ""), kestro::Art("b", kPathArt, ""),
                         kestro::Art("c", kPathArt, ""), group},
                        {}}};
        host.OpenDocument(spec);
        AILayerHandle layer = nullptr;
        ASSERT_EQ(layers->GetCurrentLayer(&layer), kNoErr);
        ASSERT_EQ(sets->NewArtSet(&set), kNoErr);
        ASSERT_EQ(sets->LayerArtSet(layer, set), kNoErr);
        // Front to back, with the group followed by its children. This must match the description
        // above, since handles get their names purely by position.
        for (const char* name : {"a", "b", "c", "g", "x", "y"}) {
            AIArtHandle made = nullptr;
            // The number of names stored so far doubles as the index: 0 for "a" up to 5 for "y".
            // It works because the map starts empty, the names are distinct, and each is stored
            // after its lookup.
            ASSERT_EQ(sets->IndexArtSet(set, named_.size(), &made), kNoErr)
                << "each group before what it holds";
            named_[name] = made;
        }
        // The layer's own group, the container that holds a, b, c and g, and not the piece "a".
        // The refusal checks need it.
        ASSERT_EQ(art->GetFirstArtOfLayer(layer, &layerGroup), kNoErr);
    }

    void TearDown() override
    {
        EXPECT_EQ(sets->DisposeArtSet(&set), kNoErr);
        EXPECT_EQ(host.Live(sim::HostObject::ArtSet), 0);
    }

    // Gives the handle recorded in SetUp, even if the art has since been disposed or has left the
    // set. An unknown name throws.
    AIArtHandle Art(const char* name) { return named_.at(name); }
    AIArtHandle Copy(const char* name, ai_int16 paintOrder, AIArtHandle reference)
    {
        AIArtHandle copy = nullptr;
        EXPECT_EQ(art->DuplicateArt(Art(name), paintOrder, reference, &copy), kNoErr) << name;
        return copy;
    }
    // Lists the layer front to back, with a group's children as "g/x". It goes one level deep,
    // which is as far as these tests nest. Copies keep the name of their original, so a name can
    // appear twice.
    std::vector<std::string> Walk()
    {
        std::vector<std::string> names;
        // The state is held in a local for the whole walk, because the loops below refer into it.
        const sim::DocumentState state = host.Document(host.CurrentDocument());
        for (const sim::ArtState& top : state.layers[0].art) {
            names.push_back(top.name);
            for (const sim::ArtState& child : top.children) {
                names.push_back(top.name + "/" + child.name);
            }
        }
        return names;
    }

    sim::Host host;
    AIArtSuite* art = hosttest::Acquire<AIArtSuite>(host, kAIArtSuite, kAIArtSuiteVersion);
    AIArtSetSuite* sets = hosttest::Acquire<AIArtSetSuite>(host, kAIArtSetSuite, kAIArtSetSuiteVersion);
    AILayerSuite* layers = hosttest::Acquire<AILayerSuite>(host, kAILayerSuite, kAILayerSuiteVersion);
    AIArtSet set = nullptr;
    AIArtHandle layerGroup = nullptr;
    std::map<std::string, AIArtHandle> named_;
};

TEST_F(ArtOrder, CopiesGoWhereThePaintOrderSaysAndDisposalKeepsTheRestInOrder)
{
    // Inside g, which starts as x, y, the copies build up as a x y, then a x y b, then a c x y b,
    // then a c x y c b. The last copy goes to the top level, in front of a.
    Copy("a", kPlaceInsideOnTop, Art("g"));
    Copy("b", kPlaceInsideOnBottom, Art("g"));
    Copy("c", kPlaceAbove, Art("x"));
    Copy("c", kPlaceBelow, Art("y"));
    Copy("x", kPlaceAbove, Art("a"));
    EXPECT_EQ(Walk(),
              (std::vector<std::string>{"x", "a", "b", "c", "g", "g/a", "g/c", "g/x", "g/y", "g/c", "g/b"}));

    // Only the originals go. The copy of b inside the group stays, as a copy is art of its own.
    EXPECT_EQ(art->DisposeArt(Art("b")), kNoErr);
    EXPECT_EQ(art->DisposeArt(Art("y")), kNoErr);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"x", "a", "c", "g", "g/a", "g/c", "g/x", "g/c", "g/b"}));

    AIArtHandle refused = nullptr;
    EXPECT_EQ(art->DuplicateArt(Art("a"), kPlaceAbove, layerGroup, &refused), kBadParameterErr)
        << "a layer's own group has no neighbours";
    EXPECT_EQ(art->DuplicateArt(Art("a"), kPlaceInsideOnTop, Art("c"), &refused), kBadParameterErr)
        << "only a group holds art";
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(art->DisposeArt(layerGroup), kBadParameterErr) << "a layer's group goes with its layer";
    // The set and the three suites are the fixture's own. A refused call that had touched a
    // disposed handle would add a "dead" line here.
    EXPECT_EQ(host.Outstanding(), "ArtSet: 1\nSuite: 3\n") << "the refusals used no dead handle";
}

TEST_F(ArtOrder, ASetIsWalkedCountedAndIndexedInItsOrderWhileArtLeavesIt)
{
    // Asks for the art after the given one, with null asking for the first. The result starts
    // non-null, so reaching the end must be reported by writing null, and it counts as success.
    const auto next = [&](AIArtHandle previous) {
        AIArtHandle found = reinterpret_cast<AIArtHandle>(&host);
        EXPECT_EQ(sets->NextInArtSet(set, previous, &found), kNoErr);
        return found;
    };
    EXPECT_EQ(next(nullptr), Art("a"));
    EXPECT_EQ(sets->RemoveArtFromArtSet(set, Art("a")), kNoErr);
    EXPECT_EQ(next(nullptr), Art("b")) << "the first now";
    EXPECT_EQ(next(Art("b")), Art("c"));
    // The set goes from b c g x y to b g x, so the steps below must skip c and stop at x.
    EXPECT_EQ(sets->RemoveArtFromArtSet(set, Art("c")), kNoErr);
    EXPECT_EQ(sets->RemoveArtFromArtSet(set, Art("y")), kNoErr);
    EXPECT_EQ(sets->RemoveArtFromArtSet(set, Art("y")), kNoErr) << "art the set no longer holds";
    EXPECT_EQ(next(Art("b")), Art("g"));
    EXPECT_EQ(next(Art("c")), nullptr) << "after art the set no longer holds";
    EXPECT_EQ(next(Art("x")), nullptr) << "past the end";

    std::size_t count = 0;
    EXPECT_EQ(sets->CountArtSet(set, &count), kNoErr);
    EXPECT_EQ(count, 3U);
    std::vector<AIArtHandle> indexed(3);
    for (std::size_t i = 0; i < indexed.size(); ++i) {
        EXPECT_EQ(sets->IndexArtSet(set, i, &indexed[i]), kNoErr);
    }
    EXPECT_EQ(indexed, (std::vector<AIArtHandle>{Art("b"), Art("g"), Art("x")}));
    AIArtHandle past = nullptr;
    // Valid indexes are 0 to 2 now; the index equal to the count is already refused.
    EXPECT_EQ(sets->IndexArtSet(set, 3, &past), kBadParameterErr);
    EXPECT_EQ(next(Art("g")), Art("x")) << "the walk goes on after indexing";
    // Taking the group out of the set leaves its child x in it, since membership is held for each
    // piece of art separately.
    EXPECT_EQ(sets->RemoveArtFromArtSet(set, Art("g")), kNoErr);
    EXPECT_EQ(next(Art("b")), Art("x"));
}

TEST(DocumentModel, ClosingADocumentKeepsTheOthersInTheOrderTheyOpened)
{
    sim::Host host;
    const AIDocumentHandle first = host.OpenDocument({});
    const AIDocumentHandle second = host.OpenDocument({});
    const AIDocumentHandle third = host.OpenDocument({});
    // Makes the middle document current, so closing it tests both the closing of a gap in the list
    // and the choice of the next current one.
    EXPECT_EQ(host.ActivateDocument(second), kNoErr);
    EXPECT_EQ(host.CloseDocument(second), kNoErr);
    EXPECT_EQ(host.OpenDocuments(), (std::vector<AIDocumentHandle>{first, third}));
    EXPECT_EQ(host.CurrentDocument(), third) << "the last opened of the rest";
    const AIDocumentHandle fourth = host.OpenDocument({});
    EXPECT_NE(fourth, second) << "a closed document's handle stays dead";
    EXPECT_EQ(host.OpenDocuments(), (std::vector<AIDocumentHandle>{first, third, fourth}));
    // The newest document is closed while it is current, so the choice falls back to the third
    // again.
    EXPECT_EQ(host.CloseDocument(fourth), kNoErr);
    EXPECT_EQ(host.CurrentDocument(), third);
}

TEST(DocumentModel, TheSwatchListStartsWithTheHostsTwoSwatches)
{
    sim::Host host;
    auto* swatches =
        hosttest::Acquire<AISwatchListSuite>(host, kAISwatchListSuite, kAISwatchListSuiteVersion);
    auto* strings =
        hosttest::Acquire<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    auto* colours =
        hosttest::Acquire<AICustomColorSuite>(host, kAICustomColorSuite, kAICustomColorSuiteVersion);
    host.OpenDocument(kestro::KestroPdf());
    // A null list stands for the current document's swatches. The four are the host's two followed
    // by the document's two.
    ASSERT_EQ(swatches->CountSwatches(nullptr), 4);
    std::vector<std::string> names;
    for (ai_int32 i = 0; i < 4; ++i) {
        AIUnicodeStringHandle name = nullptr;
        ASSERT_EQ(swatches->GetSwatchName(swatches->GetNthSwatch(nullptr, i), &name), kNoErr);
        // The HostString takes over the name's handle and releases it, which the live count at the
        // end of the test relies on.
        names.push_back(hosttest::HostString(strings, name).Utf8());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"[None]", "[Registration]", "Cut", "Crease"}));
    // Indexes start at 0, so 4 is one past the end and gives null.
    EXPECT_EQ(swatches->GetNthSwatch(nullptr, 4), nullptr);
    AIColor colour{};
    ASSERT_EQ(swatches->GetAIColor(swatches->GetNthSwatch(nullptr, 3), &colour), kNoErr);
    ASSERT_EQ(colour.kind, kCustomColor);
    AICustomColor spot{};
    // A swatch's colour only refers to its spot colour; the definition with its components has to
    // be fetched through the custom colour suite.
    ASSERT_EQ(colours->GetCustomColor(colour.c.c.color, &spot), kNoErr);
    EXPECT_EQ(spot.kind, kCustomThreeColor);
    EXPECT_EQ(spot.c.rgb.green, 0.5);
    EXPECT_EQ(host.Live(sim::HostObject::UnicodeString), 0);
}

} // namespace
