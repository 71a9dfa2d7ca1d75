// The plug-in's entry point, its only exported symbol. The host calls it on its main thread for
// every message, one at a time, and receives a 32-bit result code. [main-thread]
#pragma once

#include "AITypes.h"

extern "C" [[gnu::visibility("default")]] ASErr PluginMain(char* caller, char* selector, void* message);
