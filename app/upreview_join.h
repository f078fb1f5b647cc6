// Several files or a folder chosen for one data set: which files the data set's path stands for,
// so that the import reads them with one layout and joins them.
#pragma once

#include <string>
#include <vector>

namespace sunvera {
class TCurve;
} // namespace sunvera
struct TFileDialog;

// Keeps the paths chosen in dialog for curve, whose Path is then the first of them; a choice of
// one file (or a folder) forgets an earlier choice of several.
void RememberJoinedFiles(const sunvera::TCurve& curve, const TFileDialog& dialog);

// The files curve.Path stands for: the data files of a folder (by name), or the several files last
// chosen for curve with that first path. Empty for a single file.
std::vector<std::string> JoinedFiles(const sunvera::TCurve& curve);
