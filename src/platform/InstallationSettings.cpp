/*
 * Supplies settings from environment variables, each read at the moment of the call, so a variable
 * changed inside the process shows in the next call. The two design database names pass through a
 * helper with a built-in default; the other functions return the bare value, which may be empty.
 */
#include "platform/InstallationSettings.h"

#include <QtGlobal>

namespace pelmora::platform {

namespace {

QString setting(const char *variable, const QString &defaultValue)
{
    // qEnvironmentVariable gives an empty string for an unset variable and for one set to nothing,
    // so both yield the default; a value of blanks alone counts as set.
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? defaultValue : value;
}

} // namespace

QString administratorPassword()
{
    return qEnvironmentVariable("PELMORA_ADMIN_DB_PASSWORD");
}

QString designRepositoryDatabase()
{
    return setting("PELMORA_DEFAULT_REPOSITORY", QStringLiteral("127.0.0.1:C:\\QUENROP\\UTIL\\firebird\\PROJETOS.FDB"));
}

QString designApplicationDatabase()
{
    return setting("PELMORA_DEFAULT_APPLICATION_DATABASE", QStringLiteral("127.0.0.1/3050:C:\\SGBD\\ZELVORA.FDB"));
}

} // namespace pelmora::platform

namespace pelmora::platform {

QString generativeAiBaseAddress()
{
    return qEnvironmentVariable("PELMORA_GEMINI_BASE_URL");
}

QString generativeAiPresetKey()
{
    return qEnvironmentVariable("PELMORA_GEMINI_API_KEY");
}


QString templateDatabaseServer()
{
    return qEnvironmentVariable("PELMORA_TEMPLATE_DB_SERVER");
}

QString templateDatabasePort()
{
    return qEnvironmentVariable("PELMORA_TEMPLATE_DB_PORT");
}

QString templateDatabasePath()
{
    return qEnvironmentVariable("PELMORA_TEMPLATE_DB_PATH");
}

QString templateDatabaseUser()
{
    return qEnvironmentVariable("PELMORA_TEMPLATE_DB_USER");
}

QString templateDatabasePassword()
{
    return qEnvironmentVariable("PELMORA_TEMPLATE_DB_PASSWORD");
}

} // namespace pelmora::platform
