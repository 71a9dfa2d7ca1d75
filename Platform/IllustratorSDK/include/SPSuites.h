// The basic suite, through which every other suite is acquired, and the SP suites for plug-in
// access, plug-in names and memory blocks.
#pragma once

#include "AITypes.h"

// [main-thread] Acquire returns a table owned by the host, valid until the matching release.
struct SPBasicSuite {
    SPErr (*AcquireSuite)(const char* name, ai_int32 version, const void** suite); /* 0 */
    SPErr (*ReleaseSuite)(const char* name, ai_int32 version);                     /* 1 */
    AI_RESERVED(2);
    AI_RESERVED(3);
    AI_RESERVED(4);
    AI_RESERVED(5);
};
AI_SLOT(SPBasicSuite, AcquireSuite, 0);
AI_SLOT(SPBasicSuite, ReleaseSuite, 1);

inline constexpr const char kSPAccessSuite[] = "SP Access Suite";
inline constexpr ai_int32 kSPAccessSuiteVersion = 3;

// Keeps a plug-in's code in memory while the access reference is held.
struct SPAccessSuite {
    SPErr (*AcquirePlugin)(SPPluginRef plugin, SPAccessRef* access); /* 0 */
    SPErr (*ReleasePlugin)(SPAccessRef access);                      /* 1 */
};
AI_SLOT(SPAccessSuite, AcquirePlugin, 0);
AI_SLOT(SPAccessSuite, ReleasePlugin, 1);

inline constexpr const char kSPPluginsSuite[] = "SP Plug-ins Suite";
inline constexpr ai_int32 kSPPluginsSuiteVersion = 6;

struct SPPluginsSuite {
    AI_RESERVED(0);
    AI_RESERVED(1);
    AI_RESERVED(2);
    AI_RESERVED(3);
    AI_RESERVED(4);
    AI_RESERVED(5);
    AI_RESERVED(6);
    AI_RESERVED(7);
    AI_RESERVED(8);
    AI_RESERVED(9);
    AI_RESERVED(10);
    AI_RESERVED(11);
    AI_RESERVED(12);
    AI_RESERVED(13);
    AI_RESERVED(14);
    AI_RESERVED(15);
    AI_RESERVED(16);
    AI_RESERVED(17);
    AI_RESERVED(18);
    AI_RESERVED(19);
    AI_RESERVED(20);
    AI_RESERVED(21);
    AI_RESERVED(22);
    SPErr (*SetPluginName)(SPPluginRef plugin, const char* name); /* 23 */
};
AI_SLOT(SPPluginsSuite, SetPluginName, 23);

inline constexpr const char kSPBlocksSuite[] = "SP Blocks Suite";
inline constexpr ai_int32 kSPBlocksSuiteVersion = 2;

// Blocks the host allocated for the caller; the caller frees each one exactly once.
struct SPBlocksSuite {
    AI_RESERVED(0);
    SPErr (*FreeBlock)(void* block); /* 1 */
};
AI_SLOT(SPBlocksSuite, FreeBlock, 1);
