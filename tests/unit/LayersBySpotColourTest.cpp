// Reorganising a Kestro PDF's one layer: the Graphics and dieline layers, a locked sub-layer per
// spot colour holding the art painted with it, the template flag, the colour model and the artboard
// resize to the sub-layers whose names match.
#include <gtest/gtest.h>

#include "DocumentTestWorld.h"
#include "SuitePositions.h"
#include "base/PluginPreferences.h"
#include "cadpdf/LayersBySpotColour.h"

namespace {

using kestro::Art;
using kestro::ArtNames;
using kestro::Cmyk;
using kestro::LayerOutline;
using kestro::Rgb;

// The art inside `levels` nested groups, the outermost one first; the art itself with no level.
std::vector<sim::ArtSpec> InGroups(std::vector<sim::ArtSpec> art, int levels)
{
    // The first pass builds the innermost group and each later one wraps what is there. With
    // levels 2 the list goes from {a, b} to {group{a, b}} to {group{group{a, b}}}, so one group is
    // left at the top however many objects came in.
    for (int level = 0; level < levels; ++level) {
        sim::ArtSpec group = Art("group", kGroupArt, "");
        // Moving leaves `art` unspecified but assignable, and the next line gives it its new
        // content before it is read again.
        group.children = std::move(art);
        art = {std::move(group)};
    }
    return art;
}

// Both accessors return references into the state passed in, so that state must outlive their use.
// A named snapshot does, and so does a temporary such as Current() up to the end of its full
// expression.
class SplitLayers : public DocumentTestWorld {
protected:
    // The Graphics layer is the bottom one, the dieline layer the top one once the split ran.
    const sim::LayerState& Graphics(const sim::DocumentState& state) { return state.layers.back(); }
    // The list runs from top to bottom and must not be empty. In a document with one layer both
    // accessors give that same layer, so they tell the two apart only after a split.
    const sim::LayerState& Dieline(const sim::DocumentState& state) { return state.layers.front(); }

