#pragma once

#include <QString>

namespace pelmora::generation {
class LineBuffer;
}

// Pieces shared by the printable PHP pages (label, record sheet, printable form): the session check,
// the conditions joined to a designed statement and the guarded queries.
namespace pelmora::generation::php {

// The start of a printable page up to its icon: doctype, head, charset, the title (also the
// description) and the author, escaped.
void cabecaDaPagina(LineBuffer &texto, const QString &titulo, const QString &autor);

// The page ends with a redirect to the login page when no user is logged in.
void exigeUsuario(LineBuffer &texto);

// The request value "atitude" read as the edit page reads it: a whole number, 0 when missing or not one.
QString leituraDaAtitude();

// The statement with the condition joined to its own WHERE as "WHERE (<its condition>) AND <condition>",
// or given a WHERE of its own, in both cases before a GROUP BY, HAVING, ORDER BY, ROWS or PLAN at the
// top level. Words inside quotes or parentheses do not count. An empty condition leaves it unchanged.
QString comCondicao(const QString &sql, const QString &condicao);

// A designed statement that names the requested record as $atitude or '$atitude': each becomes a
// parameter marker, and how many there were.
struct SqlComAtitude
{
    QString sql;
    int parametros = 0;
};
SqlComAtitude ligaAtitude(const QString &sql);

// The PHP that runs the statement (a PHP expression) with the arguments (a PHP list) into the variable;
// a statement the database refuses leaves the variable an empty list and shows the database's
// message, escaped. Each line starts with the indent.
void consultaProtegida(LineBuffer &texto, const QString &variavel, const QString &sql, const QString &argumentos,
                       const QString &recuo = QString());

// The PHP expression that prints a value escaped for HTML.
QString ecoaEscapado(const QString &expressao);

} // namespace pelmora::generation::php
