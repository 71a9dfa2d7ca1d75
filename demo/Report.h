// Printing for the demo session: one line per step, result codes as their four characters, and
// what the host shows the user.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "IllustratorHost/Host.h"

// "0 (done)", "'CANT'" or the decimal value of a code that is not four printable characters.
std::string CodeText(ASErr code);

// One step of the session and the host's answer to it.
void Step(const std::string& what, ASErr result);

// The menu items the plug-in added, indented under their groups.
void PrintPluginMenus(const sim::Host& host);

// The user records from index `from` on: alerts, questions and dialogs with their text.
void PrintUserRecords(const sim::Host& host, std::size_t from);

// A document's layers with their colours, lock and template flags and art, then the artboard and
// the view.
void PrintDocument(const sim::DocumentState& document);

// The items of a tagged-text payload as (key, value), in order.
std::vector<std::pair<std::string, std::string>> PayloadItems(const std::string& payload);

// The value of the key's item in a tagged-text payload; empty without one.
std::string PayloadValue(const std::string& payload, const std::string& key);

// A tagged-text payload, one "key = value" line each, indented.
void PrintPayload(const std::string& payload);
