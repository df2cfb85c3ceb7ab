/*
 * Builds the WHERE and ORDER BY lines that narrow the repository selects, and puts them into a
 * dataset. Each builder returns a FilterLine and touches no dataset; refilter then sets the line,
 * binds its values and opens the dataset. Keys are written as digits, while searched text travels
 * as a bound parameter. The field filters go through keyedFilter, which writes the same condition
 * twice: once with digits to show and once with parameters to run.
 */
#include "repository/RepositoryFilters.h"

#include "db/Dataset.h"


namespace pelmora::repository::filters {

namespace {

FilterLine literal(const QString &text)
{
    return {text, {}};
}

// The field filters write each key after a "0", so that an empty key still reads as a number.
QString zeroPrefixed(const QVariant &key)
{
    // A null key gives "0" and key 42 gives "042", which still reads as 42.
    return QStringLiteral("0") + (key.isNull() ? QString() : QString::number(key.toLongLong()));
}

// The two keys of a field filter as a line writes them.
struct FieldKeys
{
    QString pagina;
    QString tabela;
};

// The names after the colons must stay equal to the ones keyedFilter binds, or the run form would
// name parameters that get no value.
const FieldKeys &runKeys()
{
    static const FieldKeys keys {QStringLiteral(":CHAVE_PAGINA"), QStringLiteral(":CHAVE_TABELA")};
    return keys;
}

// A field filter whose text `write` gives for the keys: shown with the keys in digits (after a "0",
// or plain), run with the keys as parameters of the same numbers.
template<typename Write>
FilterLine keyedFilter(const QVariant &pagina, const QVariant &tabela, bool zeroFirst, Write write,
                       const QList<std::pair<QString, QVariant>> &values = {})
{
    const auto digits = [zeroFirst](const QVariant &key) { return zeroFirst ? zeroPrefixed(key) : keyDigits(key); };
    // A null key becomes 0, the number its shown digits read as, so both forms select the same
    // rows.
    const auto number = [](const QVariant &key) { return QVariant(key.isNull() ? 0LL : key.toLongLong()); };
    // The writer is called twice and may differ only in the key strings it is handed. Parameters
    // such as GRUPO or CAMPO appear in both texts and stay in the values; the run form carries
    // just the two keys.
    return {write(FieldKeys {digits(pagina), digits(tabela)}), values,
            db::SqlLines::RunForm {write(runKeys()), {{QStringLiteral("CHAVE_PAGINA"), number(pagina)},
                                                     {QStringLiteral("CHAVE_TABELA"), number(tabela)}}}};
}

QString fieldRowsText(const FieldKeys &keys, FieldSelection selection)
{
    const QString plain =
        QStringLiteral("WHERE ((PAGINA=") + keys.pagina + QStringLiteral(") AND (TABELA=") + keys.tabela + QStringLiteral("))");
    switch (selection) {
    case FieldSelection::All:
        return plain;
    case FieldSelection::Selected:
        // The outer parentheses around the OR are needed: AND binds tighter, so without them a row
        // with MARCADO1='S' would match for any page and table. They also let callers append
        // further AND conditions.
        return plain + QStringLiteral(" AND ((MARCADO='S') OR (MARCADO1='S')) ");
    case FieldSelection::Listed:
        return plain + QStringLiteral(" AND (MARCADO='S') ");
    }
    // Reached only by a value outside the enumerators, which is treated like All.
    return plain;
}

QString editedFieldRowsText(const FieldKeys &keys)
{
    return QStringLiteral("WHERE (PAGINA=") + keys.pagina + QStringLiteral(") AND (TABELA=") + keys.tabela
         + QStringLiteral(") AND MARCADO1='S'");
}

} // namespace

QVariant containing(const QString &texto)
{
    QString literal = texto;
    // The backslash must be doubled first; done later, it would also double the ones added before
    // "%" and "_". For example, 5%_a becomes 5\%_a, then 5\%\_a, and is returned as %5\%\_a%. An
    // empty text gives "%%", which matches every non-null value.
    literal.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    literal.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    literal.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QStringLiteral("%") + literal + QStringLiteral("%");
}

QString keyDigits(const QVariant &key)
{
    return QString::number(key.isNull() ? 0 : key.toLongLong());
}

void refilter(db::Dataset &dataset, int line, const FilterLine &filter)
{
    // The text goes in first because it names the parameters bound below, and opening comes last
    // so that the select runs with their values. Only parameters listed in the filter are bound
    // here: a line naming :PROJETO or :INDICE without a value relies on the caller for it.
    dataset.selectSql().setLine(line, filter.text);
    if (filter.runForm)
        dataset.selectSql().setRunForm(line, *filter.runForm);
    for (const auto &[name, value] : filter.values)
        dataset.param(name).setValue(value);
    dataset.open();
}

FilterLine projectsOfUser(const QVariant &usuario)
{
    return literal(QStringLiteral("WHERE PU.USUARIO=") + keyDigits(usuario));
}

FilterLine systemsOfProject(const QVariant &projeto)
{
    return literal(QStringLiteral("WHERE PROJETO=") + keyDigits(projeto));
}

FilterLine pagesOfSystem(const QVariant &projeto, const QVariant &sistema)
{
    return literal(QStringLiteral("WHERE PROJETO=") + keyDigits(projeto) + QStringLiteral(" AND SISTEMA=") + keyDigits(sistema));
}

FilterLine pagesOfProject(const QVariant &projeto)
{
    return literal(QStringLiteral("WHERE PROJETO=") + keyDigits(projeto));
}

FilterLine pagesByTitle(const QVariant &projeto, const QString &texto)
{
    // The fallback also keeps pages whose title is null, which a LIKE with "%%" would drop.
    if (texto.isEmpty())
        return pagesOfProject(projeto);
    // Both sides are upper-cased so that case does not matter: "ab_c" is bound as %AB\_C%. The
    // ESCAPE clause must follow the LIKE, as it gives the backslashes in the pattern their
    // meaning.
    return {QStringLiteral("WHERE PROJETO=") + keyDigits(projeto) + QStringLiteral(" AND UPPER(TITULO) LIKE :TITULO") + likeEscape,
            {{QStringLiteral("TITULO"), containing(texto.toUpper())}}};
}

FilterLine menuOfSystem(const QVariant &projeto, const QVariant &sistema)
{
    // The quotes around the system key hold only what keyDigits writes, so nothing inside can end
    // the literal early.
    return literal(QStringLiteral("WHERE PROJETO=") + keyDigits(projeto) + QStringLiteral(" AND SISTEMA='") + keyDigits(sistema)
                   + QStringLiteral("' AND ATIVO='S' "));
}

FilterLine menuOfSystemInProject(const QVariant &sistema)
{
    // The project stays a parameter and the filter carries no value for it; only the system is
    // written into the line.
    return literal(QStringLiteral("WHERE PROJETO=:PROJETO AND SISTEMA='") + keyDigits(sistema) + QStringLiteral("' AND ATIVO='S' "));
}

FilterLine menuOfSystemForPhp(const QVariant &sistema)
{
    return literal(QStringLiteral("WHERE PROJETO=:PROJETO AND SISTEMA=") + keyDigits(sistema) + QStringLiteral(" AND ATIVO='S' "));
}

FilterLine menuOfProject(bool somenteAtivos)
{
    return literal(somenteAtivos ? QStringLiteral("WHERE PROJETO = :PROJETO AND ATIVO='S' ")
                                 : QStringLiteral("WHERE PROJETO = :PROJETO"));
}

FilterLine activeMenuForAsp()
{
    return literal(QStringLiteral("WHERE PROJETO = :PROJETO AND ATIVO = 'S'"));
}

FilterLine menuByDescription(const QVariant &projeto, const QVariant &sistema, const QString &texto)
{
    // The closing blank separates this text from the "AND UPPER" appended for a search.
    const QString active =
        QStringLiteral("WHERE PROJETO=") + keyDigits(projeto) + QStringLiteral(" AND SISTEMA=") + keyDigits(sistema) + QStringLiteral(" AND ATIVO='S' ");
    if (texto.isEmpty())
        return literal(active);
    return {active + QStringLiteral("AND UPPER(DESCRICAO) LIKE :DESCRICAO") + likeEscape,
            {{QStringLiteral("DESCRICAO"), containing(texto.toUpper())}}};
}

FilterLine verticalMenuItems(bool somenteAtivos)
{
    return literal(somenteAtivos ? QStringLiteral("WHERE PAGINA = :INDICE AND ATIVO = 'S'")
                                 : QStringLiteral("WHERE PAGINA = :INDICE"));
}

FilterLine fieldRows(const QVariant &pagina, const QVariant &tabela, FieldSelection selection)
{
    return keyedFilter(pagina, tabela, true, [selection](const FieldKeys &keys) { return fieldRowsText(keys, selection); });
}

FilterLine fieldRowsOfGroup(const QVariant &pagina, const QVariant &tabela, FieldSelection selection,
                            const QString &grupo)
{
    // The repository keeps an empty group as null: "not distinct" lets an empty group find its rows.
    return keyedFilter(
        pagina, tabela, true,
        [selection](const FieldKeys &keys) {
            // The leading blank is required because the text for All ends at its parenthesis.
            return fieldRowsText(keys, selection) + QStringLiteral(" AND (GRUPO IS NOT DISTINCT FROM :GRUPO)");
        },
        {{QStringLiteral("GRUPO"), grupo.isEmpty() ? QVariant() : QVariant(grupo)}});
}

FilterLine fieldRowsNamed(const QVariant &pagina, const QVariant &tabela, FieldSelection selection,
                          const QString &texto)
{
    return keyedFilter(
        pagina, tabela, true,
        [selection](const FieldKeys &keys) {
            // Neither side is upper-cased, unlike in the title and description searches. An empty
            // text has no fallback here: its "%%" pattern keeps the rows whose CAMPO is not null.
            return fieldRowsText(keys, selection) + QStringLiteral(" AND (CAMPO LIKE :CAMPO") + likeEscape + QStringLiteral(")");
        },
        {{QStringLiteral("CAMPO"), containing(texto)}});
}

// The shown text has a blank before the first closing parenthesis, which the run text lacks.
// Replacing the run text keeps the key values keyedFilter bound, since both texts name the same
// two parameters. The run form can be dereferenced because keyedFilter always fills it.
FilterLine fieldRowsForBuilder(const QVariant &pagina, const QVariant &tabela)
{
    FilterLine line = keyedFilter(pagina, tabela, true, [](const FieldKeys &keys) {
        return QStringLiteral("WHERE ((PAGINA=") + keys.pagina + QStringLiteral(" ) AND (TABELA=") + keys.tabela + QStringLiteral("))");
    });
    // The same rows as every field row of the page: the server is given the one text for both, so
    // that the builder goes on with the read the table row opened.
    line.runForm->text = fieldRowsText(runKeys(), FieldSelection::All);
    return line;
}

FilterLine editedFieldRowsForPreview(const QVariant &pagina, const QVariant &tabela)
{
    // The closing blank is added inside the writer, so it ends up in both the shown and the run
    // text.
    return keyedFilter(pagina, tabela, true, [](const FieldKeys &keys) { return editedFieldRowsText(keys) + QStringLiteral(" "); });
}

FilterLine editedFieldRowsForEditPage(const QVariant &pagina, const QVariant &tabela)
{
    return keyedFilter(pagina, tabela, true, editedFieldRowsText);
}

FilterLine filterFieldRows(const QVariant &pagina, const QVariant &tabela)
{
    // With zeroFirst false, key 42 shows as "42" and a null key as "0"; the numbers bound for the
    // run form are the same either way.
    return keyedFilter(pagina, tabela, false, [](const FieldKeys &keys) {
        return QStringLiteral("WHERE ((PAGINA=") + keys.pagina + QStringLiteral(") AND (TABELA=") + keys.tabela
             + QStringLiteral(")) AND (PESQUISA IS NOT NULL)");
    });
}

FilterLine editPageFieldOrder()
{
    // Within one TABULACAO, rows without a group come after the grouped ones.
    return literal(QStringLiteral("ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO"));
}

// A complete statement rather than a FilterLine, so it replaces the whole select and is not passed
// to refilter.
QString activeUsersSelect()
{
    return QStringLiteral("SELECT * FROM USUARIOS WHERE ATIVO = 'S' ORDER BY NOME");
}

} // namespace pelmora::repository::filters
