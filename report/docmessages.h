// The plant document's messages as the report writes them: one line each on the error stream.
#pragma once

#include "document/plantdocument.h"

#include <string>
#include <vector>

namespace sunvera {

// text on one line: the line breaks of the message boxes ("\r") become blanks.
std::string OneLine(std::string text);

// What an operation of the document said: its information as "Title: text" lines, in order, and the
// text of its first error (empty when it gave none).
struct TSaid {
    std::vector<std::string> Lines;
    std::string Error;
};
TSaid Said(const TDocResult& result);

} // namespace sunvera
