// Owners of the host objects that document work makes: art sets, artboard lists and artboard
// property records. Each gives its object back to the host when it goes, on every path; a failed
// creation leaves the owner empty. [main-thread]
#pragma once

#include "base/Suites.h"

class OwnedArtSet {
public:
    OwnedArtSet() = default;
    ~OwnedArtSet()
    {
        if (set_ != nullptr) {
            sAIArtSet->DisposeArtSet(&set_);
        }
    }
    OwnedArtSet(const OwnedArtSet&) = delete;
    OwnedArtSet& operator=(const OwnedArtSet&) = delete;

    AIErr Create() { return sAIArtSet->NewArtSet(&set_); }
    AIArtSet get() const noexcept { return set_; }

private:
    AIArtSet set_ = nullptr;
};

class OwnedArtboardList {
public:
    OwnedArtboardList() = default;
    ~OwnedArtboardList() { Release(); }
    OwnedArtboardList(const OwnedArtboardList&) = delete;
    OwnedArtboardList& operator=(const OwnedArtboardList&) = delete;

    AIErr Create() { return sAIArtboard->GetArtboardList(&list_); }
    // Gives the list back now, with the host's answer; the owner is empty afterwards.
    AIErr Release()
    {
        AIErr result = kNoErr;
        if (list_ != nullptr) {
            result = sAIArtboard->ReleaseArtboardList(list_);
            list_ = nullptr;
        }
        return result;
    }
    AIArtboardListHandle get() const noexcept { return list_; }

private:
    AIArtboardListHandle list_ = nullptr;
};

class OwnedArtboardProperties {
public:
    OwnedArtboardProperties() = default;
    ~OwnedArtboardProperties()
    {
        if (properties_ != nullptr) {
            sAIArtboard->Dispose(properties_);
        }
    }
    OwnedArtboardProperties(const OwnedArtboardProperties&) = delete;
    OwnedArtboardProperties& operator=(const OwnedArtboardProperties&) = delete;

    AIErr Create() { return sAIArtboard->Init(&properties_); }
    AIArtboardPropertiesHandle get() const noexcept { return properties_; }

private:
    AIArtboardPropertiesHandle properties_ = nullptr;
};
