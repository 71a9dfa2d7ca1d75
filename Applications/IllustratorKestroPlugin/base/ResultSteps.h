// ResultSteps: work that answers with a host result code, run step by step only while every step
// so far answered 0. The first non-zero code ends the run and stays its result; the steps after it
// are not made. One run belongs to one caller, on the thread that makes its calls.
#pragma once

#include <utility>

#include "AITypes.h"

class ResultSteps {
public:
    // Runs `step` while the run is at 0 and keeps its code. True while the run is still at 0.
    template <typename Step> bool operator()(Step&& step)
    {
        if (result_ == kNoErr) {
            result_ = std::forward<Step>(step)();
        }
        return result_ == kNoErr;
    }

    bool Ok() const noexcept { return result_ == kNoErr; }
    // 0, or the code of the step that failed.
    ai_int32 Result() const noexcept { return result_; }

private:
    ai_int32 result_ = kNoErr;
};
