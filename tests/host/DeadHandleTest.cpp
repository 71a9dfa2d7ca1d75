// Handles the host no longer holds an object for: every use of one, of every kind the host hands
// out, is booked and reported among what is outstanding, with the first call that made it, so a
// scenario that uses a dead handle fails its final check. A handle of another kind, or of another
// host, is booked as foreign.
#include <gtest/gtest.h>

#include <functional>

#include "HostTestSupport.h"
#include "integration/KestroDocuments.h"

namespace {

// The suites one case uses, fetched from its own host.
struct Suites {
    // Fetches every suite by name and version, whether or not the case calls it. Members are
    // initialised in the order they are declared below, so a new suite belongs at the same place
    // in both lists.
    explicit Suites(sim::Host& host)
        : strings(hosttest::Acquire<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite,
                                                          kAIUnicodeStringSuiteVersion)),
          paths(hosttest::Acquire<AIFilePathSuite>(host, kAIFilePathSuite, kAIFilePathSuiteVersion)),
          folders(hosttest::Acquire<AIFoldersSuite>(host, kAIFoldersSuite, kAIFoldersSuiteVersion)),
          sets(hosttest::Acquire<AIArtSetSuite>(host, kAIArtSetSuite, kAIArtSetSuiteVersion)),
          art(hosttest::Acquire<AIArtSuite>(host, kAIArtSuite, kAIArtSuiteVersion)),
          layers(hosttest::Acquire<AILayerSuite>(host, kAILayerSuite, kAILayerSuiteVersion)),
          documents(hosttest::Acquire<AIDocumentSuite>(host, kAIDocumentSuite, kAIDocumentSuiteVersion)),
          swatches(hosttest::Acquire<AISwatchListSuite>(host, kAISwatchListSuite, kAISwatchListSuiteVersion)),
          colours(
              hosttest::Acquire<AICustomColorSuite>(host, kAICustomColorSuite, kAICustomColorSuiteVersion)),
          artboards(hosttest::Acquire<AIArtboardSuite>(host, kAIArtboardSuite, kAIArtboardSuiteVersion)),
          formats(hosttest::Acquire<AIStringFormatUtilsSuite>(host, kAIStringFormatUtilsSuite,
                                                              kAIStringFormatUtilsSuiteVersion)),
          blocks(hosttest::Acquire<SPBlocksSuite>(host, kSPBlocksSuite, kSPBlocksSuiteVersion)),
          contexts(hosttest::Acquire<AIContextSuite>(host, kAIContextSuite, kAIContextSuiteVersion)),
          access(hosttest::Acquire<SPAccessSuite>(host, kSPAccessSuite, kSPAccessSuiteVersion)),
          menus(hosttest::Acquire<AIMenuSuite>(host, kAIMenuSuite, kAIMenuSuiteVersion))
    {
    }

    // Makes the one-character string "x", which the caller must destroy. It uses EXPECT_EQ because
    // ASSERT_EQ cannot be used in a function that returns a value; a failed call is reported and
    // the handle is returned as it stands.
    AIUnicodeStringHandle NewString() const
    {
        AIUnicodeStringHandle made = nullptr;
        EXPECT_EQ(strings->Initialize(&made, "x", 1, kAIUTF8CharacterEncoding), kNoErr);
        return made;
    }

    // Plain pointers: Suites has no destructor and gives none of them back.
    AIUnicodeStringSuite* strings;
    AIFilePathSuite* paths;
    AIFoldersSuite* folders;
    AIArtSetSuite* sets;
    AIArtSuite* art;
    AILayerSuite* layers;
    AIDocumentSuite* documents;
    AISwatchListSuite* swatches;
    AICustomColorSuite* colours;
    AIArtboardSuite* artboards;
    AIStringFormatUtilsSuite* formats;
    SPBlocksSuite* blocks;
    AIContextSuite* contexts;
    SPAccessSuite* access;
    AIMenuSuite* menus;
};

