#pragma once

#include <QString>

namespace pelmora::generation {

// A value of an ODBC connection string: as it is when it holds no ';', brace or edge blank, else
// enclosed in braces with every '}' doubled, so that a password cannot end its key or add another.
QString odbcValue(const QString &value);

// The connection string of the generated pages that reach the application database through the
// Firebird ODBC driver, the three project values trimmed.
QString conexaoFirebirdOdbc(const QString &usuario, const QString &senha, const QString &banco);

} // namespace pelmora::generation
