// The folders the file dialogs last used, kept with the settings.
#pragma once

#include <map>
#include <string>

namespace sunvera {

// The folder last used by each kind of file dialog (kind name -> folder with trailing separator).
using TFolderMemory = std::map<std::string, std::string>;

} // namespace sunvera
