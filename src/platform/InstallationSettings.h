#pragma once

#include <QString>

namespace pelmora::app {

// The settings of an installation that the designer does not read from config.ini. They come from
// the environment; no password is built in.

// The administrator password of the installation's Firebird databases (PELMORA_ADMIN_DB_PASSWORD;
// empty when unset): the default of config.ini's "senha" and the password the connections start with.
QString administratorPassword();

// The database the repository connection names before config.ini is applied
// (PELMORA_DEFAULT_REPOSITORY).
QString designRepositoryDatabase();

// The database the two application connections name before a project is opened
// (PELMORA_DEFAULT_APPLICATION_DATABASE).
QString designApplicationDatabase();

} // namespace pelmora::app
