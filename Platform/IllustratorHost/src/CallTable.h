// Counts every suite operation call and fails the calls a test scripted, keyed by (suite name,
// position in the suite table).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AITypes.h"

namespace sim {

// A suite operation: its suite's name and its position in the suite table.
struct CallSite {
    const char* suite = nullptr;
    int position = 0;
};

class CallTable {
public:
    // Counts the call; returns the injected code for it, or kNoErr.
    ASErr Enter(std::string_view suite, int position);

    // The suite operation in progress, innermost first; a null suite outside every call.
    CallSite Current() const { return current_; }
    // Marks an operation as in progress for its lifetime. Operations nest when the host sends a
    // notification from inside one (opening a document).
    class Scope {
    public:
        Scope(CallTable& table, CallSite site) : table_(table), outer_(table.current_)
        {
            table.current_ = site;
        }
        ~Scope() { table_.current_ = outer_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CallTable& table_;
        CallSite outer_;
    };

    void FailCall(const std::string& suite, int position, int nth, ASErr code);
    void FailCallsFrom(const std::string& suite, int position, int nth, ASErr code);
    int CallCount(const std::string& suite, int position) const;

private:
    struct Rule {
        int call;        // the call number the rule applies to (1-based, since the table began)
        bool persistent; // also every later call
        ASErr code;
    };
    struct Operation {
        int calls = 0;
        std::vector<Rule> rules;
    };
    Operation& At(const std::string& suite, int position);

    std::map<std::pair<std::string, int>, Operation, std::less<>> operations_;
    CallSite current_;
};

} // namespace sim
