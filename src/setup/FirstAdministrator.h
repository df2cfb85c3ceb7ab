#pragma once

#include <QString>

namespace pelmora::setup {

// Adds the first administrator to a new repository: user 1, "Administrador", active, with every right
// and the given password hash. Throws db::Error when the server refuses the row and
// std::runtime_error when the repository already had users (the new row did not get the ID 1).
void createFirstAdministrator(const QString &repositoryPath, const QString &passwordHash);

} // namespace pelmora::setup
