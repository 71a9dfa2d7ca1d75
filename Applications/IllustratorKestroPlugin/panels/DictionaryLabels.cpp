/*
 * Writes each label's dictionary text under its key to the end of the caller's payload text,
 * keeping what is already there.
 */
#include "panels/DictionaryLabels.h"

#include "panels/PayloadElement.h"
#include "strings/StringDictionary.h"

void AppendDictionaryLabels(std::span<const DictionaryLabel> labels, std::string& out)
{
    const StringDictionary& dictionary = StringDictionary::Instance();
    for (const DictionaryLabel& label : labels) {
        AppendTaggedValue(label.key, dictionary.GetString(label.number), out);
    }
}
