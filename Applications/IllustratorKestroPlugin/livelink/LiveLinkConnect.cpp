// Making and breaking the link: the worker's COM initialisation, the CAD application object and the
// version it must have.
#include <array>

#include "livelink/CadAutomationWrappers.h"
#include "livelink/LiveLink.h"
#include "objbase.h"

namespace {

constexpr OLECHAR kProgId[] = u"Kestro.Application";
// Any server the machine has registered, asking COM for the 32-bit build where both are.
constexpr DWORD kClassContext = CLSCTX_SERVER | CLSCTX_ACTIVATE_32_BIT_SERVER;

// The oldest CAD version whose automation Live Link speaks, compared part by part.
constexpr std::array<LONG, 4> kLowestVersion = {11, 1, 2, 0};

bool IsAccepted(const std::array<LONG, 4>& version)
{
    return version >= kLowestVersion;
}

} // namespace

LiveLinkError LiveLink::Connect()
{
    request = LiveLinkRequest::None;

    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(kProgId, &clsid))) {
        return LiveLinkError::CouldNotEstablishLiveLink;
    }
    // Its result is not looked at: on this fresh thread it can only enter the apartment.
    CoInitialize(nullptr);
    comInitialized = true;

    IUnknownPtr created;
    {
        IUnknown* raw = nullptr;
        const HRESULT hr =
            CoCreateInstance(clsid, nullptr, kClassContext, IID_IUnknown, reinterpret_cast<void**>(&raw));
        created.Attach(raw);
        if (FAILED(hr)) {
            return LiveLinkError::CouldNotEstablishLiveLink;
        }
    }
    {
        CadApplication* raw = nullptr;
        const HRESULT hr = created->QueryInterface(IID_CadApplication, reinterpret_cast<void**>(&raw));
        application.Attach(raw);
        created = nullptr;
        if (FAILED(hr) || !application) {
            application = nullptr;
            return LiveLinkError::CouldNotEstablishLiveLink;
        }
    }

    std::array<LONG, 4> version{};
    {
        // A missing information or version object raises E_POINTER, as a failed read does.
        const CadVersionPtr parts = application->GetApplicationInfo()->GetVersion();
        version = {parts->GetMajor(), parts->GetMinor(), parts->GetRevision(), parts->GetBuild()};
    }
    if (!IsAccepted(version)) {
        Disconnect();
        return LiveLinkError::IncompatibleLiveLinkKestroVersion;
    }
    state = LiveLinkState::Waiting;
    return LiveLinkError::None;
}

void LiveLink::Disconnect() noexcept
{
    request = LiveLinkRequest::None;
    // Releases report nothing; they cannot fail here. Every CAD object goes before COM is left.
    documentLayer = nullptr;
    application = nullptr;
    if (comInitialized) {
        CoUninitialize();
        comInitialized = false;
    }
    state = LiveLinkState::Disconnected;
    waitReason = LiveLinkWaitReason::None;
}
