#pragma once

#include <QString>

namespace pelmora::setup {

// Writes a new config.ini that points the designer at the repository, with the embedded engine's
// user and no password. Refuses to replace an existing file (std::runtime_error).
void writeConfigFile(const QString &configPath, const QString &repositoryPath);

} // namespace pelmora::setup
