#include "cadpdf/LayersBySpotColour.h"

#include <unordered_map>
#include <vector>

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
    AIArtHandle art = nullptr;
    ai_int32 result = sAIArtSet->NextInArtSet(artSet, nullptr, &art);
    while (result == kNoErr && art != nullptr) {
        AIArtHandle next = nullptr;
        result = sAIArtSet->NextInArtSet(artSet, art, &next);
        bool inside = false;
        if (result == kNoErr) {
            result = ancestry.IsInside(art, inside);
        }
        if (result == kNoErr && inside) {
            result = sAIArtSet->RemoveArtFromArtSet(artSet, art);
        }
        art = next;
    }
    return result;
}

ai_int32 MoveArtOfColourToLayer(const AIColor& colour, AIArtSet artSet, AILayerHandle subLayer)
{
    AIArtHandle subLayerGroup = nullptr;
    ai_int32 result = sAIArt->GetFirstArtOfLayer(subLayer, &subLayerGroup);
    AIArtHandle art = nullptr;
    if (result == kNoErr) {
        result = sAIArtSet->NextInArtSet(artSet, nullptr, &art);
    }
    while (result == kNoErr && art != nullptr) {
        // Found before `art` may leave the set, so the walk goes on from where it stood.
        AIArtHandle next = nullptr;
        result = sAIArtSet->NextInArtSet(artSet, art, &next);
        ai_int16 type = kUnknownArt;
        if (result == kNoErr) {
            result = sAIArt->GetArtType(art, &type);
        }
        AIBoolean usesColour = false;
        if (result == kNoErr && MovesBySpotColour(type)) {
            result = sAIPathStyle->ObjectUsesAIColor(art, &colour, false, false, &usesColour);
        }
        if (result == kNoErr && usesColour) {
            // Out of the set first, so a later colour never sees an object that moved.
            result = sAIArtSet->RemoveArtFromArtSet(artSet, art);
            AIArtHandle copy = nullptr;
            if (result == kNoErr) {
                result = sAIArt->DuplicateArt(art, kPlaceInsideOnTop, subLayerGroup, &copy);
            }
            if (result == kNoErr) {
                // Once the copy exists the original goes even when the lock fails, so no object
                // ends up in both layers.
                const ai_int32 locked = sAIArt->SetArtUserAttr(copy, kArtLocked, kArtLocked);
                const ai_int32 disposed = sAIArt->DisposeArt(art);
                result = locked != kNoErr ? locked : disposed;
            }
        }
        art = next;
    }
    return result;
}
