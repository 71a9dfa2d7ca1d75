// The update sequence the worker runs for an Update: the CAD's opening call, the placement, the 3D
// refresh and the closing call.
#include "livelink/CadAutomationWrappers.h"
#include "livelink/Completes.h"
#include "livelink/LiveLink.h"

void LiveLink::UpdateGraphic() noexcept
{
    request = LiveLinkRequest::None;
    const bool completed = Completes([this] {
        application->BeginUpdate();
        PlaceGraphic();
        Refresh3DGraphics(designInfo);
        // A 3D refresh that failed has dropped the link: there is nothing left to close.
        if (application) {
            application->EndUpdate();
        }
    });
    if (completed) {
        return;
    }
    if (application) {
        // Whatever it answers, the link goes.
        Completes([this] { application->EndUpdate(); });
    }
    running = false;
    Disconnect();
}
