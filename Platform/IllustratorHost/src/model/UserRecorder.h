// What the user saw, and the answers a test scripted for the questions and dialogs to come.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "IllustratorHost/Host.h"

namespace sim {

struct UserRecorder {
    std::vector<UserRecord> log;
    std::deque<ai_int32> questionAnswers;
    std::deque<std::optional<std::filesystem::path>> directoryAnswers;
};

} // namespace sim
