// The Structural Design panel as the user meets it: the design particulars of the current document
// or the no-data state, widths and heights the converter cannot read, and the panel's own window
// events picked out from the other panel's.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelTestWorld.h"
#include "PayloadItems.h"
#include "SuitePositions.h"
#include "base/Converter.h"
#include "cadpdf/DesignInfo.h"
#include "panels/StructuralDesignPanelController.h"
#include "shell/IllustratorKestroPlugin.h"
#include "shell/IllustratorSDKConverter.h"
#include "strings/DictionaryString.h"

namespace {

// Drives a StructuralDesignPanelController through a simulated event bridge and compares the
// payloads it dispatches. SetUp starts the simulated plug-in, makes the panel and registers its
// listeners. A test then fills in a DesignInfo, points the panel at it, and either calls
// UpdateStructuralDesign directly or sends an event that leads there. Expected payloads are joined
// from Labels and Item, so the order of the items counts as much as their values. The later tests
// follow the panel's shown flag, which window events move, apart from the content.
constexpr char kReady[] = "com.adobe.csxs.events.illustratorkestroui.StructuralDesignReady";
constexpr char kVisibility[] = "com.adobe.csxs.events.WindowVisibilityChanged";
constexpr char kUpdate[] = "com.adobe.csxs.events.illustratorkestroui.UpdateStructuralDesign";
// Events are matched to the panel by this id, case included: the same id in capitals is treated as
// another panel's.
constexpr char kPanelId[] = "com.brundsoftware.illustratorkestroui.structuraldesign";
constexpr char kLiveLinkId[] = "com.brundsoftware.illustratorkestroui.livelink";
constexpr ai_int32 sNoDataToDisplay = 26;
constexpr ai_int32 sOutside = DictionaryString::Outside;
constexpr ai_int32 sInside = DictionaryString::Inside;

// Shows which text went through it; a text starting with "?" has no number.
class MarkingConverter : public Converter {
public:
    std::string Convert(const std::string& text) override
    {
        if (!text.empty() && text[0] == '?') {
            throw std::invalid_argument("invalid stod argument");
        }
        // The brackets make a converted length differ from the stored one, so "80pt" arriving as
        // "80pt" instead of "[80pt]" gives away a length that skipped the converter.
        return "[" + text + "]";
    }
};

class StructuralDesignPanel : public PanelTestWorld {
protected:
    void SetUp() override
    {
        Start();
        panel = std::make_unique<StructuralDesignPanelController>();
        // A failed registration is fatal here, so the test body is skipped, while TearDown still
        // runs.
        ASSERT_EQ(panel->AddEventListeners(), kNoErr);
    }

    void TearDown() override
    {
        // The panel goes first because its designInfo may still point at the record, which is
        // destroyed next.
        panel.reset();
        record.reset();
        // The accounting comes after both objects are gone, so that what they release counts as
        // given back, and before the base class takes the world down.
        ExpectEverythingGivenBack();
        PanelTestWorld::TearDown();
    }

    // A record of the host's current document, which has none: the particulars are set by hand.
    DesignInfo& MakeRecord(Converter& converter)
    {
        // The converter is passed by address and lives in the test body, so it is already gone
        // when TearDown destroys the record. Destroying a DesignInfo must therefore not call it.
        record = std::make_unique<DesignInfo>(&converter);
        // The name holds angle brackets and an ampersand, so each comparison of a full payload
        // also covers characters that mean something in tagged text.
        record->projectName = "Carton <A> & B";
        record->layerName = "Main";
        record->designWidth = "120.5pt";
        record->designHeight = "80pt";
        record->visibleFace = sInside;
        return *record;
    }

    static std::string Labels()
    {
        // The pairs stand in the order the payload must have, which is not the order of their
        // numbers. Both the no-data state and a shown record begin with these nine labels, so
        // moving a row here changes what several tests expect.
        const std::vector<std::pair<const char*, ai_int32>> labels = {
            {"documentInfo", 25},   {"designExtents", 22}, {"projectNameLabel", 19},
            {"layerNameLabel", 20}, {"faceLabel", 21},     {"widthLabel", 23},
            {"heightLabel", 24},    {"windowTitle", 18},   {"noData", sNoDataToDisplay},
        };
        std::string text;
        for (const auto& [key, number] : labels) {
            text += Item(key, Text(number));
        }
        return text;
    }

