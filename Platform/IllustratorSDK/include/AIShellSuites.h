// Host suites of the plug-in shell: notifiers, contexts, user dialogs, file paths, folders, menus,
// Unicode strings, preferences, runtime facts and locale.
#pragma once

#include "AITypes.h"

// Item data of a new menu item: the group it goes into and its text.
struct AIPlatformAddMenuItemData {
    // Plain characters, while the item text is a host string. The name can be one that
    // GetMenuGroupName gave or one passed to AddMenuGroupAsSubMenu.
    const char* groupName;
    // Must be a live string during the AddMenuItem call.
    AIUnicodeStringHandle itemText;
};

// A character buffer the host fills: count characters in a block the host allocated, which the
// caller frees through the SP Blocks Suite.
struct AILocaleNameBuffer {
    // The length has to be taken from here; nothing in this record promises a terminating zero in
    // block.
    ai_int32 count;
    char* block;
};

// Encodings of AIUnicodeStringSuite::Initialize and GetAs.
constexpr ai_int32 kAIPlatformCharacterEncoding = 0;
// The encoding decides how many bytes a text has. An é is the single byte E9 in the platform code
// page, Windows-1252, and the two bytes C3 A9 in UTF-8, so bytes passed under the wrong constant
// give other characters.
constexpr ai_int32 kAIUTF8CharacterEncoding = 1;

// AIFoldersSuite::FindFolder kinds.
constexpr ai_int32 kAIApplicationFolderType = 0;

// AIStringFormatUtilsSuite::GetLocaleName kinds.
constexpr ai_int32 kAIUILocale = 2;

// Name and version are used together to acquire the table, as with the other suites of this
// header.
inline constexpr const char kAINotifierSuite[] = "AI Notifier Suite";
inline constexpr ai_int32 kAINotifierSuiteVersion = 4;

// Notifier registration. [main-thread]
struct AINotifierSuite {
    // type selects the event and is one of the notifier strings in AIMessages.h; name is a
    // separate label. Keep the handle: AINotifierMessage::notifier carries it when the event
    // arrives.
    AIErr (*AddNotifier)(SPPluginRef self, const char* name, const char* type,
                         AINotifierHandle* notifier); /* 0 */
};
// The number must agree with the position of the member in the table; AI_RESERVED entries count
// too.
AI_SLOT(AINotifierSuite, AddNotifier, 0);

inline constexpr const char kAIContextSuite[] = "AI Context Suite";
inline constexpr ai_int32 kAIContextSuiteVersion = 10;

// Application context around work done outside a host message; every push is popped with its token.
// [main-thread]
struct AIContextSuite {
    AI_RESERVED(0);
    // Needs the plug-in's own handle, SPMessageData::self. The token it gives has to be kept until
    // the pop.
    AIErr (*PushAppContext)(SPPluginRef plugin, AIAppContextHandle* appContext); /* 1 */
    // Nested pushes are undone in reverse order. The pop must also be reached when the work in
    // between fails or throws, so a scope object suits it well.
    AIErr (*PopAppContext)(AIAppContextHandle appContext);                       /* 2 */
};
AI_SLOT(AIContextSuite, PushAppContext, 1);
AI_SLOT(AIContextSuite, PopAppContext, 2);

inline constexpr const char kAIUserSuite[] = "AI User Suite";
inline constexpr ai_int32 kAIUserSuiteVersion = 21;

// Number formatting and the dialogs the user sees. [main-thread]
struct AIUserSuite {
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
    // precision is a separate argument, so the value need not be rounded beforehand. The formatted
    // text is a new host string for the caller to destroy.
    AIErr (*GetFormattedNumber)(AIReal value, ai_int32 precision, AIUnicodeStringHandle* formatted); /* 11 */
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
    AI_RESERVED(23);
    AI_RESERVED(24);
    AI_RESERVED(25);
    AI_RESERVED(26);
    AI_RESERVED(27);
    AI_RESERVED(28);
    AI_RESERVED(29);
    AI_RESERVED(30);
    AI_RESERVED(31);
    AI_RESERVED(32);
    AI_RESERVED(33);
    AI_RESERVED(34);
    AI_RESERVED(35);
    AI_RESERVED(36);
    AI_RESERVED(37);
    AI_RESERVED(38);
    AI_RESERVED(39);
    // Gives a path, not text. The caller disposes it, and GetFullPath turns it into a string.
    AIErr (*GetDirectoryDialog)(AIUnicodeStringHandle title, AIFilePathHandle* folder); /* 40 */
    AI_RESERVED(41);
    AI_RESERVED(42);
    AI_RESERVED(43);
    AI_RESERVED(44);
    // Returns the user's answer itself, so the result must not be tested as an AIErr.
    ai_int32 (*YesNoAlert)(AIUnicodeStringHandle question); /* 45 */
    // Returns nothing, so the caller cannot learn whether the message was shown.
    void (*ErrorAlert)(AIUnicodeStringHandle message);      /* 46 */
    void (*MessageAlert)(AIUnicodeStringHandle message);    /* 47 */
};
AI_SLOT(AIUserSuite, GetFormattedNumber, 11);
AI_SLOT(AIUserSuite, GetDirectoryDialog, 40);
AI_SLOT(AIUserSuite, YesNoAlert, 45);
AI_SLOT(AIUserSuite, ErrorAlert, 46);
AI_SLOT(AIUserSuite, MessageAlert, 47);

