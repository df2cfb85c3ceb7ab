/*
 * Builds the Firebird ODBC connection string of the generated pages, passing each of the three
 * trimmed values through the quoting helper so that delimiters inside a value stay part of it.
 */
#include "generation/support/ConnectionString.h"

namespace pelmora::generation {

using namespace Qt::StringLiterals;

QString odbcValue(const QString &value)
{
    const bool plain = !value.contains(u';') && !value.contains(u'{') && !value.contains(u'}')
        && value.trimmed() == value;
    if (plain)
        return value;
    // The doubling comes before the enclosing braces are added: a;b}c becomes {a;b}}c}.
    return u'{' + QString(value).replace(u"}"_s, u"}}"_s) + u'}';
}

QString conexaoFirebirdOdbc(const QString &usuario, const QString &senha, const QString &banco)
{
    return u"DRIVER=Firebird/InterBase(r) driver;UID=%1;PWD=%2;DBNAME=%3"_s.arg(
        odbcValue(usuario.trimmed()), odbcValue(senha.trimmed()), odbcValue(banco.trimmed()));
}

} // namespace pelmora::generation
