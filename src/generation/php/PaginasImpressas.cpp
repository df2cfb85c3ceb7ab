/*
 * Builds small pieces of PHP and HTML text for printable pages and edits designed SQL before it
 * goes into them. The functions keep no state between calls: they append lines to the caller's
 * buffer or return text. The SQL side rests on one scanner, which finds the clause keywords of the
 * outermost statement so that a condition can be put in at the right place.
 */
#include "generation/php/PaginasImpressas.h"

#include "generation/support/LineBuffer.h"
#include "generation/support/SourceText.h"

#include <QRegularExpression>

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;

namespace {

struct PalavraDoTopo
{
    qsizetype posicao = -1;
    QString palavra;
};

// The keywords of the statement's own level, outside quotes and parentheses, in order.
QList<PalavraDoTopo> palavrasDoTopo(const QString &sql)
{
    static const QStringList chaves = {u"WHERE"_s, u"GROUP"_s, u"HAVING"_s, u"ORDER"_s, u"ROWS"_s, u"PLAN"_s};
    QList<PalavraDoTopo> achadas;
    int nivel = 0;
    QChar aspas;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Only the same mark ends a quoted run. A doubled quote, as in 'd''agua', closes it and at
        // once reopens it, so the text stays covered.
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            aspas = c;
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (nivel == 0 && c.isLetter() && (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == u'_'))) {
            // A word is taken whole, so ORDER inside ORDER_ID does not count; the look at the
            // character before keeps out the tail of _ORDER.
            qsizetype fim = i;
            while (fim < sql.size() && (sql.at(fim).isLetterOrNumber() || sql.at(fim) == u'_'))
                ++fim;
            const QString palavra = sql.mid(i, fim - i).toUpper();
            if (chaves.contains(palavra))
                achadas += PalavraDoTopo {i, palavra};
            i = fim - 1;
        }
    }
    return achadas;
}

} // namespace

void cabecaDaPagina(LineBuffer &texto, const QString &titulo, const QString &autor)
{
    texto << u"<!DOCTYPE html>"_s << u"<html lang=\"pt\">"_s << u"<head>"_s << u"<meta charset=\"UTF-8\">"_s
          << u"<title>"_s + htmlEscaped(titulo) + u"</title>"_s
          << u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"_s
          << u"<meta name=\"description\" content=\""_s + htmlEscaped(titulo) + u"\">"_s
          << u"<meta name=\"author\" content=\""_s + htmlEscaped(autor) + u"\">"_s
          << u"<link rel=\"icon\" href=\"imagens/icone.png\">"_s;
}

void exigeUsuario(LineBuffer &texto)
{
    // These are bare PHP lines, so the caller must already be inside a PHP block with the session
    // started. Without the exit the rest of the page would still run after the redirect header.
    texto << u"if (empty($_SESSION['IDUSUARIO'])) {"_s << u"\theader(\"Location: index.html\");"_s << u"\texit;"_s
          << u"}"_s;
}

QString leituraDaAtitude()
{
    return u"filter_input(INPUT_GET, 'atitude', FILTER_VALIDATE_INT, ['options' => ['default' => 0]])"_s;
}

QString comCondicao(const QString &sql, const QString &condicao)
{
    if (condicao.trimmed().isEmpty())
        return sql;
    qsizetype onde = -1;
    qsizetype cauda = sql.size();
    for (const PalavraDoTopo &p : palavrasDoTopo(sql)) {
        if (p.palavra == u"WHERE"_s && onde < 0) {
            onde = p.posicao;
        } else if (p.palavra != u"WHERE"_s) {
            cauda = p.posicao;
            break;
        }
    }
    const QString resto = cauda < sql.size() ? u' ' + sql.mid(cauda).trimmed() : QString();
    if (onde < 0 || onde > cauda)
        return sql.left(cauda).trimmed() + u" WHERE "_s + condicao + resto;
    // The old condition is bracketed because AND binds tighter than OR: WHERE A = 1 OR B = 2 ORDER
    // BY C with ID = ? becomes WHERE (A = 1 OR B = 2) AND ID = ? ORDER BY C. The 5 is the length
    // of WHERE.
    return sql.left(onde).trimmed() + u" WHERE ("_s + sql.mid(onde + 5, cauda - onde - 5).trimmed() + u") AND "_s
        + condicao + resto;
}

SqlComAtitude ligaAtitude(const QString &sql)
{
    // The quoted form comes first so that its quotes go too; a ? left inside quotes would be plain
    // text and not a marker.
    static const QRegularExpression atitude(u"'\\$atitude'|\\$atitude\\b"_s);
    SqlComAtitude ligado {sql, 0};
    for (auto it = atitude.globalMatch(sql); it.hasNext(); it.next())
        ++ligado.parametros;
    ligado.sql.replace(atitude, u"?"_s);
    return ligado;
}

void consultaProtegida(LineBuffer &texto, const QString &variavel, const QString &sql, const QString &argumentos,
                       const QString &recuo)
{
    texto << recuo + u"try {"_s << recuo + u"\t$stmt = $pdo->prepare("_s + sql + u");"_s
          << recuo + u"\t$stmt->execute("_s + argumentos + u");"_s << recuo + u"\t"_s + variavel + u" = $stmt->fetchAll();"_s
          << recuo + u"} catch (PDOException $e) {"_s << recuo + u"\t"_s + variavel + u" = [];"_s
          << recuo + u"\terror_log(\"Firebird Error: \" . $e->getMessage());"_s
          << recuo + u"\techo \"<p>Erro no banco de dados: \" . htmlspecialchars($e->getMessage(), ENT_QUOTES) . \"</p>\";"_s
          << recuo + u"}"_s;
}

QString ecoaEscapado(const QString &expressao)
{
    return u"<?= htmlspecialchars((string) ("_s + expressao + u"), ENT_QUOTES) ?>"_s;
}

} // namespace pelmora::generation::php