inline constexpr const char kAIFilePathSuite[] = "AI File Path Suite";
inline constexpr ai_int32 kAIFilePathSuiteVersion = 8;

// File paths; every path handed out is disposed by the caller. [main-thread]
struct AIFilePathSuite {
    AI_RESERVED(0);
    // Takes the handle by value and so cannot clear the caller's variable. Code that may run its
    // cleanup twice has to reset that variable itself.
    AIErr (*DisposeFilePath)(AIFilePathHandle path); /* 1 */
    AI_RESERVED(2);
    AI_RESERVED(3);
    AI_RESERVED(4);
    AI_RESERVED(5);
    AI_RESERVED(6);
    AI_RESERVED(7);
    AI_RESERVED(8);
    // Extends the given path in place: there is no output argument. To build two files from one
    // folder, the second needs a path of its own, or it would be appended to the first.
    AIErr (*AddComponent)(AIFilePathHandle path, AIUnicodeStringHandle component); /* 9 */
    AI_RESERVED(10);
    AI_RESERVED(11);
    AI_RESERVED(12);
    // The answer is in exists. A returned code of 0 means only that the check ran, not that the
    // file is there.
    AIErr (*Exists)(AIFilePathHandle path, AIBoolean* exists); /* 13 */
    AI_RESERVED(14);
    // Makes a new path next to the string it came from, so the caller has two objects to release,
    // each through its own suite.
    AIErr (*NewFilePathFromString)(AIUnicodeStringHandle path, AIBoolean expandName, ai_int32 reserved,
                                   AIFilePathHandle* filePath); /* 15 */
    AI_RESERVED(16);
    AI_RESERVED(17);
    AI_RESERVED(18);
    AI_RESERVED(19);
    // The text is a host string for the caller to destroy; disposing the path does not take care
    // of it. displayName chooses between a form for the user and the plain path.
    AIErr (*GetFullPath)(AIFilePathHandle path, AIBoolean displayName, AIUnicodeStringHandle* text); /* 20 */
};
AI_SLOT(AIFilePathSuite, DisposeFilePath, 1);
AI_SLOT(AIFilePathSuite, AddComponent, 9);
AI_SLOT(AIFilePathSuite, Exists, 13);
AI_SLOT(AIFilePathSuite, NewFilePathFromString, 15);
AI_SLOT(AIFilePathSuite, GetFullPath, 20);

inline constexpr const char kAIFoldersSuite[] = "AI Folders Suite";
inline constexpr ai_int32 kAIFoldersSuiteVersion = 5;

// The host's well-known folders. [main-thread]
struct AIFoldersSuite {
    // The folder is a path handle like those of AIFilePathSuite and is disposed there.
    // AddComponent can extend it to a file inside the folder.
    AIErr (*FindFolder)(ai_int32 type, AIBoolean createFolder, AIFilePathHandle* folder); /* 0 */
};
AI_SLOT(AIFoldersSuite, FindFolder, 0);

inline constexpr const char kAIMenuSuite[] = "AI Menu Suite";
inline constexpr ai_int32 kAIMenuSuiteVersion = 11;

