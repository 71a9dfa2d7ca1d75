/*
 * Fills a result step by step and returns at the first null answer, so the pointers found earlier
 * stay set, the later ones stay null and missing says where the asking stopped.
 */
#include "livelink/ActiveCadLayer.h"

#include "livelink/CadAutomationWrappers.h"

ActiveCadLayer AskActiveLayer(const CadApplicationPtr& application)
{
    ActiveCadLayer active;
    active.database = application->GetActiveDatabase();
    if (!active.database) {
        active.missing = LiveLinkError::NoActiveDatabase;
        return active;
    }
    active.drawing = application->GetActiveDrawing();
    if (!active.drawing) {
        active.missing = LiveLinkError::NoActiveDrawing;
        return active;
    }
    active.layer = active.drawing->GetActiveLayer();
    if (!active.layer) {
        active.missing = LiveLinkError::NoActiveLayer;
    }
    return active;
}
