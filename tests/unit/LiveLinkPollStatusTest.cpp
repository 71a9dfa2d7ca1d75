// The status poll: what the CAD has active, as the panel's text, one-up flag and wait reason, and
// which open document shows it. Each case is polled as a new current record asks for it.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LiveLinkTestWorld.h"

namespace {

using namespace livelinktest;
using kestrocad::Model;
using kestrocad::Operation;

constexpr ai_int32 kOutside = DictionaryString::Outside;
constexpr ai_int32 kInside = DictionaryString::Inside;

// A reason no poll writes, set before each poll to see whether the poll touched it.
constexpr auto kUntouched = LiveLinkWaitReason::NoActiveDrawingInKestro;

// What one open document shows: a layer identifier and a side. The side defaults to outside, so
// {"{MAIN}"} in a case means the outside of that layer and only the inside has to be spelled out.
struct Shown {
    std::string layerGuid;
    ai_int32 face = kOutside;
};

// Connects once per test, so each poll starts from a link that is already waiting. Cases that
// share a test also share that link; only the model and the documents change between them.
class LiveLinkPollStatus : public LiveLinkTestWorld {
protected:
    void SetUp() override
    {
        LiveLinkTestWorld::SetUp();
        Connect();
    }

    // Polls as a newly current record does, after the text, flag and reason were set to what an
    // earlier poll might have left.
    LinkStatus Poll(const Shown& current, const std::vector<std::optional<Shown>>& others = {})
    {
        // The records are made before the link is touched, so the two SetCurrentDocument calls
        // below differ only in what they hand over.
        DesignInfo* record = Record(current.layerGuid, current.face);
        std::vector<DesignInfo*> otherRecords;
        for (const std::optional<Shown>& other : others) {
            // An empty optional becomes a null pointer in the list, which is how a case puts a
            // missing record among the other documents.
            otherRecords.push_back(other ? Record(other->layerGuid, other->face) : nullptr);
        }
        // Going through no document first makes the later call a change to a new current record,
        // even when two cases in a row show the same layer and side.
        link->SetCurrentDocument(nullptr, {});
        {
            // These fields are shared with the link's worker, so they are written under its mutex.
            // The inner block releases the lock before the next SetCurrentDocument, so the test
            // never holds it while the poll is asked for.
            std::lock_guard lock(link->mutex);
            link->waitReason = kUntouched;
            // No case expects this text. If it comes back, the poll left the text alone, whereas
            // the cases without a drawing or layer expect it to be emptied.
            link->activeLayerText = "(before)";
            // Set to true because the cases without a layer and the 3D cases expect false: they
            // pass only if the poll clears the flag.
            link->activeLayerIsOneUp = true;
        }
        link->SetCurrentDocument(record, std::move(otherRecords));
        return Read();
    }

