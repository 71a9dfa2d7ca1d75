/*
 * Looks up each label's number in the shared string dictionary and appends the text under the
 * label's key.
 */
#include "panels/PayloadLabels.h"

#include "panels/PayloadElement.h"
#include "strings/StringDictionary.h"

void AppendLabels(std::span<const PayloadLabel> labels, std::string& out)
{
    const StringDictionary& dictionary = StringDictionary::Instance();
    for (const PayloadLabel& label : labels) {
        AppendTaggedValue(label.key, dictionary.GetString(label.number), out);
    }
}
