#pragma once

#include <QString>

namespace pelmora::generation::asp {

// A statement with one more condition on its rows, in two parts: `ate` runs to the end of the
// statement's conditions, so that further " AND ..." conditions may follow it, and `resto` holds its
// GROUP BY, HAVING and ORDER BY (with a blank before them; empty when it has none).
struct ComCondicao
{
    QString ate;
    QString resto;
    QString texto() const { return ate + resto; }
};

// After a WHERE of the statement's own as "WHERE (<its condition>) AND (<condicao>)", so that an OR
// of its own cannot reach past the new condition, else as " WHERE (<condicao>)". Only the
// statement's own clauses count: words inside quotes, comments or parentheses (a subquery) are
// passed over.
ComCondicao colocaCondicao(const QString &sql, const QString &condicao);

} // namespace pelmora::generation::asp
