// The 3D refresh at the end of an update sequence: every reference of every 3D layer to the
// document's layer gets the one settings object, written with the 3D quality of the request; a
// failure drops the link without an alert and without the closing call.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LiveLinkDocumentWorld.h"

namespace {

using namespace livelinktest;
using kestrocad::Model;
using kestrocad::Operation;
using kestrocad::Writes;

using Contents3D = std::vector<std::shared_ptr<kestrocad::Content3D>>;

// Builds on a 2D layer and gives it an identifier made from its name, so "View" becomes "{View}"
// and cannot be taken for {MAIN} itself. The type is a parameter, and may be absent, so that cases
// can offer 3D contents under a type that must not count.
std::shared_ptr<kestrocad::Layer> ThreeDLayer(std::string name, kestrocad::Text type, Contents3D items)
{
    auto layer = cadtest::Layer2D(name, "{" + name + "}");
    layer->type = std::move(type);
    layer->contents3D = std::make_shared<Contents3D>(std::move(items));
    return layer;
}

// Keeps a matching identifier and changes only the kind, so that the kind alone can be why the
// item is passed over.
std::shared_ptr<kestrocad::Content3D> OfKind(std::int32_t kind, std::string identifier)
{
    auto content = cadtest::Reference(std::move(identifier));
    content->kind = kind;
    return content;
}

class LiveLinkRefresh3DGraphics : public LiveLinkDocumentWorld {
protected:
    // How many settings each reference of the drawing's 3D layers was given, in layer and item
    // order, and whether all of them were the one settings object the factory made.
    std::vector<std::size_t> Applied(bool& shared)
    {
        return cad.With([&](Model& model) {
            std::vector<std::size_t> counts;
            // Stays true when nothing was applied, so it means something only together with the
            // counts.
            shared = true;
            for (const auto& layer : model.activeDrawing->layers) {
                // Layers without 3D contents add no entry, so the 2D layers do not shift the
                // counts. A layer of the wrong type that has contents does add its entries,
                // expected as 0.
                if (!layer->contents3D) {
                    continue;
                }
                for (const auto& content : *layer->contents3D) {
                    if (!content) {
                        // A null item still takes a place, which keeps the counts in step with the
                        // items: a null followed by a reference to {MAIN} gives {0, 1}.
                        counts.push_back(0);
                        continue;
                    }
                    counts.push_back(content->appliedSettings.size());
                    for (const auto& applied : content->appliedSettings) {
                        // The size is tested first, so element 0 is not read from an empty list.
                        // What is compared is the object itself: a second settings object with
                        // equal values would not pass.
                        shared = shared && model.graphicSettings3D.size() == 1 &&
                                 applied == model.graphicSettings3D[0];
                    }
                }
            }
            return counts;
        });
    }
};

TEST_F(LiveLinkRefresh3DGraphics, EveryReferenceToTheDocumentsLayerGetsTheOneSettingsObject)
{
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<kestrocad::Layer>> threeD;
        // One count per item, running on across the layers: three items in "Front" and one in
        // "Back" give {1, 0, 1, 1}.
        std::vector<std::size_t> applied;
    };
    const std::vector<Case> cases = {
        {"no 3D layer", {}, {}},
        {"a reference to another layer and one to the document's",
         {ThreeDLayer("View", "THREE_D", {cadtest::Reference("{LID}"), cadtest::Reference("{MAIN}")})},
         {0, 1}},
        {"three references over two layers",
         {ThreeDLayer(
              "Front", "THREE_D",
              {cadtest::Reference("{MAIN}"), cadtest::Reference("{LID}"), cadtest::Reference("{MAIN}")}),
          ThreeDLayer("Back", "THREE_D", {cadtest::Reference("{MAIN}")})},
         {1, 0, 1, 1}},
        {"a type in other letters", {ThreeDLayer("View", "three_d", {cadtest::Reference("{MAIN}")})}, {0}},
        {"a type with a trailing space",
         {ThreeDLayer("View", "THREE_D ", {cadtest::Reference("{MAIN}")})},
         {0}},
        {"a layer without a type", {ThreeDLayer("View", std::nullopt, {cadtest::Reference("{MAIN}")})}, {0}},
        {"a content of another kind", {ThreeDLayer("View", "THREE_D", {OfKind(1, "{MAIN}")})}, {0}},
        {"an identifier in other letters",
         {ThreeDLayer("View", "THREE_D", {cadtest::Reference("{main}")})},
         {0}},
        {"an item without content, then a reference",
         {ThreeDLayer("View", "THREE_D", {nullptr, cadtest::Reference("{MAIN}")})},
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad.With([&](Model& model) {
            model = DesignDrawing();
            // Cuts the drawing down to its two 2D layers, so that only the 3D layers of the case
            // are counted. Both lookups finish before the assignment replaces the list they
            // search.
            model.activeDrawing->layers = {LayerNamed(model, "Main"), LayerNamed(model, "Lid")};
            for (const auto& layer : c.threeD) {
                model.activeDrawing->layers.push_back(layer);
            }
        });
        // Connects only after the model is complete, so the link never works on the drawing of the
        // previous case.
        ConnectWithDocument(Design());

        UpdateAndSettle();

        bool shared = false;
        EXPECT_EQ(Applied(shared), c.applied);
        EXPECT_TRUE(shared);
        cad.With([](Model& model) {
            // A failed assertion here leaves only the lambda, not the test; its use is to keep the
            // next line from reading an element that is not there.
            ASSERT_EQ(model.graphicSettings3D.size(), 1u) << "made and written also when nothing takes it";
            // The writes are compared in order, and 3 is written before 2. The last pair holds the
            // graphic quality, 0 here.
            EXPECT_EQ(*model.graphicSettings3D[0], (Writes{{1, 0}, {3, 1}, {2, 0}, {4, 0}, {5, 0}}));
            EXPECT_EQ(model.updatesEnded, 1);
        });
        EXPECT_EQ(Read().state, LiveLinkState::Waiting);
        // Ends this case's link before the next pass replaces the model and connects again.
        link.reset();
    }
}

// A value out of range is not clamped to the nearest end: 3 gives 3, but 4, 7 and -2 all give 0.
TEST_F(LiveLinkRefresh3DGraphics, TheFifthValueIsTheGraphicQualityFromOneToThreeAndElseZero)
{
    struct Case {
        ai_int32 quality;
        std::int32_t fifth;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {7, 0}, {-2, 0}}) {
        SCOPED_TRACE(c.quality);
        cad.With([](Model& model) { model = DesignDrawing(); });
        // Set before the update is requested, since the settings are written with the quality that
        // the request carries.
        preferences.liveLinkGraphicQuality = c.quality;
        ConnectWithDocument(Design());

        UpdateAndSettle();

        cad.With([&](Model& model) {
            ASSERT_EQ(model.graphicSettings3D.size(), 1u);
            EXPECT_EQ(*model.graphicSettings3D[0], (Writes{{1, 0}, {3, 1}, {2, 0}, {4, 0}, {5, c.fifth}}));
        });
        link.reset();
    }
}