// Menu items and groups. [main-thread]
struct AIMenuSuite {
    // The group is named inside data, so it must be known before the item is added. The handle
    // given back is needed for CheckItem and to recognise the item in an AIMenuMessage.
    AIErr (*AddMenuItem)(SPPluginRef self, const char* key, const AIPlatformAddMenuItemData* data,
                         ai_int32 options, AIMenuItemHandle* menuItem); /* 0 */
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
    // Sets the mark to the state given and does not toggle it, so repeated calls with the same
    // value are harmless.
    AIErr (*CheckItem)(AIMenuItemHandle menuItem, AIBoolean checkIt); /* 16 */
    AI_RESERVED(17);
    AI_RESERVED(18);
    // Hangs a new group under an existing item, so that item is added first. Items for the submenu
    // are then added with this group's name as their groupName.
    AIErr (*AddMenuGroupAsSubMenu)(const char* name, ai_int32 options, AIMenuItemHandle menuItem,
                                   AIMenuGroup* group);              /* 19 */
    // Together with CountMenuGroups and GetNthMenuGroup this finds a group by name: count, fetch
    // one after another, compare the names.
    AIErr (*GetMenuGroupName)(AIMenuGroup group, const char** name); /* 20 */
    AI_RESERVED(21);
    AI_RESERVED(22);
    AI_RESERVED(23);
    // The count can change when a group is added, so it should be read again after
    // AddMenuGroupAsSubMenu.
    AIErr (*CountMenuGroups)(ai_int32* count);                /* 24 */
    AIErr (*GetNthMenuGroup)(ai_int32 n, AIMenuGroup* group); /* 25 */
};
AI_SLOT(AIMenuSuite, AddMenuItem, 0);
AI_SLOT(AIMenuSuite, CheckItem, 16);
AI_SLOT(AIMenuSuite, AddMenuGroupAsSubMenu, 19);
AI_SLOT(AIMenuSuite, GetMenuGroupName, 20);
AI_SLOT(AIMenuSuite, CountMenuGroups, 24);
AI_SLOT(AIMenuSuite, GetNthMenuGroup, 25);

inline constexpr const char kAIUnicodeStringSuite[] = "AI Unicode String Suite";
inline constexpr ai_int32 kAIUnicodeStringSuiteVersion = 9;

// Host Unicode strings; every string handed out is disposed by the caller. [main-thread]
struct AIUnicodeStringSuite {
    // Creates the string from byteLength bytes, counted in bytes and not in characters: "é" in
    // UTF-8 needs 2. The length is explicit, so the bytes may come from the middle of a larger
    // buffer.
    AIErr (*Initialize)(AIUnicodeStringHandle* str, const char* bytes, ai_int32 byteLength,
                        ai_int32 encoding); /* 0 */
    AI_RESERVED(1);
    AI_RESERVED(2);
    // Ends the life of the string. Handles come from Initialize and from functions of other
    // suites, such as GetFullPath or GetSwatchName, and all of them end here.
    AIErr (*Destroy)(AIUnicodeStringHandle str);                            /* 3 */
    // Changes str itself; no new string is handed out, so there is nothing more to destroy.
    AIErr (*Append)(AIUnicodeStringHandle str, AIUnicodeStringHandle tail); /* 4 */
    AI_RESERVED(5);
    AI_RESERVED(6);
    AI_RESERVED(7);
    AI_RESERVED(8);
    AI_RESERVED(9);
    // Compares a range of one string with a range of the other, each given by a start and a count.
    // The result is the outcome of the comparison, not an error code: 0 means equal.
    ai_int32 (*Compare)(AIUnicodeStringHandle str, ai_int32 pos, ai_int32 num, AIUnicodeStringHandle other,
                        ai_int32 otherPos, ai_int32 otherNum); /* 10 */
    AI_RESERVED(11);
    AI_RESERVED(12);
    AI_RESERVED(13);
    AI_RESERVED(14);
    AI_RESERVED(15);
    // Returns the length directly, so there is no code to tell a failure from a count.
    ai_int32 (*Length)(AIUnicodeStringHandle str); /* 16 */
    AI_RESERVED(17);
    AI_RESERVED(18);
    AI_RESERVED(19);
    AI_RESERVED(20);
    AI_RESERVED(21);
    AI_RESERVED(22);
    AI_RESERVED(23);
    AI_RESERVED(24);
    AI_RESERVED(25);
    AI_RESERVED(26);
    AI_RESERVED(27);
    AI_RESERVED(28);
    AI_RESERVED(29);
    AI_RESERVED(30);
    AI_RESERVED(31);
    AI_RESERVED(32);
    AI_RESERVED(33);
    AI_RESERVED(34);
    AI_RESERVED(35);
    // Lends a view of the text without copying it. Read exactly length units and do not count on a
    // terminator; copy them if they are needed after the string is changed or destroyed.
    AIErr (*GetUTF16Buffer)(AIUnicodeStringHandle str, const ASUnicode** buffer, ai_int32* length); /* 36 */
    // bufferSize is in bytes and must allow for the encoding: a euro sign takes 1 byte in
    // Windows-1252 but 3 in UTF-8. The platform encoding loses characters outside its code page,
    // which become '?', so text that must survive a round trip needs UTF-8.
    AIErr (*GetAs)(AIUnicodeStringHandle str, ai_int32 encoding, char* buffer, ai_int32 bufferSize,
                   ai_int32* byteLength); /* 37 */
};
AI_SLOT(AIUnicodeStringSuite, Initialize, 0);
AI_SLOT(AIUnicodeStringSuite, Destroy, 3);
AI_SLOT(AIUnicodeStringSuite, Append, 4);
AI_SLOT(AIUnicodeStringSuite, Compare, 10);
AI_SLOT(AIUnicodeStringSuite, Length, 16);
AI_SLOT(AIUnicodeStringSuite, GetUTF16Buffer, 36);
AI_SLOT(AIUnicodeStringSuite, GetAs, 37);

