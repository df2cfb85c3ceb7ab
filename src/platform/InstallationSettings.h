#pragma once

#include <QString>

namespace pelmora::platform {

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

} // namespace pelmora::platform

namespace pelmora::platform {

// The generative-AI service's base address, scheme and host with no path (PELMORA_GEMINI_BASE_URL;
// empty when unset: nothing is sent).
QString generativeAiBaseAddress();

// The API key the manipulator's page "I.A." starts with (PELMORA_GEMINI_API_KEY; empty when unset).
QString generativeAiPresetKey();


// The template database of the ready-made tables: its server (PELMORA_TEMPLATE_DB_SERVER; empty for
// a file of this machine), port (PELMORA_TEMPLATE_DB_PORT), path (PELMORA_TEMPLATE_DB_PATH), user
// (PELMORA_TEMPLATE_DB_USER) and password (PELMORA_TEMPLATE_DB_PASSWORD); empty when unset.
QString templateDatabaseServer();
QString templateDatabasePort();
QString templateDatabasePath();
QString templateDatabaseUser();
QString templateDatabasePassword();

} // namespace pelmora::platform
