/*
 * Adds a condition to a finished SQL statement by finding where its own WHERE and its trailing
 * clauses start. clausulas walks the text once and records two positions, and colocaCondicao cuts
 * the statement at them and puts the pieces together again. A position of -1 means that the clause
 * is absent, so both must be tested before they are used.
 */
#include "generation/asp/CondicaoSql.h"

#include <QRegularExpression>

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;

namespace {

struct Clausulas
{
    qsizetype where = -1; // where the word WHERE starts
    qsizetype fim = -1;   // where the first GROUP BY, HAVING or ORDER BY after it starts
};

bool letra(QChar c)
{
    // Underscore and dollar sign count as letters, so a column such as ORDER_DATE is one word and
    // not the keyword ORDER.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The word at `i` when it stands alone there, upper-cased.
QString palavra(const QString &sql, qsizetype i)
{
    if (i > 0 && letra(sql.at(i - 1)))
        return {};
    qsizetype fim = i;
    while (fim < sql.size() && letra(sql.at(fim)))
        ++fim;
    return sql.mid(i, fim - i).toUpper();
}

// The statement's own clauses: outside quotes, comments and parentheses.
Clausulas clausulas(const QString &sql)
{
    // The \G anchor ties the match to the given offset, so BY must follow GROUP or ORDER directly
    // and a later BY does not count.
    static const QRegularExpression by(u"\\G\\s+BY\\b"_s, QRegularExpression::CaseInsensitiveOption);
    Clausulas achadas;
    int nivel = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // A doubled quote needs no case of its own: 'it''s' is read as two strings side by
            // side. An unclosed one runs to the end of the text.
            const qsizetype fecha = sql.indexOf(c, i + 1);
            i = fecha < 0 ? sql.size() : fecha;
        } else if (c == u'-' && sql.mid(i, 2) == u"--"_s) {
            const qsizetype fecha = sql.indexOf(u'\n', i);
            i = fecha < 0 ? sql.size() : fecha;
        } else if (c == u'/' && sql.mid(i, 2) == u"/*"_s) {
            const qsizetype fecha = sql.indexOf(u"*/"_s, i + 2);
            i = fecha < 0 ? sql.size() : fecha + 1;
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (nivel == 0 && letra(c)) {
            const QString p = palavra(sql, i);
            if (p == u"WHERE"_s && achadas.where < 0 && achadas.fim < 0)
                achadas.where = i;
            else if (achadas.fim < 0
                     && (p == u"HAVING"_s
                         || ((p == u"GROUP"_s || p == u"ORDER"_s) && by.match(sql, i + p.size()).hasMatch())))
                achadas.fim = i;
            // Jumps to the last letter of the word, and the loop's own step then moves past it.
            if (!p.isEmpty())
                i += p.size() - 1;
        }
    }
    return achadas;
}

QString semBrancosNoFim(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1).isSpace())
        --fim;
    return texto.left(fim);
}

} // namespace

ComCondicao colocaCondicao(const QString &sql, const QString &condicao)
{
    const Clausulas achadas = clausulas(sql);
    const qsizetype fim = achadas.fim < 0 ? sql.size() : achadas.fim;
    const QString resto = achadas.fim < 0 ? QString() : u' ' + sql.mid(fim);
    if (achadas.where < 0)
        return {semBrancosNoFim(sql.left(fim)) + u" WHERE ("_s + condicao + u')', resto};
    // The 5 is the length of WHERE. With the condition X=3, "SELECT * FROM T WHERE A=1 OR B=2
    // ORDER BY C" gives "SELECT * FROM T WHERE (A=1 OR B=2) AND (X=3)" and the rest " ORDER BY C".
    const qsizetype inicio = achadas.where + 5;
    const QString propria = sql.mid(inicio, fim - inicio).trimmed();
    return {semBrancosNoFim(sql.left(achadas.where)) + u" WHERE ("_s + propria + u") AND ("_s + condicao + u')',
            resto};
}

} // namespace pelmora::generation::asp
