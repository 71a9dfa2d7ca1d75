// The Live Link's failure codes as the user sees them: each code's own message as a host error
// alert, the host's error number after the SDK message alone, and nothing at all for success or a
// code outside the table.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AIError.h"
#include "LiveLinkTestWorld.h"
#include "livelink/LiveLinkError.h"

namespace {

// The call's position within the suite. One test counts calls by it and another makes that call
// fail, so it has to follow the suite's own order of functions.
constexpr int kMakeString = 0; // AI Unicode String Suite: make from bytes

// The Live Link's world, for its host: no CAD is started.
class ReportLiveLinkErrorTest : public livelinktest::LiveLinkTestWorld {
protected:
    // Every alert goes into one log that lasts for the whole test and keeps growing, so callers
    // compare its size before and after a call or look at the last record.
    const std::vector<sim::UserRecord>& Seen() { return world.host.UserLog(); }
};

// Reports each row of the table in turn through the same host and compares the whole text, so a
// changed word or punctuation mark in a message fails here.
TEST_F(ReportLiveLinkErrorTest, EachFailureShowsItsOwnMessageAsAnErrorAlert)
{
    // One report and the alert it must give. For the SDK message the host's number is written in
    // signed decimal after " - ": kCantHappenErr, the four characters 'CANT' or 0x43414E54, shows
    // as 1128353364.
    struct Case {
        LiveLinkError code;
        ai_int32 hostError;
        std::string shown;
    };
    // Neighbouring string literals join into one, so a text split over two lines is expected
    // without a break. Seventeen codes appear here; the rows at the end repeat some of them with
    // other host errors.
    const std::vector<Case> cases = {
        {LiveLinkError::ExportFailedForUnknownReason, 0,
         "PDF Export failed for an unknown reason. Please verify plug-in preferences and try again."},
        {LiveLinkError::NoWorkingDirSpecified, 0,
         "You have not specified a working directory for PDF Export. Please verify plug-in preferences and "
         "try again."},
        {LiveLinkError::ExportMTSIsNotPDF, 0,
         "The specified Master Tool Setting is not an Import/Export Master Tool Setting. Please verify "
         "plug-in preferences and try again."},
        {LiveLinkError::CouldNotFindExportMTS, 0,
         "Could not find Export Master Tool Setting. Please verify plug-in preferences and try again."},
        {LiveLinkError::ActiveLayerIs3D, 0,
         "The active layer in Kestro is a 3D layer. Please switch to a different layer and try again."},
        {LiveLinkError::NoActiveDrawing, 0,
         "There is no active drawing in Kestro. Please open a drawing and try again."},
        {LiveLinkError::NoActiveDatabase, 0,
         "There is no active database in Kestro. Please log in, open a drawing and try again."},
        {LiveLinkError::NoActiveLiveLink, 0,
         "There is no active Live Link connection. Please reconnect and try again."},
        {LiveLinkError::CurrentDocumentIsNotKestroPDF, 0, "The current document is not an Kestro PDF."},
        {LiveLinkError::CouldNotEstablishLiveLink, 0,
         "Could not establish Live Link to Kestro. Please ensure COM libraries are registered and try "
         "again."},
        {LiveLinkError::NoActiveLayer, 0,
         "There is no active layer in Kestro. Please open a layer and try again."},
        {LiveLinkError::CouldNotFindRelevantLayer, 0,
         "Could not find layer relevant to this document in the active drawing in Kestro. Please open the "
         "correct drawing and try again."},
        {LiveLinkError::IncompatibleLiveLinkKestroVersion, 0,
         "The version of Kestro you are trying to connect to is incompatible with Live Link."},
        {LiveLinkError::DocumentAlreadyOpen, 0,
         "You already have that layer and face orientation combination open in Illustrator."},
        {LiveLinkError::FailedToOpenDocument, 0, "Failed to open the document."},
        {LiveLinkError::ErrorInIllustratorSDK, kCantHappenErr, "Error in Illustrator SDK. - 1128353364"},
        {LiveLinkError::LayerHasNoEntities, 0, "Active layer has no entities."},
        // Only the SDK message carries the host's error, also when it is 0 or negative.
        {LiveLinkError::ErrorInIllustratorSDK, -1, "Error in Illustrator SDK. - -1"},
        {LiveLinkError::ErrorInIllustratorSDK, 0, "Error in Illustrator SDK. - 0"},
        {LiveLinkError::CurrentDocumentIsNotKestroPDF, kCantHappenErr,
         "The current document is not an Kestro PDF."},
        {LiveLinkError::ExportMTSIsNotPDF, -7,
         "The specified Master Tool Setting is not an Import/Export Master Tool Setting. Please verify "
         "plug-in preferences and try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Taken anew for each row, because the alerts of earlier rows are still in the log.
        const std::size_t before = Seen().size();
        ReportLiveLinkError(c.code, c.hostError);
        // Stops the test on a mismatch: with no record, back() below would be undefined on an
        // empty log or would read the previous row's alert.
        ASSERT_EQ(Seen().size(), before + 1);
        EXPECT_EQ(Seen().back().kind, sim::UserRecord::Kind::ErrorAlert);
        EXPECT_EQ(Seen().back().text, c.shown);
        // The string made for the alert must be released by the time the call returns. Checking
        // within the loop ties a leak to its row.
        EXPECT_EQ(world.host.Live(sim::HostObject::UnicodeString), 0);
    }
}

// An empty log alone would not show that the host was left untouched, so the calls that make
// strings are counted too.
TEST_F(ReportLiveLinkErrorTest, SuccessAndCodesOutsideTheTableShowNothingAndCallNothing)
{
    // The lowest value is written as a subtraction because 2147483648 does not fit an int, and the
    // list needs elements of one type.
    for (const ai_int32 code : {0, 18, -1, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(code);
        // A real host error goes along each time, so the code alone must decide that nothing is
        // shown.
        ReportLiveLinkError(static_cast<LiveLinkError>(code), kCantHappenErr);
    }
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(world.host.CallCount(kAIUnicodeStringSuite, kMakeString), 0);
}

// Making the string is the step before the alert; when it fails, the error reaches the caller as
// an exception.
TEST_F(ReportLiveLinkErrorTest, AMessageTheHostCannotMakeLeavesAsTheHostsErrorWithoutAnAlert)
{
    const AIErr kNoString = MakeFourCharCode("NOST");
    // Fails the first attempt to make a string, which is the one for this message.
    world.host.FailCall(kAIUnicodeStringSuite, kMakeString, 1, kNoString);
    try {
        // The host error passed in is 0, so the code caught below can only come from the failed
        // string call.
        ReportLiveLinkError(LiveLinkError::NoActiveLiveLink, 0);
        ADD_FAILURE() << "no ai::Error";
    } catch (const ai::Error& error) {
        EXPECT_EQ(error.code(), kNoString);
    }
    EXPECT_TRUE(Seen().empty());
}

} // namespace