    // Google Test builds a new fixture for each test, so a flag set in one test does not reach
    // another. Within one test it persists, so a loop over cases has to set the fields it depends
    // on in each pass.
    PluginPreferences preferences;
};

TEST_F(SplitLayers, EverySpotColourGetsALockedSubLayerWithItsArt)
{
    Open(kestro::KestroPdf());
    // An assertion, not an expectation: the lines below index the sub-layers and would read past
    // the end if the split had failed.
    ASSERT_EQ(SplitLayersBySpotColour(preferences), kNoErr);

    const sim::DocumentState state = Current();
    EXPECT_EQ(LayerOutline(state.layers), "Kestro Dieline [Cut, Crease], Graphics");
    const sim::LayerState& dieline = Dieline(state);
    EXPECT_FALSE(dieline.editable);
    EXPECT_FALSE(dieline.isTemplate);
    EXPECT_EQ(ArtNames(dieline.sublayers[0]), std::vector<std::string>{"cut line"});
    EXPECT_EQ(ArtNames(dieline.sublayers[1]), std::vector<std::string>{"crease"});
    for (const sim::LayerState& sublayer : dieline.sublayers) {
        EXPECT_FALSE(sublayer.editable) << sublayer.title;
        EXPECT_FALSE(sublayer.isTemplate) << sublayer.title;
        // The mask ignores other attributes the copy may carry. With at(0) an empty sub-layer
        // throws and fails the test instead of reading out of bounds.
        EXPECT_EQ(sublayer.art.at(0).userAttributes & kArtLocked, kArtLocked) << "copies are locked";
    }
    EXPECT_EQ(ArtNames(Graphics(state)), std::vector<std::string>{"picture"});
    EXPECT_EQ(state.artboards.at(0).right, 600) << "no resize unless the preferences ask";
}

TEST_F(SplitLayers, TemplateFlagMakesTheSubLayersAndTheDielineTemplates)
{
    // The flag adds to the lock and does not replace it: the sub-layers and the dieline layer are
    // expected uneditable here just as they are without the flag.
    preferences.makeLayersTemplate = true;
    Open(kestro::KestroPdf());
    ASSERT_EQ(SplitLayersBySpotColour(preferences), kNoErr);
    const sim::DocumentState state = Current();
    EXPECT_TRUE(Dieline(state).isTemplate);
    EXPECT_FALSE(Dieline(state).editable);
    for (const sim::LayerState& sublayer : Dieline(state).sublayers) {
        EXPECT_TRUE(sublayer.isTemplate) << sublayer.title;
        EXPECT_FALSE(sublayer.editable) << sublayer.title;
    }
    EXPECT_FALSE(Graphics(state).isTemplate);
}

TEST_F(SplitLayers, NothingChangesWithoutExactlyOneLayerOrWithoutSpotSwatches)
{
    // Each document breaks one condition only. This one keeps its swatches and gains a second
    // layer; the other keeps its single layer and loses its swatches, so neither can hide behind
    // the other's reason.
    sim::DocumentSpec twoLayers = kestro::KestroPdf();
    twoLayers.layers.push_back({"Layer 2", {}, {}});
    sim::DocumentSpec noSwatches = kestro::KestroPdf();
    noSwatches.swatches.clear();
    // The usual art is painted with the swatches just removed, so one unpainted path takes its
    // place.
    noSwatches.layers[0].art = {Art("plain", kPathArt, "")};
    for (const sim::DocumentSpec& spec : {twoLayers, noSwatches}) {
        const AIDocumentHandle document = Open(spec);
        const std::string before = LayerOutline(Current().layers);
        // Having nothing to split is not an error, so the result is kNoErr. An expectation lets
        // the pass go on to close its document.
        EXPECT_EQ(SplitLayersBySpotColour(preferences), kNoErr);
        EXPECT_EQ(LayerOutline(Current().layers), before);
        host().CloseDocument(document);
    }
}

TEST_F(SplitLayers, SwatchesNamedAfterTheGraphicsLayerKeepTheirArtInIt)
{
    sim::DocumentSpec spec = kestro::KestroPdf();
    // The names probe how a swatch is compared with the layer title. "Graphics" and "Graphics 2"
    // both start with it and get no sub-layer; "graphics" differs in case and "Graph" is shorter
    // than the title, so these two are split off.
    spec.swatches = {Cmyk("Graphics", 0, 0, 0, 1), Cmyk("Graphics 2", 0, 1, 1, 0),
                     Cmyk("graphics", 1, 0, 0, 0), Cmyk("Graph", 0, 0, 1, 0)};
    spec.layers[0].art = {Art("black", kPathArt, "Graphics"), Art("red", kPathArt, "Graphics 2"),
                          Art("cyan", kPathArt, "graphics"), Art("yellow", kPathArt, "Graph")};
    Open(spec);
    ASSERT_EQ(SplitLayersBySpotColour(preferences), kNoErr);
    const sim::DocumentState state = Current();
    EXPECT_EQ(LayerOutline(state.layers), "Kestro Dieline [graphics, Graph], Graphics");
    // Art that is not moved keeps its stacking order, black before red.
    EXPECT_EQ(ArtNames(Graphics(state)), (std::vector<std::string>{"black", "red"}));
}

TEST_F(SplitLayers, LayerColoursComeFromTheFullSpotColour)
{
    sim::DocumentSpec spec = kestro::KestroPdf();
    // Components from 0 to 1 scale to 65535 and lose their fraction: 0.5 gives 32767.5, stored as
    // 32767. For Purple the full magenta leaves green at 0, and black at 0.5 halves red and blue
    // to 32767 each.
    spec.swatches = {Rgb("Orange", 1, 0.5, 0),
                     Cmyk("Purple", 0, 1, 0, 0.5),
                     Cmyk("White", 0, 0, 0, 0),
                     {"Lab", kCustomLabColor, {50, 20, 20}, false}};
    // With no art at all, four sub-layers are still expected: a spot swatch gets its layer whether
    // or not something is painted with it.
    spec.layers[0].art.clear();
    Open(spec);
    ASSERT_EQ(SplitLayersBySpotColour(preferences), kNoErr);
    const sim::DocumentState state = Current();
    const std::vector<sim::LayerState>& sublayers = Dieline(state).sublayers;
    ASSERT_EQ(sublayers.size(), 4U);
    // Flattens a colour into a vector, which Google Test can compare and print as a whole.
    const auto rgb = [](const sim::LayerState& layer) {
        return std::vector<int>{layer.colour.red, layer.colour.green, layer.colour.blue};
    };
    EXPECT_EQ(rgb(sublayers[0]), (std::vector<int>{65535, 32767, 0}));
    EXPECT_EQ(rgb(sublayers[1]), (std::vector<int>{32767, 0, 32767}));
    EXPECT_EQ(rgb(sublayers[2]), (std::vector<int>{65535, 65535, 65535}));
    EXPECT_EQ(rgb(sublayers[3]), rgb(Dieline(state)))
        << "a Lab colour leaves the colour the host gives a new layer";
}

TEST_F(SplitLayers, TheColourModelFollowsTheThirdSwatchOnly)
{
    struct Case {
        std::vector<sim::SwatchSpec> swatches;
        ai_int16 before;
        ai_int16 after;
    };
    // The first swatch of each list decides. An RGB one turns a CMYK document to RGB, a CMYK one
    // does the reverse, and this holds for one named "Graphics" that gets no sub-layer. A Lab one
    // leaves the model as it was. The second swatch is of another model in each case, so following
    // it would give a different result.
    for (const Case& c : std::vector<Case>{
             {{Rgb("A", 1, 0, 0), Cmyk("B", 1, 0, 0, 0)}, kDocCMYKColor, kDocRGBColor},
             {{Cmyk("A", 1, 0, 0, 0), Rgb("B", 1, 0, 0)}, kDocRGBColor, kDocCMYKColor},
             {{Cmyk("Graphics", 1, 0, 0, 0), Rgb("B", 1, 0, 0)}, kDocCMYKColor, kDocCMYKColor},
             {{{"L", kCustomLabColor, {50, 0, 0}, false}, Rgb("B", 1, 0, 0)}, kDocCMYKColor, kDocCMYKColor},
         }) {
        sim::DocumentSpec spec = kestro::KestroPdf();
        spec.swatches = c.swatches;
        spec.layers[0].art.clear();
        spec.colourModel = c.before;
        const AIDocumentHandle document = Open(spec);
        EXPECT_EQ(SplitLayersBySpotColour(preferences), kNoErr);
        // The first swatch's name tells which case failed, except that two cases share "A"; those
        // differ in the expected model.
        EXPECT_EQ(Current().colourModel, c.after) << c.swatches[0].name;
        host().CloseDocument(document);
    }
}

TEST_F(SplitLayers, ArtOfTwoSpotColoursMovesOnceIntoTheFirstSwatchsLayer)
{
    sim::DocumentSpec spec = kestro::KestroPdf();
    // "both" carries both colours. The Cut pass comes first and takes it, so the Crease pass must
    // find only "text".
    spec.layers[0].art = {Art("both", kPathArt, "Crease", "Cut"), Art("text", kTextFrameArt, "Crease"),
                          Art("compound", kCompoundPathArt, "Cut")};
    Open(spec);
    ASSERT_EQ(SplitLayersBySpotColour(preferences), kNoErr);
    const sim::DocumentState state = Current();
    // Each moved object lands on top of those moved before it, so the sub-layer lists them in
    // reverse: "both" moved first and ends below "compound".
    EXPECT_EQ(ArtNames(Dieline(state).sublayers[0]), (std::vector<std::string>{"compound", "both"}));
    EXPECT_EQ(ArtNames(Dieline(state).sublayers[1]), std::vector<std::string>{"text"});
    EXPECT_TRUE(Graphics(state).art.empty());
}

TEST_F(SplitLayers, ACompoundPathMovesWithItsMemberPathsAndTheLaterColoursStillRun)
{
    // As the PDF import makes it: the compound path holds its member paths, painted alike.
    sim::DocumentSpec spec = kestro::KestroPdf();
    sim::ArtSpec compound = Art("cut outline", kCompoundPathArt, "", "Cut");
    // The members match the Cut colour on their own as well. If they were moved singly, the
    // sub-layer would show three objects instead of one, or the split would touch paths already
    // gone with their parent.
    compound.children = {Art("outer", kPathArt, "", "Cut"), Art("hole", kPathArt, "", "Cut")};
    sim::ArtSpec group = Art("creases", kGroupArt, "");
    group.children = {Art("lid crease", kPathArt, "", "Crease"), Art("flap crease", kPathArt, "", "Crease")};
    spec.layers[0].art = {compound, group};
    Open(spec);

    ASSERT_EQ(SplitLayersBySpotColour(preferences), kNoErr);

    const sim::DocumentState state = Current();
    EXPECT_EQ(LayerOutline(state.layers), "Kestro Dieline [Cut, Crease], Graphics");
    const sim::LayerState& cut = Dieline(state).sublayers.at(0);
    // Stops the test unless exactly one object is there, because the next check reads art[0].
    ASSERT_EQ(ArtNames(cut), std::vector<std::string>{"cut outline"});
    EXPECT_EQ(cut.art[0].children.size(), 2U) << "the member paths travel inside their compound path";
    // Paths inside a plain group are moved one by one, without the group, and so arrive in reverse
    // order directly on the sub-layer.
    EXPECT_EQ(ArtNames(Dieline(state).sublayers.at(1)),
              (std::vector<std::string>{"flap crease", "lid crease"}));
    EXPECT_FALSE(Dieline(state).editable);
    ASSERT_EQ(Graphics(state).art.size(), 1U);
    EXPECT_EQ(Graphics(state).art[0].name, "creases");
    EXPECT_TRUE(Graphics(state).art[0].children.empty()) << "the group stays, its painted paths moved";
}

TEST_F(SplitLayers, EverythingInsideACompoundPathTravelsWithItThroughItsGroups)
{
    // Member paths right inside the compound path, and one and two groups below it: moving the
    // compound path disposes them with it, so none of them may still be waiting in the working set
    // for a later colour.
    for (int groupsBelow : {0, 1, 2}) {
        SCOPED_TRACE(groupsBelow);
        sim::ArtSpec compound = Art("cut outline", kCompoundPathArt, "", "Cut");
        // The hole has the later colour on purpose: the Cut pass takes it away inside the compound
        // path, and the Crease pass would then come across it if it were still listed.
        compound.children =
            InGroups({Art("outer", kPathArt, "", "Cut"), Art("hole", kPathArt, "", "Crease")}, groupsBelow);
        sim::DocumentSpec spec = kestro::KestroPdf();
        // This crease outside the compound path gives the later pass something real to move, so
        // reaching the end is not just a matter of an empty pass.
        spec.layers[0].art = {compound, Art("lid crease", kPathArt, "", "Crease")};
        const AIDocumentHandle document = Open(spec);

        ASSERT_EQ(SplitLayersBySpotColour(preferences), kNoErr);

        const sim::DocumentState state = Current();
        EXPECT_EQ(LayerOutline(state.layers), "Kestro Dieline [Cut, Crease], Graphics");
        const sim::LayerState& cut = Dieline(state).sublayers.at(0);
        ASSERT_EQ(ArtNames(cut), std::vector<std::string>{"cut outline"});
        // With no group between, the two members are the direct children; with one or two groups,
        // the single child is the outermost group.
        EXPECT_EQ(cut.art[0].children.size(), groupsBelow == 0 ? 2U : 1U) << "all it holds travels inside it";
        EXPECT_EQ(ArtNames(Dieline(state).sublayers.at(1)), std::vector<std::string>{"lid crease"})
            << "the member painted with the later colour stays in its compound path";
        EXPECT_FALSE(Dieline(state).editable) << "the split ran to its end";
        EXPECT_TRUE(Graphics(state).art.empty());
        host().CloseDocument(document);
    }
}

TEST_F(SplitLayers, DeeplyNestedGroupsCostOneParentQueryPerObject)
{
    constexpr int kDepth = 300;
    sim::ArtSpec compound = Art("cut outline", kCompoundPathArt, "", "Cut");
    compound.children = InGroups({Art("member", kPathArt, "", "Cut")}, kDepth);
    sim::DocumentSpec spec = kestro::KestroPdf();
    // The second chain puts the groups around a crease on the layer itself, so the depth is met
    // both inside a compound path and outside one.
    spec.layers[0].art = InGroups({Art("deep crease", kPathArt, "", "Crease")}, kDepth);
    spec.layers[0].art.insert(spec.layers[0].art.begin(), compound);
    Open(spec);
    // 300 groups in each chain, plus the compound path, its member and the deep crease, make 603
    // objects. Climbing from each group to the top would take 1 + 2 + ... + 300 = 45150 queries
    // for one chain alone, far above the limit of 604.
    const int objects = 2 * kDepth + 3;
    // The count is taken after opening, so that only the queries of the split enter the
    // difference.
    const int before = host().CallCount(kAIArtSuite, PositionOf(&AIArtSuite::GetArtParent));

    ASSERT_EQ(SplitLayersBySpotColour(preferences), kNoErr);

    EXPECT_LE(host().CallCount(kAIArtSuite, PositionOf(&AIArtSuite::GetArtParent)) - before, objects + 1)
        << "each object and the layer's own group once, not once per level above each object";
    const sim::DocumentState state = Current();
    EXPECT_EQ(ArtNames(Dieline(state).sublayers.at(0)), std::vector<std::string>{"cut outline"});
    EXPECT_EQ(ArtNames(Dieline(state).sublayers.at(1)), std::vector<std::string>{"deep crease"});
}

TEST_F(SplitLayers, PlacedRasterSymbolAndProcessArtStay)
{
    sim::DocumentSpec spec = kestro::KestroPdf();
    // The last field sets this swatch apart as a process colour; the Lab spot swatch in the layer
    // colour test has false there.
    spec.swatches.push_back({"Process", kCustomFourColor, {0, 0, 1, 0}, true});
    // The first three are painted with Cut and still stay, so the kind of art decides before its
    // colour does. The last is a path, a kind that does move, and stays because of its swatch.
    spec.layers[0].art = {Art("placed", kPlacedArt, "Cut"), Art("raster", kRasterArt, "Cut"),
                          Art("symbol", kSymbolArt, "Cut"), Art("process", kPathArt, "Process")};
    Open(spec);
    ASSERT_EQ(SplitLayersBySpotColour(preferences), kNoErr);
    const sim::DocumentState state = Current();
    EXPECT_EQ(LayerOutline(state.layers), "Kestro Dieline [Cut, Crease], Graphics")
        << "a process swatch gets no sub-layer";
    EXPECT_EQ(ArtNames(Graphics(state)), (std::vector<std::string>{"placed", "raster", "symbol", "process"}));
}

TEST_F(SplitLayers, TheArtboardTakesTheBoundsOfTheMatchingSubLayers)
{
    struct Case {
        std::string matchText;
        bool resize;
        AIRealRect expected;
    };
    const AIRealRect original{0, 400, 600, 0};
    // The text is looked for anywhere in a sub-layer's name, ignoring case, and an empty text
    // matches nothing. "cut" finds Cut, CUTTING and Die Cut Line, whose union is left min(100, 10,
    // 300) = 10, top max(300, 250, 120) = 300, right max(200, 150, 500) = 500 and bottom min(100,
    // 20, 90) = 20.
    for (const Case& c : std::vector<Case>{
             {"cut", true, {10, 300, 500, 20}},
             {"CUT", true, {10, 300, 500, 20}},
             {"", true, original},
             {"fold", true, original},
             {"cut", false, original},
             {"e", true, {10, 300, 500, 20}},
         }) {
        sim::DocumentSpec spec = kestro::KestroPdf();
        spec.swatches = {Cmyk("Cut", 0, 1, 0, 0), Cmyk("Crease", 1, 0, 0, 0), Cmyk("CUTTING", 0, 0, 1, 0),
                         Cmyk("Die Cut Line", 0, 0, 0, 1)};
        // Crease is far larger than the rest, so taking it in by mistake for "cut" would show at
        // once in the artboard.
        spec.layers[0].art = {Art("cut", kPathArt, "", "Cut", {100, 300, 200, 100}),
                              Art("crease", kPathArt, "", "Crease", {0, 900, 900, 0}),
                              Art("cutting", kPathArt, "", "CUTTING", {10, 250, 150, 20}),
                              Art("die", kPathArt, "", "Die Cut Line", {300, 120, 500, 90})};
        // Of the four names only Crease and Die Cut Line contain an "e". The die's bounds lie
        // inside the new crease bounds, so the union equals the crease's; without Crease it would
        // be {300, 120, 500, 90}.
        if (c.matchText == "e") {
            // "e" is in Crease too; its art stretches the union.
            spec.layers[0].art[1].bounds = {10, 300, 500, 20};
        }
        // Both fields are set in each pass, since the fixture's preferences keep the values of the
        // case before.
        preferences.resizeArtboard = c.resize;
        preferences.resizeArtboardMatchString = c.matchText;
        const AIDocumentHandle document = Open(spec);
        EXPECT_EQ(SplitLayersBySpotColour(preferences), kNoErr);
        const AIRealRect artboard = Current().artboards.at(0);
        EXPECT_EQ(std::vector<double>({artboard.left, artboard.top, artboard.right, artboard.bottom}),
                  std::vector<double>({c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << '"' << c.matchText << '"' << (c.resize ? " resize" : " no resize");
        host().CloseDocument(document);
    }
}

TEST_F(SplitLayers, AFailureMidwayStopsTheWorkAndLeavesEveryObjectInOneLayer)
{
    // The third art duplication fails: two objects have moved, the rest stay in the Graphics layer.
    sim::DocumentSpec spec = kestro::KestroPdf();
    spec.layers[0].art = {Art("a", kPathArt, "Cut"), Art("b", kPathArt, "Cut"), Art("c", kPathArt, "Cut"),
                          Art("d", kPathArt, "Crease")};
    Open(spec);
    // A recognisable code, so the comparison below shows that the host's own error comes back
    // unchanged.
    const ASErr refused = MakeFourCharCode("FULL");
    host().FailCall(kAIArtSuite, PositionOf(&AIArtSuite::DuplicateArt), 3, refused);
    EXPECT_EQ(SplitLayersBySpotColour(preferences), refused);
    const sim::DocumentState state = Current();
    EXPECT_EQ(LayerOutline(state.layers), "Kestro Dieline [Cut], Graphics")
        << "later swatches are not visited";
    EXPECT_EQ(ArtNames(Dieline(state).sublayers[0]), (std::vector<std::string>{"b", "a"}));
    // An object is duplicated before its original goes, so the refused copy leaves "c" where it
    // was, still above "d".
    EXPECT_EQ(ArtNames(Graphics(state)), (std::vector<std::string>{"c", "d"}));
    EXPECT_TRUE(Dieline(state).editable) << "the dieline layer's own steps did not run";
}

TEST_F(SplitLayers, ACopyThatCannotBeLockedStillLeavesTheGraphicsLayer)
{
    Open(kestro::KestroPdf());
    // The first lock follows the first copy, that of "cut line". The original must still be
    // removed after this failure, or the object would be in both layers.
    host().FailCall(kAIArtSuite, PositionOf(&AIArtSuite::SetArtUserAttr), 1, kCantHappenErr);
    EXPECT_EQ(SplitLayersBySpotColour(preferences), kCantHappenErr);
    const sim::DocumentState state = Current();
    EXPECT_EQ(ArtNames(Dieline(state).sublayers.at(0)), std::vector<std::string>{"cut line"});
    EXPECT_EQ(ArtNames(Graphics(state)), (std::vector<std::string>{"crease", "picture"}))
        << "the object is in one layer only";
}

TEST_F(SplitLayers, AFailedLayerInsertEndsTheSplitAndGivesTheArtSetBack)
{
    Open(kestro::KestroPdf());
    const ASErr refused = MakeFourCharCode("FULL");
    // The first insertion makes the dieline layer and the second would make the Cut sub-layer, so
    // the dieline layer remains with nothing in it.
    host().FailCall(kAILayerSuite, PositionOf(&AILayerSuite::InsertLayer), 2, refused);
    EXPECT_EQ(SplitLayersBySpotColour(preferences), refused);
    EXPECT_EQ(LayerOutline(Current().layers), "Kestro Dieline, Graphics");
    EXPECT_EQ(ArtNames(Graphics(Current())), (std::vector<std::string>{"cut line", "crease", "picture"}));
    // The art set belongs to the host until it is disposed, so the early return has to give it
    // back too.
    EXPECT_EQ(host().Live(sim::HostObject::ArtSet), 0);
}

TEST_F(SplitLayers, AFailedArtboardUpdateGivesTheListAndPropertiesBack)
{
    // Both preferences are needed to reach the artboard update at all; without a match the failure
    // arranged below would never be met.
    preferences.resizeArtboard = true;
    preferences.resizeArtboardMatchString = "Cut";
    Open(kestro::KestroPdf());
    host().FailCall(kAIArtboardSuite, PositionOf(&AIArtboardSuite::Update), 1, kCantHappenErr);
    EXPECT_EQ(SplitLayersBySpotColour(preferences), kCantHappenErr);
    // The list and the properties are separate host objects, and each must be released although
    // the update between was refused.
    EXPECT_EQ(host().Live(sim::HostObject::ArtboardList), 0);
    EXPECT_EQ(host().Live(sim::HostObject::ArtboardProperties), 0);
    EXPECT_EQ(Current().artboards.at(0).right, 600);
}

} // namespace
