/*
 * Turns a face flag into its dictionary text and tests a record's faces by comparing texts.
 */
#include "livelink/FaceText.h"

#include "cadpdf/DesignInfo.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

const std::string& FaceText(bool outside)
{
    return StringDictionary::Instance().GetString(outside ? DictionaryString::Outside
                                                          : DictionaryString::Inside);
}

bool ShowsOutside(const DesignInfo& record)
{
    return record.GetVisibleFaceName() == FaceText(true);
}

bool IsActuallyOutside(const DesignInfo& record)
{
    // The record holds this face as a dictionary key, so it is looked up before comparing.
    return StringDictionary::Instance().GetString(record.actualFace) == FaceText(true);
}