    std::string LastData()
    {
        const std::vector<plugplugsim::DispatchedEvent> sent = bridge->Dispatched(kUpdate);
        // "(none)" keeps an update that was not sent, or was sent without data, apart from one
        // with an empty text. Only the newest update is read, which lets a loop call this after
        // each of its updates.
        return sent.empty() || !sent.back().data ? std::string("(none)") : *sent.back().data;
    }

    std::unique_ptr<StructuralDesignPanelController> panel;
    std::unique_ptr<DesignInfo> record;
};

TEST_F(StructuralDesignPanel, WithoutARecordThePanelGetsItsLabelsAndTheNoDataState)
{
    panel->UpdateStructuralDesign();

    // No type filter is given, so an additional event of another kind would fail the count as
    // well.
    const std::vector<plugplugsim::DispatchedEvent> sent = bridge->Dispatched();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kUpdate);
    EXPECT_EQ(sent[0].scope, 1);
    EXPECT_EQ(sent[0].appId, "UpdateStructuralDesign");
    EXPECT_EQ(sent[0].extensionId, std::nullopt);
    // The value items are present but empty in the no-data state. They are not left out;
    // noDataBool is what tells the two states apart.
    EXPECT_EQ(sent[0].data, "<payload>" + Labels() + Item("projectNameValue", "") +
                                Item("layerNameValue", "") + Item("faceValue", "") + Item("widthValue", "") +
                                Item("heightValue", "") + Item("noDataBool", "true") + "</payload>");
}

TEST_F(StructuralDesignPanel, ARecordIsShownWithItsLengthsThroughTheConverter)
{
    MarkingConverter converter;
    panel->designInfo = &MakeRecord(converter);

    panel->UpdateStructuralDesign();

    EXPECT_EQ(LastData(), "<payload>" + Labels() + Item("projectNameValue", "Carton <A> & B") +
                              Item("layerNameValue", "Main") + Item("faceValue", Text(sInside)) +
                              Item("widthValue", "[120.5pt]") + Item("heightValue", "[80pt]") +
                              Item("noDataBool", "false") + "</payload>");
}

TEST_F(StructuralDesignPanel, LengthsTheConverterCannotReadAreShownAsTheRecordHoldsThem)
{
    struct Case {
        const char* name;
        std::string width;
        std::string height;
        std::string widthShown;
        std::string heightShown;
    };
    IllustratorSDKConverter converter;
    const std::string noData = Text(sNoDataToDisplay);
    // Only the width varies; the height keeps the no-data text throughout. The 400 nines are all
    // digits and yet unreadable, since the largest double has 309 digits before the point. In each
    // row the text must come through unchanged rather than stop the update.
    const std::vector<Case> cases = {
        {"missing width", noData, noData, noData, noData},
        {"empty width", "", noData, "", noData},
        {"no number", "abc", noData, "abc", noData},
        {"beyond a double", std::string(400, '9'), noData, std::string(400, '9'), noData},
    };
    DesignInfo& design = MakeRecord(converter);
    design.visibleFace = sOutside;
    // The pointer is set once and the record's fields change between updates, so a panel that kept
    // the lengths of an earlier update would fail from the second row on.
    panel->designInfo = &design;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        design.designWidth = c.width;
        design.designHeight = c.height;
        panel->UpdateStructuralDesign();
        EXPECT_EQ(LastData(), "<payload>" + Labels() + Item("projectNameValue", "Carton <A> & B") +
                                  Item("layerNameValue", "Main") + Item("faceValue", Text(sOutside)) +
                                  Item("widthValue", c.widthShown) + Item("heightValue", c.heightShown) +
                                  Item("noDataBool", "false") + "</payload>");
    }
}

TEST_F(StructuralDesignPanel, TheReadyEventSendsTheContentAndFollowsTheWindow)
{
    MarkingConverter converter;
    panel->designInfo = &MakeRecord(converter);

    EXPECT_EQ(bridge->Send(kReady, kPanelId, "true"), 1);
    EXPECT_TRUE(panel->shown);
    ASSERT_EQ(bridge->Dispatched(kUpdate).size(), 1u);
    EXPECT_NE(LastData().find(Item("noDataBool", "false")), std::string::npos);

    // A ready event without this panel's id still sends the content, and leaves the flag alone.
    EXPECT_EQ(bridge->Send(kReady, nullptr, "false"), 1);
    EXPECT_TRUE(panel->shown);
    EXPECT_EQ(bridge->Dispatched(kUpdate).size(), 2u);
}