inline constexpr const char kAIPreferenceSuite[] = "AI Preference Suite";
inline constexpr ai_int32 kAIPreferenceSuiteVersion = 7;

// The host's preference store, addressed by (prefix, key). [main-thread]
struct AIPreferenceSuite {
    // The value is typed by the function used, so a key should be read with the getter that
    // matches its setter. Flags here are ASBoolean, not the AIBoolean used by most other suites.
    AIErr (*GetBooleanPreference)(const char* prefix, const char* suffix, ASBoolean* value); /* 0 */
    AIErr (*PutBooleanPreference)(const char* prefix, const char* suffix, ASBoolean value);  /* 1 */
    AIErr (*GetIntegerPreference)(const char* prefix, const char* suffix, ai_int32* value);  /* 2 */
    AIErr (*PutIntegerPreference)(const char* prefix, const char* suffix, ai_int32 value);   /* 3 */
    AI_RESERVED(4);
    AI_RESERVED(5);
    // valueSize is the capacity of value and limits what the host may write, so it must be the
    // size of the real array, not of a pointer to it.
    AIErr (*GetStringPreference)(const char* prefix, const char* suffix, char* value,
                                 ai_uint32 valueSize);                                       /* 6 */
    // Has no length argument: the value ends at its first zero byte, and binary data would be cut
    // there.
    AIErr (*PutStringPreference)(const char* prefix, const char* suffix, const char* value); /* 7 */
};
AI_SLOT(AIPreferenceSuite, GetBooleanPreference, 0);
AI_SLOT(AIPreferenceSuite, PutBooleanPreference, 1);
AI_SLOT(AIPreferenceSuite, GetIntegerPreference, 2);
AI_SLOT(AIPreferenceSuite, PutIntegerPreference, 3);
AI_SLOT(AIPreferenceSuite, GetStringPreference, 6);
AI_SLOT(AIPreferenceSuite, PutStringPreference, 7);

inline constexpr const char kAIRuntimeSuite[] = "AI Runtime Suite";
inline constexpr ai_int32 kAIRuntimeSuiteVersion = 14;

// Facts about the running host. [main-thread]
struct AIRuntimeSuite {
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
    // Returns the version number itself, not an AIErr.
    ai_int32 (*GetAppMajorVersion)(void); /* 11 */
};
AI_SLOT(AIRuntimeSuite, GetAppMajorVersion, 11);

inline constexpr const char kAIStringFormatUtilsSuite[] = "AI String Format Utils Suite";
inline constexpr ai_int32 kAIStringFormatUtilsSuiteVersion = 3;

// Locale of the host's user interface. [main-thread]
struct AIStringFormatUtilsSuite {
    // Fills in a count and a block; the block is still to be freed by the caller once its
    // characters have been copied.
    AIErr (*GetLocaleName)(ai_int32 kind, AILocaleNameBuffer* name);        /* 0 */
    // Expects plain characters without a length, so a name from GetLocaleName is first copied into
    // a string of count characters with a terminating zero.
    AIErr (*GetLanguageFromLocale)(const char* locale, ai_int32* language); /* 1 */
};
AI_SLOT(AIStringFormatUtilsSuite, GetLocaleName, 0);
AI_SLOT(AIStringFormatUtilsSuite, GetLanguageFromLocale, 1);

inline constexpr const char kAIAssertionSuite[] = "AI Assertion Suite";
inline constexpr ai_int32 kAIAssertionSuiteVersion = 1;

// Host-side assertions; held, never called. [main-thread]
struct AIAssertionSuite {
    // Declared so that the table has its full shape when the suite is acquired.
    void (*Assert)(AIBoolean condition, const char* message); /* 0 */
};
AI_SLOT(AIAssertionSuite, Assert, 0);
