// The legacy .xls reader on FreeXL, run only inside sunvera-xls: FreeXL 1.0.6 overruns a stack
// buffer on some damaged files, so that no program of Sunvera calls it in its own process.
#pragma once

#include "My/workbook.h"

#include <memory>
#include <string>

namespace sunvera {

// Opens the .xls file at path in this process.
std::unique_ptr<TWorkbook> OpenXlsInProcess(const std::string& path);

} // namespace sunvera
