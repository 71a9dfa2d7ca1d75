#include "cadpdf/LayersBySpotColour.h"

#include "base/Suites.h"

namespace {

bool MovesBySpotColour(ai_int16 type)
{
    return type == kPathArt || type == kCompoundPathArt || type == kTextFrameArt;
}

} // namespace

ai_int32 RemoveCompoundPathMembers(AIArtSet artSet)
{
    AIArtHandle art = nullptr;
    ai_int32 result = sAIArtSet->NextInArtSet(artSet, nullptr, &art);
    while (result == kNoErr && art != nullptr) {
        AIArtHandle next = nullptr;
        result = sAIArtSet->NextInArtSet(artSet, art, &next);
        AIArtHandle parent = nullptr;
        if (result == kNoErr) {
            result = sAIArt->GetArtParent(art, &parent);
        }
        ai_int16 parentType = kUnknownArt;
        if (result == kNoErr && parent != nullptr) {
            result = sAIArt->GetArtType(parent, &parentType);
        }
        if (result == kNoErr && parentType == kCompoundPathArt) {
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
