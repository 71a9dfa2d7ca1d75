/*
 * Defines the atomic plug-in pointer, constant-initialised to null before dynamic initialisers
 * run.
 */
#include "base/PluginCommands.h"

constinit std::atomic<PluginCommands*> GlobalPluginInstance{nullptr};
