#include "cadpdf/LayersBySpotColour.h"

#include <unordered_map>
#include <vector>

#include "base/ResultSteps.h"
#include "base/Suites.h"

namespace {

bool MovesBySpotColour(ai_int16 type)
{
    return type == kPathArt || type == kCompoundPathArt || type == kTextFrameArt;
}

// Whether a compound path stands anywhere above an object. Every verdict is kept, and a walk up
// stops at the first ancestor already known, so each object's parent is asked once however deep
// its groups nest.
class CompoundPathAncestry {
public:
    ai_int32 IsInside(AIArtHandle art, bool& inside)
    {
        walked_.clear();
        inside = false;
        for (AIArtHandle object = art;;) {
            walked_.push_back(object);
            AIArtHandle parent = nullptr;
            if (const ai_int32 result = sAIArt->GetArtParent(object, &parent); result != kNoErr) {
                return result;
            }
            if (parent == nullptr) {
                break;
            }
            ai_int16 parentType = kUnknownArt;
            if (const ai_int32 result = sAIArt->GetArtType(parent, &parentType); result != kNoErr) {
                return result;
            }
            if (parentType == kCompoundPathArt) {
                inside = true;
                break;
            }
            if (const auto known = verdicts_.find(parent); known != verdicts_.end()) {
                inside = known->second;
                break;
            }
            object = parent;
        }
        // Every object on the way up shares the verdict of the ancestor that decided it.
        for (AIArtHandle object : walked_) {
            verdicts_.emplace(object, inside);
        }
        return kNoErr;
    }

private:
    std::unordered_map<AIArtHandle, bool> verdicts_;
    std::vector<AIArtHandle> walked_;
};

} // namespace

ai_int32 RemoveCompoundPathMembers(AIArtSet artSet)
{
    CompoundPathAncestry ancestry;
    ResultSteps steps;
    AIArtHandle art = nullptr;
    steps([&] { return sAIArtSet->NextInArtSet(artSet, nullptr, &art); });
    while (steps.Ok() && art != nullptr) {
        AIArtHandle next = nullptr;
        bool inside = false;
        steps([&] { return sAIArtSet->NextInArtSet(artSet, art, &next); });
        steps([&] { return ancestry.IsInside(art, inside); });
        if (inside) {
            steps([&] { return sAIArtSet->RemoveArtFromArtSet(artSet, art); });
        }
        art = next;
    }
    return steps.Result();
}

ai_int32 MoveArtOfColourToLayer(const AIColor& colour, AIArtSet artSet, AILayerHandle subLayer)
{
    ResultSteps steps;
    AIArtHandle subLayerGroup = nullptr;
    AIArtHandle art = nullptr;
    steps([&] { return sAIArt->GetFirstArtOfLayer(subLayer, &subLayerGroup); });
    steps([&] { return sAIArtSet->NextInArtSet(artSet, nullptr, &art); });
    while (steps.Ok() && art != nullptr) {
        // Found before `art` may leave the set, so the walk goes on from where it stood.
        AIArtHandle next = nullptr;
        ai_int16 type = kUnknownArt;
        AIBoolean usesColour = false;
        steps([&] { return sAIArtSet->NextInArtSet(artSet, art, &next); });
        steps([&] { return sAIArt->GetArtType(art, &type); });
        if (MovesBySpotColour(type)) {
            steps([&] { return sAIPathStyle->ObjectUsesAIColor(art, &colour, false, false, &usesColour); });
        }
        if (usesColour) {
            AIArtHandle copy = nullptr;
            // Out of the set first, so a later colour never sees an object that moved.
            steps([&] { return sAIArtSet->RemoveArtFromArtSet(artSet, art); });
            steps([&] { return sAIArt->DuplicateArt(art, kPlaceInsideOnTop, subLayerGroup, &copy); });
            steps([&] {
                // Once the copy exists the original goes even when the lock fails, so no object
                // ends up in both layers.
                const ai_int32 locked = sAIArt->SetArtUserAttr(copy, kArtLocked, kArtLocked);
                const ai_int32 disposed = sAIArt->DisposeArt(art);
                return locked != kNoErr ? locked : disposed;
            });
        }
        art = next;
    }
    return steps.Result();
}
