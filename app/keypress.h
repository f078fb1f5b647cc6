// Key-press handlers for edits: each typed key as one character that the handler may change or drop.
#pragma once

#include <functional>

class QLineEdit;

// Calls handler for every key typed into edit, before the edit sees it. The key arrives as one
// character: '\r' for Enter, '\t' for Tab, '\b' for Backspace, 27 for Escape, printable ASCII as
// itself. Setting it to 0 drops the key; another character is typed instead. Keys that are no
// single ASCII character pass untouched without calling handler.
void OnKeyPress(QLineEdit* edit, std::function<void(char& key)> handler);