// Whichever call fails, the outcome is the same: the update was begun and its placement made, but
// it is not ended, and the user gets no alert.
TEST_F(LiveLinkRefresh3DGraphics, AFailureDuringTheScanDropsTheLinkWithoutTheClosingCall)
{
    struct Case {
        const char* name;
        Operation operation;
        int nth;
        HRESULT code;
    };
    // Counted from the Update: no call before the scan asks for an interface.
    const std::vector<Case> cases = {
        {"the second reference's identifier unread", Operation::Cad3DLayerReference_get_LayerIdentifier, 2,
         E_FAIL},
        {"a layer reference without its interface", Operation::IUnknown_QueryInterface, 1, E_NOINTERFACE},
        {"a layer reference's interface refused", Operation::IUnknown_QueryInterface, 1, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad.With([](Model& model) { model = DesignDrawing(); });
        ConnectWithDocument(Design());
        // Armed after connecting, so that the calls made while connecting do not use up the count.
        cad.FailCall(c.operation, c.nth, c.code);
        // Taken before the update, so that the wait at the end starts from the first refresh that
        // follows and misses none.
        const int refreshes = plugin.Count();

        UpdateAndSettle();

        EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{});
        LinkStatus status = Read();
        ASSERT_EQ(status.state, LiveLinkState::Disconnected);
        EXPECT_TRUE(status.running) << "the worker stops at its next idle poll";
        cad.With([](Model& model) {
            EXPECT_EQ(model.updatesBegun, 1);
            EXPECT_EQ(model.updatesEnded, 0);
            EXPECT_EQ(LayerNamed(model, "Main")->placeCalls.size(), 1u) << "the placement stays done";
        });
        // Everything is released as soon as the link drops, the application included, while the
        // worker is still running. A failed status poll differs: it leaves the application held
        // until the idle poll.
        EXPECT_EQ(cad.OutstandingReferences(), 0) << cad.Outstanding();
        // The update may send refreshes of its own, so the next one need not come from the idle
        // poll. The loop takes them one by one until the worker has stopped, and fails if none
        // arrives.
        for (int refresh = refreshes; Read().running; ++refresh) {
            ASSERT_TRUE(plugin.WaitFor(refresh)) << "no idle poll";
        }
        EXPECT_EQ(Read().state, LiveLinkState::Disconnected);
        link.reset();
    }
}

} // namespace