// The first art object of the current document's current layer.
AIArtHandle FirstArt(const Suites& s)
{
    // Needs an open document whose current layer has at least one art object. Art is reached
    // through an art set: the set is filled from the layer and its entry 0 is read.
    AILayerHandle layer = nullptr;
    AIArtSet set = nullptr;
    AIArtHandle art = nullptr;
    EXPECT_EQ(s.layers->GetCurrentLayer(&layer), kNoErr);
    EXPECT_EQ(s.sets->NewArtSet(&set), kNoErr);
    EXPECT_EQ(s.sets->LayerArtSet(layer, set), kNoErr);
    EXPECT_EQ(s.sets->IndexArtSet(set, 0, &art), kNoErr);
    // Only the set is given back. The art belongs to the document, so the returned handle stays
    // usable until the art is disposed of or the document closes.
    EXPECT_EQ(s.sets->DisposeArtSet(&set), kNoErr);
    return art;
}

// Opens a document, lets `keep` take a handle of it, closes it and opens another.
template <typename Handle> Handle FromClosedDocument(sim::Host& host, const std::function<Handle()>& keep)
{
    // keep must run between opening and closing, because it reads from the current document.
    // Callers name Handle explicitly, since it cannot be deduced from a lambda passed as
    // std::function.
    const AIDocumentHandle document = host.OpenDocument(kestro::KestroPdf());
    const Handle kept = keep();
    EXPECT_EQ(host.CloseDocument(document), kNoErr);
    // With another document open, a later call fails because of the old handle and not because
    // there is no document. Both have the same content, so the old handle must not pass for its
    // counterpart in the new one.
    host.OpenDocument(kestro::KestroPdf());
    return kept;
}

// One way of using a handle wrongly. act creates the handle, ends its life or picks an unsuitable
// one, makes the bad call and checks what that call returns; the test body then checks what the
// host booked.
struct DeadUse {
    // Also becomes the test's name, so it has to be unique and made of letters and digits.
    const char* story;
    std::function<void(sim::Host&, const Suites&)> act;
    // Holds the state (dead or foreign), the kind of handle, the number of bad uses, and the suite
    // and number of the first call. That number tells calls of one suite apart: Length gives 16
    // and Destroy gives 3 for strings.
    const char* booked; // what Outstanding reports
};

// GoogleTest finds this by argument-dependent lookup and prints the story in place of the raw
// bytes of the struct.
void PrintTo(const DeadUse& use, std::ostream* out)
{
    *out << use.story;
}

class DeadHandles : public testing::TestWithParam<DeadUse> {};