    static void ActiveLayer(Model& model, const std::string& name)
    {
        // The drawing points at the same layer object that its list holds, so a later change made
        // through LayerNamed also changes the active layer.
        model.activeDrawing->activeLayer = LayerNamed(model, name);
    }
};

// In 2D, a document matches only if both layer and side agree, and a differing layer is reported
// ahead of a differing side. With the outside of {MAIN} active, a current {LID} gives the layer
// reason, and another document on the inside of {MAIN} does not count as a match. In 3D the
// references are taken in order, and the first one that any open document shows decides.
TEST_F(LiveLinkPollStatus, EachSituationGivesItsTextFlagReasonAndMatch)
{
    using Match = LiveLinkLayerMatch;
    using Reason = LiveLinkWaitReason;
    struct Case {
        const char* name;
        // Changes a fresh box drawing into the situation of the case; it runs before the poll and
        // under the model's access function.
        std::function<void(Model&)> arrange;
        Shown current;
        std::vector<std::optional<Shown>> others;
        Match match;
        Reason reason;
        std::string text;
        bool oneUp;
    };
    const auto nothing = [](Model&) {};
    // The side comes from the view's face number: both 1 and 3 are expected to read as Inside. It
    // ends the text of a 2D layer, as in "Box - Main - Inside", while a 3D layer gives only "Box -
    // 3D View" and is not one-up. Identifiers are compared exactly, so "{main}" and "{MAIN} " both
    // fail against "{MAIN}". A missing identifier counts as an empty one.
    const std::vector<Case> cases = {
        {"no active database",
         [](Model& m) { m.activeDatabase = nullptr; },
         {"{MAIN}"},
         {},
         Match::None,
         Reason::NoActiveDatabaseInKestro,
         "",
         false},
        {"no active drawing",
         [](Model& m) { m.activeDrawing = nullptr; },
         {"{MAIN}"},
         {},
         Match::None,
         Reason::NoActiveDrawingInKestro,
         "",
         false},
        {"a drawing without a name",
         [](Model& m) { m.activeDrawing->name = std::nullopt; },
         {"{MAIN}"},
         {},
         Match::None,
         Reason::NoActiveDrawingInKestro,
         "",
         false},
        {"no active layer",
         [](Model& m) { m.activeDrawing->activeLayer = nullptr; },
         {"{MAIN}"},
         {},
         Match::None,
         Reason::NoActiveLayerInKestro,
         "",
         false},
        {"a layer without a name",
         [](Model& m) { LayerNamed(m, "Main")->name = std::nullopt; },
         {"{MAIN}"},
         {},
         Match::None,
         Reason::NoActiveLayerInKestro,
         "",
         false},
        {"2D: the current document's layer and side",
         nothing,
         {"{MAIN}"},
         {},
         Match::CurrentDocument,
         kUntouched,
         "Box - Main - Outside",
         true},
        {"2D: both seen from inside",
         [](Model& m) { m.activeDrawing->viewFace = 3; },
         {"{MAIN}", kInside},
         {},
         Match::CurrentDocument,
         kUntouched,
         "Box - Main - Inside",
         true},
        {"2D: the other side, shown by another document",
         [](Model& m) { m.activeDrawing->viewFace = 1; },
         {"{MAIN}"},
         {Shown{"{MAIN}", kInside}},
         Match::OtherDocument,
         Reason::FaceDoesNotMatchPDF,
         "Box - Main - Inside",
         true},
        {"2D: the other side, shown by no document",
         [](Model& m) { m.activeDrawing->viewFace = 1; },
         {"{MAIN}"},
         {Shown{"{MAIN}", kOutside}},
         Match::None,
         Reason::FaceDoesNotMatchPDF,
         "Box - Main - Inside",
         true},
        {"2D: another layer, shown by another document",
         nothing,
         {"{LID}"},
         {Shown{"{MAIN}"}},
         Match::OtherDocument,
         Reason::LayerDoesNotMatchPDF,
         "Box - Main - Outside",
         true},
        {"2D: two other documents and a missing record",
         nothing,
         {"{LID}"},
         {std::nullopt, Shown{"{MAIN}"}, Shown{"{MAIN}"}},
         Match::OtherDocument,
         Reason::LayerDoesNotMatchPDF,
         "Box - Main - Outside",
         true},
        {"2D: another layer, shown by no document",
         nothing,
         {"{LID}"},
         {Shown{"{MAIN}", kInside}},
         Match::None,
         Reason::LayerDoesNotMatchPDF,
         "Box - Main - Outside",
         true},
        {"identifiers that differ in letter case",
         [](Model& m) { LayerNamed(m, "Main")->identifier = "{main}"; },
         {"{MAIN}"},
         {},
         Match::None,
         Reason::LayerDoesNotMatchPDF,
         "Box - Main - Outside",
         true},
        {"identifiers with a blank more",
         nothing,
         {"{MAIN} "},
         {},
         Match::None,
         Reason::LayerDoesNotMatchPDF,
         "Box - Main - Outside",
         true},
        {"a 3D type in other letters is 2D",
         [](Model& m) { LayerNamed(m, "Main")->type = "three_d"; },
         {"{MAIN}"},
         {},
         Match::CurrentDocument,
         kUntouched,
         "Box - Main - Outside",
         true},
        {"no type is 2D",
         [](Model& m) { LayerNamed(m, "Main")->type = std::nullopt; },
         {"{MAIN}"},
         {},
         Match::CurrentDocument,
         kUntouched,
         "Box - Main - Outside",
         true},
        {"no identifier matches an empty one",
         [](Model& m) { LayerNamed(m, "Main")->identifier = std::nullopt; },
         {""},
         {},
         Match::CurrentDocument,
         kUntouched,
         "Box - Main - Outside",
         true},
        {"no identifier and a record without one",
         [](Model& m) { LayerNamed(m, "Main")->identifier = std::nullopt; },
         {"No data to display"},
         {},
         Match::None,
         Reason::LayerDoesNotMatchPDF,
         "Box - Main - Outside",
         true},
        {"names in other scripts",
         [](Model& m) {
             // The literal is split because a hex escape takes in every hex digit that follows: an
             // "e" directly after \x9f would be read as part of the escape. The expected text is
             // split at the same place.
             m.activeDrawing->name = "Schachtel Gr\xc3\xb6\xc3\x9f"
                                     "e 2";
             // UTF-8 bytes are written as escapes, so the test does not depend on the encoding of
             // the source file. No split is needed here, since a backslash or the closing quote
             // follows each escape.
             LayerNamed(m, "Main")->name = "\xd0\x9a\xd1\x80\xd1\x8b\xd1\x88\xd0\xba\xd0\xb0";
         },
         {"{MAIN}"},
         {},
         Match::CurrentDocument,
         kUntouched,
         "Schachtel Gr\xc3\xb6\xc3\x9f"
         "e 2 - \xd0\x9a\xd1\x80\xd1\x8b\xd1\x88\xd0\xba\xd0\xb0 - Outside",
         true},
        {"3D: the first reference is another document's, the second the current one's",
         [](Model& m) { ActiveLayer(m, "3D View"); },
         {"{MAIN}"},
         {Shown{"{LID}"}},
         Match::OtherDocument,
         Reason::LayerDoesNotMatchPDF,
         "Box - 3D View",
         false},
        {"3D: the first reference is the current document's",
         [](Model& m) { ActiveLayer(m, "3D View"); },
         {"{LID}"},
         {Shown{"{MAIN}"}},
         Match::CurrentDocument,
         kUntouched,
         "Box - 3D View",
         false},
        {"3D: no side is compared",
         [](Model& m) { ActiveLayer(m, "3D View"); },
         {"{MAIN}", kInside},
         {},
         Match::CurrentDocument,
         kUntouched,
         "Box - 3D View",
         false},
        {"3D: no 3D contents",
         [](Model& m) {
             ActiveLayer(m, "3D View");
             // The whole list is absent here, not just empty, and the poll has to treat that as no
             // match and not as a failed call: the state stays Waiting.
             LayerNamed(m, "3D View")->contents3D = nullptr;
         },
         {"{MAIN}"},
         {},
         Match::None,
         Reason::LayerDoesNotMatchPDF,
         "Box - 3D View",
         false},
        {"3D: no item refers to an open document",
         [](Model& m) {
             ActiveLayer(m, "3D View");
             // Carries the current document's identifier but another kind, so the poll must look
             // at the kind before it compares. The null item before it must be passed over as
             // well, and the last reference belongs to no open document.
             auto notALayer = cadtest::Reference("{MAIN}");
             notALayer->kind = 1;
             *LayerNamed(m, "3D View")->contents3D = {nullptr, notALayer, cadtest::Reference("{ELSEWHERE}")};
         },
         {"{MAIN}"},
         {Shown{"{LID}"}},
         Match::None,
         Reason::LayerDoesNotMatchPDF,
         "Box - 3D View",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad.With([&](Model& model) {
            // The whole model is replaced before each arrangement, so a name or layer removed by
            // one case cannot reach the next.
            model = BoxDrawing();
            c.arrange(model);
        });

        const LinkStatus status = Poll(c.current, c.others);

        // The match and the reason are checked separately because neither implies the other:
        // LayerDoesNotMatchPDF goes with OtherDocument when another open document shows the layer,
        // and with None when no document does.
        EXPECT_EQ(status.pollResult, c.match);
        EXPECT_EQ(status.waitReason, c.reason);
        EXPECT_EQ(status.activeLayerText, c.text);
        EXPECT_EQ(status.activeLayerIsOneUp, c.oneUp);
        EXPECT_EQ(status.state, LiveLinkState::Waiting) << "a poll does not connect; the idle poll does";
        EXPECT_EQ(cad.OutstandingReferences(), 1) << "only the application is held: " << cad.Outstanding();
    }
}

TEST_F(LiveLinkPollStatus, AFailedCallEndsThePollWithTheLinkDownAndTheMatchFoundSoFar)
{
    // The first item of this layer refers to {LID}, the document polled below, so a match exists
    // before the failure.
    cad.With([](Model& model) { ActiveLayer(model, "3D View"); });
    // The first item refers to the current document; the count read to end the loop fails.
    cad.FailCall(Operation::Cad3DItems_get_Count, 2, E_FAIL);

    const LinkStatus status = Poll({"{LID}"});

    // The failure does not take back the match: the first count read lets item 0 be compared, and
    // only the second one fails.
    EXPECT_EQ(status.pollResult, LiveLinkLayerMatch::CurrentDocument);
    EXPECT_EQ(status.state, LiveLinkState::Disconnected);
    // The drop overwrites the reason set before the poll, unlike a successful match, which leaves
    // it as it was.
    EXPECT_EQ(status.waitReason, LiveLinkWaitReason::None);
    EXPECT_EQ(status.activeLayerText, "Box - 3D View") << "what was written stays";
    EXPECT_TRUE(status.running) << "a requested poll leaves the worker to its next idle poll";
    // The application is still held although the state is already Disconnected; the worker
    // releases it when it ends.
    EXPECT_EQ(cad.OutstandingReferences(), 1) << cad.Outstanding();
}

TEST_F(LiveLinkPollStatus, ADrawingThatGoesMissingBetweenTheStepsEndsThePollAsAFailedCallDoes)
{
    struct Case {
        const char* name;
        // Which request for the active drawing is answered with null. It starts at 2 because a
        // null on the first request is the ordinary "no active drawing" situation, which keeps the
        // link waiting.
        int nthDrawing;
    };
    // The poll asks for the drawing afresh at each step: for its layer, its view and the
    // identifier.
    const std::vector<Case> cases = {{"for the layer", 2}, {"for the view", 3}, {"for the identifier", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Done before the null answer is armed, so that nothing this call sets off can use up one
        // of the counted requests.
        link->SetCurrentDocument(nullptr, {});
        cad.ReturnNull(Operation::CadApplication_get_ActiveDrawing, c.nthDrawing);

        const LinkStatus status = Poll({"{MAIN}"});

        EXPECT_EQ(status.state, LiveLinkState::Disconnected);
        // Even the latest of the three, at the identifier, comes before anything can be compared,
        // so no match is found.
        EXPECT_EQ(status.pollResult, LiveLinkLayerMatch::None);
        EXPECT_EQ(cad.OutstandingReferences(), 1) << cad.Outstanding();
        // A new worker connects again.
        link->ToggleConnection();
        // An assertion, because the next case needs a connected link: without one its poll would
        // prove nothing about the missing drawing.
        ASSERT_EQ(Read().state, LiveLinkState::Waiting);
    }
}

// The requested poll only marks the link as down. The worker notices at its next idle poll, lets
// go of the application and stops, so running turns false later than the state changes.
TEST_F(LiveLinkPollStatus, AFailedRequestedPollEndsTheWorkerAtItsNextIdlePoll)
{
    cad.FailCall(Operation::CadDrawingView_get_Face, 1, E_FAIL);
    ASSERT_EQ(Poll({"{MAIN}"}).state, LiveLinkState::Disconnected);

    // Waits for the first refresh the plugin is sent; reading the status any earlier could still
    // find the worker running.
    ASSERT_TRUE(plugin.WaitFor(0)) << "no idle poll";
    const LinkStatus status = Read();
    EXPECT_FALSE(status.running);
    EXPECT_EQ(status.state, LiveLinkState::Disconnected);
    // Down from the one reference that a failed requested poll leaves held, as the tests above
    // show.
    EXPECT_EQ(cad.OutstandingReferences(), 0) << "the idle poll disconnected";
}

} // namespace