TEST_F(StructuralDesignPanel, AReadyEventWhoseContentCannotBeMadeStillFollowsTheWindow)
{
    MarkingConverter converter;
    DesignInfo& design = MakeRecord(converter);
    design.visibleFace = StringDictionary::kStringCount; // the face name lookup throws
    panel->designInfo = &design;

    EXPECT_EQ(bridge->Send(kReady, kPanelId, "true"), 1);

    // The exception must not leave the listener, and it must not keep the flag from being set.
    // Nothing is dispatched either, so no half-made payload reaches the window.
    EXPECT_TRUE(panel->shown);
    EXPECT_TRUE(bridge->Dispatched(kUpdate).empty());
}

TEST_F(StructuralDesignPanel, OnlyExactlyTrueOrFalseForThisPanelMovesTheShownFlag)
{
    struct Case {
        const char* extensionId;
        const char* data;
        bool from;
        bool to;
    };
    // In the rows that must be ignored, the starting value is the one a laxer reading would
    // change. "TRUE" starts from false, because ignoring case would set it; the null, empty and
    // "false " texts start from true, because taking them for false would clear it.
    const std::vector<Case> cases = {
        {kPanelId, "true", false, true},
        {kPanelId, "false", true, false},
        {kLiveLinkId, "true", false, false},
        {kLiveLinkId, "false", true, true},
        {"COM.BRUNDSOFTWARE.ILLUSTRATORKESTROUI.STRUCTURALDESIGN", "true", false, false},
        {nullptr, "true", false, false},
        {kPanelId, nullptr, true, true},
        {kPanelId, "TRUE", false, false},
        {kPanelId, "1", false, false},
        {kPanelId, "", true, true},
        {kPanelId, "false ", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extensionId ? c.extensionId : "(null)") + " / " +
                     (c.data ? c.data : "(null)"));
        // The flag is set by hand before each event, so no row depends on the one before it.
        panel->shown = c.from;
        EXPECT_EQ(bridge->Send(kVisibility, c.extensionId, c.data), 1);
        EXPECT_EQ(panel->shown, c.to);
    }
    // Visibility events move the flag only; the content is sent by the ready event.
    EXPECT_TRUE(bridge->Dispatched().empty());
}

TEST_F(StructuralDesignPanel, ListenersIgnoreANullEventOrContext)
{
    // The event carries this panel's id and "true", so if a null check were missing the flag could
    // move. The listeners are called directly, with the panel as the context argument.
    const CsxsEvent visible{kVisibility, 1, nullptr, kPanelId, "true"};
    StructuralDesignPanelController::OnStructuralDesignReady(nullptr, panel.get());
    StructuralDesignPanelController::OnStructuralDesignReady(&visible, nullptr);
    StructuralDesignPanelController::OnWindowVisibilityChanged(nullptr, panel.get());
    StructuralDesignPanelController::OnWindowVisibilityChanged(&visible, nullptr);

    EXPECT_FALSE(panel->shown);
    EXPECT_TRUE(bridge->Dispatched().empty());
}

TEST_F(StructuralDesignPanel, WhileThePluginIsNotRunningOnlyTheWindowsShownFlagMoves)
{
    MarkingConverter converter;
    panel->designInfo = &MakeRecord(converter);
    // While the plug-in runs, the window asks it for the check mark.
    EXPECT_EQ(bridge->SendWindowVisibility(kPanelId, "true"), 1);
    EXPECT_EQ(host().CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext)), 1);

    // Clearing the global instance is what makes the plug-in count as not running. The ready event
    // is then ignored as a whole, flag and content, while the visibility event still clears the
    // flag.
    GlobalPluginInstance.store(nullptr);
    EXPECT_EQ(bridge->Send(kReady, kPanelId, "false"), 1);
    EXPECT_TRUE(panel->shown);
    EXPECT_EQ(bridge->SendWindowVisibility(kPanelId, "false"), 1);
    EXPECT_FALSE(panel->shown);

    // The count is still the 1 from before, so the second visibility event did not go to the host.
    EXPECT_EQ(host().CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext)), 1);
    EXPECT_TRUE(bridge->Dispatched().empty());
}

} // namespace