// Every case gets a fresh host, so the counts start from zero and no earlier case can supply the
// expected entry.
TEST_P(DeadHandles, AreBookedWithTheFirstCallThatUsedThem)
{
    sim::Host host;
    const Suites suites(host);
    // An ASSERT that fails inside act leaves only the lambda, so the check below still runs and
    // prints what was booked.
    GetParam().act(host, suites);
    // Looks for the entry within the report, so anything else outstanding does not disturb the
    // case.
    EXPECT_NE(host.Outstanding().find(GetParam().booked), std::string::npos) << host.Outstanding();
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, DeadHandles,
    testing::Values(
        DeadUse{"stringAfterDestroy",
                [](sim::Host&, const Suites& s) {
                    const AIUnicodeStringHandle text = s.NewString();
                    ASSERT_EQ(s.strings->Destroy(text), kNoErr);
                    // Length has no error code to return. A dead string gives 0, just like an
                    // empty one, so the booking is the only sign of misuse.
                    EXPECT_EQ(s.strings->Length(text), 0);
                },
                "dead UnicodeString: 1 (first: AI Unicode String Suite 16)"},
        DeadUse{"stringDestroyedTwice",
                [](sim::Host&, const Suites& s) {
                    const AIUnicodeStringHandle text = s.NewString();
                    ASSERT_EQ(s.strings->Destroy(text), kNoErr);
                    // Destroy takes the handle by value, so text still holds the old one. The
                    // valid call is not booked; the two after it give the count of 2, and the
                    // first of them is the call named.
                    EXPECT_EQ(s.strings->Destroy(text), kBadParameterErr);
                    EXPECT_EQ(s.strings->Destroy(text), kBadParameterErr);
                },
                "dead UnicodeString: 2 (first: AI Unicode String Suite 3)"},
        DeadUse{"filePathAfterDispose",
                [](sim::Host&, const Suites& s) {
                    AIFilePathHandle path = nullptr;
                    // The path found is a new one that the caller has to dispose of.
                    ASSERT_EQ(s.folders->FindFolder(kAIApplicationFolderType, false, &path), kNoErr);
                    ASSERT_EQ(s.paths->DisposeFilePath(path), kNoErr);
                    AIBoolean exists = false;
                    // The result is an error about the handle, not an answer that the file is
                    // missing.
                    EXPECT_EQ(s.paths->Exists(path, &exists), kBadParameterErr);
                },
                "dead FilePath: 1 (first: AI File Path Suite 13)"},
        DeadUse{"artSetAfterDispose",
                [](sim::Host&, const Suites& s) {
                    AIArtSet set = nullptr;
                    ASSERT_EQ(s.sets->NewArtSet(&set), kNoErr);
                    // DisposeArtSet receives the address of the variable and may change it, so the
                    // old handle is copied first.
                    const AIArtSet kept = set;
                    ASSERT_EQ(s.sets->DisposeArtSet(&set), kNoErr);
                    std::size_t count = 0;
                    EXPECT_EQ(s.sets->CountArtSet(kept, &count), kBadParameterErr);
                },
                "dead ArtSet: 1 (first: AI Art Set Suite 2)"},
        DeadUse{"artboardPropertiesAfterDispose",
                [](sim::Host&, const Suites& s) {
                    AIArtboardPropertiesHandle properties = nullptr;
                    // Init creates the properties on its own; no document is open in this case.
                    ASSERT_EQ(s.artboards->Init(&properties), kNoErr);
                    ASSERT_EQ(s.artboards->Dispose(properties), kNoErr);
                    AIRealRect bounds{};
                    EXPECT_EQ(s.artboards->GetPosition(properties, &bounds), kBadParameterErr);
                },
                "dead ArtboardProperties: 1 (first: AI Artboard Suite 3)"},
        DeadUse{"artboardListAfterRelease",
                [](sim::Host& host, const Suites& s) {
                    // The list is taken from a document, so one is opened first; it stays open,
                    // and the list dies by its release alone.
                    host.OpenDocument({});
                    AIArtboardListHandle list = nullptr;
                    ASSERT_EQ(s.artboards->GetArtboardList(&list), kNoErr);
                    ASSERT_EQ(s.artboards->ReleaseArtboardList(list), kNoErr);
                    ai_int32 index = 0;
                    EXPECT_EQ(s.artboards->GetActive(list, &index), kBadParameterErr);
                },
                "dead ArtboardList: 1 (first: AI Artboard Suite 16)"},
        DeadUse{"blockFreedTwice",
                [](sim::Host&, const Suites& s) {
                    AILocaleNameBuffer name{};
                    // The host allocates the block and the caller frees it through the blocks
                    // suite.
                    ASSERT_EQ(s.formats->GetLocaleName(kAIUILocale, &name), kNoErr);
                    ASSERT_EQ(s.blocks->FreeBlock(name.block), kNoErr);
                    // FreeBlock gets a copy of the pointer, so name.block still names the freed
                    // block.
                    EXPECT_EQ(s.blocks->FreeBlock(name.block), kBadParameterErr);
                },
                "dead Block: 1 (first: SP Blocks Suite 1)"},
        DeadUse{"appContextPoppedTwice",
                [](sim::Host& host, const Suites& s) {
                    AIAppContextHandle context = nullptr;
                    // Each push yields a handle that can be popped once; the second pop is booked
                    // under the same suite.
                    ASSERT_EQ(s.contexts->PushAppContext(host.PluginRef(), &context), kNoErr);
                    ASSERT_EQ(s.contexts->PopAppContext(context), kNoErr);
                    EXPECT_EQ(s.contexts->PopAppContext(context), kBadParameterErr);
                },
                "dead AppContext: 1 (first: AI Context Suite 2)"},
        DeadUse{"accessReferenceReleasedTwice",
                [](sim::Host& host, const Suites& s) {
                    SPAccessRef access = nullptr;
                    // Acquiring and releasing must pair up. The second release has no reference
                    // left to give back and is refused.
                    ASSERT_EQ(s.access->AcquirePlugin(host.PluginRef(), &access), kNoErr);
                    ASSERT_EQ(s.access->ReleasePlugin(access), kNoErr);
                    EXPECT_EQ(s.access->ReleasePlugin(access), kBadParameterErr);
                },
                "dead AccessRef: 1 (first: SP Access Suite 1)"},
        DeadUse{"artAfterDispose",
                [](sim::Host& host, const Suites& s) {
                    // The document stays open here, so disposing of the art is what kills the
                    // handle. The next case does the reverse: the art is never disposed of and
                    // dies with its document.
                    host.OpenDocument(kestro::KestroPdf());
                    const AIArtHandle art = FirstArt(s);
                    ASSERT_EQ(s.art->DisposeArt(art), kNoErr);
                    ai_int16 type = 0;
                    EXPECT_EQ(s.art->GetArtType(art, &type), kBadParameterErr);
                },
                "dead Art: 1 (first: AI Art Suite 6)"},
        DeadUse{"artOfAClosedDocument",
                [](sim::Host& host, const Suites& s) {
                    // FirstArt runs inside the helper, while the document that is about to close
                    // is still the current one.
                    const AIArtHandle art =
                        FromClosedDocument<AIArtHandle>(host, [&] { return FirstArt(s); });
                    AIRealRect bounds{};
                    EXPECT_EQ(s.art->GetArtBounds(art, &bounds), kBadParameterErr);
                },
                "dead Art: 1 (first: AI Art Suite 13)"},
        DeadUse{"layerOfAClosedDocument",
                [](sim::Host& host, const Suites& s) {
                    const AILayerHandle layer = FromClosedDocument<AILayerHandle>(host, [&] {
                        AILayerHandle current = nullptr;
                        EXPECT_EQ(s.layers->GetCurrentLayer(&current), kNoErr);
                        return current;
                    });
                    // A call that would change the layer is refused like one that reads, although
                    // the new document has a current layer too.
                    EXPECT_EQ(s.layers->SetLayerEditable(layer, false), kBadParameterErr);
                },
                "dead Layer: 1 (first: AI Layer Suite 17)"},
        DeadUse{"closedDocument",
                [](sim::Host& host, const Suites& s) {
                    // Here the handle kept is that of the closed document itself.
                    const AIDocumentHandle document = FromClosedDocument<AIDocumentHandle>(host, [&] {
                        AIDocumentHandle current = nullptr;
                        EXPECT_EQ(s.documents->GetDocument(&current), kNoErr);
                        return current;
                    });
                    AISwatchListRef list = nullptr;
                    // Null would select the current document, as the next case does; a dead handle
                    // must not fall back to it.
                    EXPECT_EQ(s.swatches->GetSwatchList(document, &list), kBadParameterErr);
                },
                "dead Document: 1 (first: AI Swatch List Suite 11)"},
        DeadUse{"swatchListOfAClosedDocument",
                [](sim::Host& host, const Suites& s) {
                    const AISwatchListRef list = FromClosedDocument<AISwatchListRef>(host, [&] {
                        AISwatchListRef current = nullptr;
                        // Null asks for the current document's list, which closing that document
                        // ends.
                        EXPECT_EQ(s.swatches->GetSwatchList(nullptr, &current), kNoErr);
                        return current;
                    });
                    // Like the string's Length, this returns a bare number. A live list from this
                    // document would not give 0, since the cases below read its swatch at index 2.
                    EXPECT_EQ(s.swatches->CountSwatches(list), 0);
                },
                "dead SwatchList: 1 (first: AI Swatch List Suite 0)"},
        DeadUse{"swatchOfAClosedDocument",
                [](sim::Host& host, const Suites& s) {
                    // Null selects the current document's list, and index 2 is its third swatch,
                    // counting from 0. The swatch dies with the document although nobody deleted
                    // it.
                    const AISwatchRef swatch = FromClosedDocument<AISwatchRef>(
                        host, [&] { return s.swatches->GetNthSwatch(nullptr, 2); });
                    AIUnicodeStringHandle name = nullptr;
                    EXPECT_EQ(s.swatches->GetSwatchName(swatch, &name), kBadParameterErr);
                },
                "dead Swatch: 1 (first: AI Swatch List Suite 9)"},
        DeadUse{"customColourOfAClosedDocument",
                [](sim::Host& host, const Suites& s) {
                    // The handle is copied out of the swatch's paint. This reads the custom-colour
                    // member of a union, so the document's swatch at index 2 must hold a custom
                    // colour.
                    const AICustomColorHandle colour = FromClosedDocument<AICustomColorHandle>(host, [&] {
                        AIColor paint{};
                        EXPECT_EQ(s.swatches->GetAIColor(s.swatches->GetNthSwatch(nullptr, 2), &paint),
                                  kNoErr);
                        return paint.c.c.color;
                    });
                    AICustomColor spot{};
                    EXPECT_EQ(s.colours->GetCustomColor(colour, &spot), kBadParameterErr);
                },
                "dead CustomColour: 1 (first: AI Custom Color Suite 2)"},
        DeadUse{"stringGivenAsAFilePath",
                [](sim::Host&, const Suites& s) {
                    // The string is alive and belongs to this host; only its kind is wrong. That
                    // is why the booking says foreign and not dead.
                    hosttest::HostString text(s.strings, "x");
                    AIBoolean exists = false;
                    // Handle kinds are distinct types, so only a cast lets the wrong one through
                    // to the host. It is booked under the kind the call expected, FilePath, not
                    // the kind it was.
                    EXPECT_EQ(s.paths->Exists(reinterpret_cast<AIFilePathHandle>(text.get()), &exists),
                              kBadParameterErr);
                },
                "foreign FilePath: 1 (first: AI File Path Suite 13)"},
        DeadUse{"stringGivenAsAMenuItem",
                [](sim::Host&, const Suites& s) {
                    // The same mistake in another suite: the kind is checked for menu items too,
                    // and the booking names MenuItem.
                    hosttest::HostString text(s.strings, "x");
                    EXPECT_EQ(s.menus->CheckItem(reinterpret_cast<AIMenuItemHandle>(text.get()), true),
                              kBadParameterErr);
                },
                "foreign MenuItem: 1 (first: AI Menu Suite 16)"},
        DeadUse{"stringOfAnotherHost",
                [](sim::Host&, const Suites& s) {
                    AIUnicodeStringHandle theirs = nullptr;
                    {
                        // The newest host is the one the suites serve while it lives.
                        sim::Host other;
                        // The string is never destroyed by a call; its host ends with the block.
                        // Being fetched from other, the suites used here create it there and not
                        // in the case's own host.
                        theirs = Suites(other).NewString();
                    }
                    // The first host serves the suites again and never handed out this handle. It
                    // therefore books it as foreign, even though the string is also gone, and
                    // Length gives 0.
                    EXPECT_EQ(s.strings->Length(theirs), 0);
                },
                "foreign UnicodeString: 1 (first: AI Unicode String Suite 16)"}),
    [](const testing::TestParamInfo<DeadUse>& param) { return param.param.story; });

} // namespace
