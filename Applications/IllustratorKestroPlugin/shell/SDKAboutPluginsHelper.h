// Shows the About box: one message alert with the title, an empty line and the description.
#pragma once

#include "AIMessages.h"
#include "AIShellSuites.h"

class SDKAboutPluginsHelper {
public:
    SDKAboutPluginsHelper() = default;
    SDKAboutPluginsHelper(const SDKAboutPluginsHelper&) = delete;
    SDKAboutPluginsHelper& operator=(const SDKAboutPluginsHelper&) = delete;
    virtual ~SDKAboutPluginsHelper() = default;

    // Acquires its own AI User Suite through the message's basic suite for the alert and gives it
    // back; shows nothing when the suite cannot be had. A null title or description is empty text.
    // Throws ai::Error when a host string cannot be made. [main-thread]
    void PopAboutBox(SPMessageData* message, const char* title, const char* description);

private:
    AIUserSuite* userSuite = nullptr;
};
