#include "CallTable.h"

#include <stdexcept>

namespace sim {

CallTable::Operation& CallTable::At(const std::string& suite, int position)
{
    return operations_[{suite, position}];
}

ASErr CallTable::Enter(std::string_view suite, int position)
{
    Operation& operation = At(std::string(suite), position);
    ++operation.calls;
    for (const Rule& rule : operation.rules) {
        if (operation.calls == rule.call || (rule.persistent && operation.calls > rule.call)) {
            return rule.code;
        }
    }
    return kNoErr;
}

void CallTable::FailCall(const std::string& suite, int position, int nth, ASErr code)
{
    if (nth < 1) {
        throw std::invalid_argument("FailCall: nth counts from 1");
    }
    Operation& operation = At(suite, position);
    operation.rules.push_back({operation.calls + nth, false, code});
}

void CallTable::FailCallsFrom(const std::string& suite, int position, int nth, ASErr code)
{
    if (nth < 1) {
        throw std::invalid_argument("FailCallsFrom: nth counts from 1");
    }
    Operation& operation = At(suite, position);
    operation.rules.push_back({operation.calls + nth, true, code});
}

int CallTable::CallCount(const std::string& suite, int position) const
{
    auto found = operations_.find(std::pair<std::string, int>{suite, position});
    return found == operations_.end() ? 0 : found->second.calls;
}

} // namespace sim
