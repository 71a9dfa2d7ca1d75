/*
 * Holds the preferences in memory, loading them once at construction and rewriting the whole file
 * on each Put. An empty path keeps them in memory only.
 */
#include "model/PreferenceStore.h"

#include "model/PreferenceFile.h"

namespace sim {

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file))
{
    if (!file_.empty()) {
        values_ = ReadPreferenceFile(file_);
    }
}

const PreferenceValue* PreferenceStore::Find(const PreferenceKey& key, PreferenceValue::Kind kind) const
{
    auto found = values_.find(key);
    return found == values_.end() || found->second.kind != kind ? nullptr : &found->second;
}

bool PreferenceStore::Put(const PreferenceKey& key, PreferenceValue value)
{
    // Replaces a value of another kind too, after which Find with the old kind gives null.
    values_[key] = std::move(value);
    return file_.empty() || WritePreferenceFile(file_, values_);
}

} // namespace sim
