/*
 * Answers questions about a source database's tables by querying the Firebird system tables, and
 * maps field type codes to names and DDL texts. Table names pass first through
 * nomeTabelaNoBanco(), which yields the stored spelling that the later queries compare with or
 * identificadorSql() writes into a statement. Stored names, key lists and column lists go through
 * remembered(), which shares one process-wide KeptAnswers and keeps results only while a
 * CatalogueScope lives. The type code functions need no connection and read the constant table
 * TiposCampo.
 */
#include "SourceMetadata.h"

#include "db/Dataset.h"
#include "db/Error.h"
#include "db/StatementCache.h"

#include <QHash>
#include <QRegularExpression>

#include <array>

namespace pelmora::repository {

namespace {

struct TipoCampo
{
    const char *nome;
    // Null for the two codes whose text depends on a size.
    const char *ddl;
};

// Codes 1 and 24 take their size; the empty DDL texts of codes above 37 are handled apart.
constexpr std::array<TipoCampo, 38> TiposCampo = {{
    {"ftUnknown", "VarChar(10)"}, {"ftString", nullptr},         {"ftSmallint", "SMALLINT"},
    {"ftInteger", "INTEGER"},     {"ftWord", "INTEGER"},         {"ftBoolean", "CHAR(1)"},
    {"ftFloat", "FLOAT"},         {"ftCurrency", "DOUBLE PRECISION"}, {"ftBCD", "NUMERIC(12,2)"},
    {"ftDate", "DATE"},           {"ftTime", "TIME"},            {"ftDateTime", "TIMESTAMP"},
    {"ftBytes", "CHAR(1)"},       {"ftVarBytes", "VARCHAR(1)"},  {"ftAutoInc", "INTEGER"},
    {"ftBlob", "BLOB"},           {"ftMemo", "BLOB"},            {"ftGraphic", "BLOB"},
    {"ftFmtMemo", "BLOB"},        {"ftParadoxOle", "BLOB"},      {"ftDBaseOle", "BLOB"},
    {"ftTypedBinary", "BLOB"},    {"ftCursor", "BLOB"},          {"ftFixedChar", "CHAR(1)"},
    {"ftWideString", nullptr},    {"ftLargeint", "INTEGER"},     {"ftADT", "VARCHAR(1)"},
    {"ftArray", "VARCHAR(1)"},    {"ftReference", "VARCHAR(1)"}, {"ftDataSet", "VARCHAR(1)"},
    {"ftOraBlob", "BLOB"},        {"ftOraClob", "BLOB"},         {"ftVariant", "VARCHAR(1)"},
    {"ftInterface", "VARCHAR(1)"}, {"ftIDispatch", "VARCHAR(1)"}, {"ftGuid", "VARCHAR(1)"},
    {"ftTimeStamp", "TIMESTAMP"}, {"ftFMTBcd", "BLOB"},
}};

// This code lies past the end of TiposCampo, so it gets a DDL text in ObtemTipoFirebird() but an
// empty name from ObtemNomeTipoCampo().
constexpr int TextoBlobLargo = 39;

QString firstStoredName(db::Connection &origem, const QString &sql, const QList<QVariant> &exact,
                        const QList<QVariant> &upper)
{
    // The exact spelling goes first, so a table created as "clientes" in quotes wins over
    // CLIENTES. Only if no row comes back is the upper-case list tried. The values are bound by
    // position and must follow the order of the parameters in the SQL.
    for (const QList<QVariant> &values : {exact, upper}) {
        db::Dataset query(origem);
        query.selectSql().setText(sql);
        for (int i = 0; i < values.size(); ++i)
            query.params().at(i).setValue(values.at(i));
        query.open();
        // System table names can come back padded with blanks, hence the trim.
        if (!query.isEmpty())
            return query.field(0).asString().trimmed();
    }
    return QString();
}

// The answers kept while a CatalogueScope lives, by connection, database and table name.
struct KeptAnswers
{
    // Counts the living scopes, so nested ones share the answers and an inner one ending doesn't
    // drop them.
    int scopes = 0;
    // The structure generation the kept answers belong to; remembered() compares it with the
    // current one on each call made under a scope.
    quint64 structure = 0;
    quint64 reused = 0;
    QHash<QString, QString> storedNames;
    QHash<QString, QStringList> keys;
    QHash<QString, QList<ColunaDaTabela>> columns;

    // Leaves the reused counter alone, since it counts for the whole process.
    void clear()
    {
        storedNames.clear();
        keys.clear();
        columns.clear();
    }
};

KeptAnswers &kept()
{
    static KeptAnswers answers;
    return answers;
}

// The kept answer for `tabela` on `origem`, else `ask()`'s, kept while a scope lives.
template<typename Answer, typename Ask>
Answer remembered(QHash<QString, Answer> &answers, db::Connection &origem, const QString &tabela, Ask ask)
{
    KeptAnswers &all = kept();
    // Without a scope nothing is read from or written to the maps, so each call asks the database.
    if (all.scopes == 0)
        return ask();
    // One change of structure empties all three maps, not only the one in use, because a stored
    // name, its keys and its columns may all be out of date.
    if (all.structure != db::StatementCache::structureGeneration()) {
        all.clear();
        all.structure = db::StatementCache::structureGeneration();
    }
    // The address tells apart two connections to one database, and the database name tells apart
    // two databases used through one connection object. Letter case is kept, so "clientes" and
    // "CLIENTES" get separate entries with the same answer.
    const QString key = QString::number(reinterpret_cast<quintptr>(&origem)) + QLatin1Char('|') + origem.databaseName()
                      + QLatin1Char('|') + tabela.trimmed();
    if (const auto found = answers.constFind(key); found != answers.constEnd()) {
        ++all.reused;
        return *found;
    }
    // ask() may come back into this function for the table name and change the maps, so no
    // iterator is held across the call. If it throws, nothing is kept. An empty answer for an
    // unknown table is kept like the others.
    Answer answer = ask();
    answers.insert(key, answer);
    return answer;
}

} // namespace

CatalogueScope::CatalogueScope()
{
    ++kept().scopes;
}

CatalogueScope::~CatalogueScope()
{
    // Only the end of the outermost scope drops the answers, so a later build starts by asking the
    // database again.
    if (--kept().scopes == 0)
        kept().clear();
}

quint64 CatalogueScope::answersReused()
{
    return kept().reused;
}

QString nomeTabelaNoBanco(db::Connection &origem, const QString &tabela)
{
    return remembered(kept().storedNames, origem, tabela, [&origem, &tabela] {
        const QString name = tabela.trimmed();
        return firstStoredName(
            origem, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"),
            {name}, {name.toUpper()});
    });
}

QString nomeColunaNoBanco(db::Connection &origem, const QString &tabela, const QString &coluna)
{
    // The stored table name is found first and used in both attempts below; only the column name
    // changes to upper case in the second. The table name may come from the kept answers, but the
    // column is queried on each call.
    const QString table = nomeTabelaNoBanco(origem, tabela);
    if (table.isEmpty())
        return QString();
    const QString name = coluna.trimmed();
    return firstStoredName(origem,
                           QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                                          "WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :CAMPO"),
                           {table, name}, {table, name.toUpper()});
}

QString identificadorSql(const db::Connection &connection, const QString &storedName)
{
    // Names made of upper-case ASCII letters, digits, "_" and "$", starting with a letter, are
    // written bare. Others, such as "Clientes" or "MEU CAMPO", would be folded or split by the
    // server without quotes.
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (plain.match(storedName).hasMatch())
        return storedName;
    // Before dialect 3 double quotes mark a text rather than a name, so such a name can't be
    // written at all.
    if (connection.sqlDialect() < 3)
        throw db::Error(QStringLiteral("O nome \"%1\" não pode ser usado em um banco de dialeto %2")
                            .arg(storedName)
                            .arg(connection.sqlDialect()));
    QString quoted = storedName;
    // An inner quote is doubled so that it doesn't end the identifier: A"B becomes "A""B".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

int ObtemTipoCampo(db::Connection &origem, const QString &campo, const QString &tabela)
{
    const QString table = nomeTabelaNoBanco(origem, tabela);
    if (table.isEmpty())
        throw db::Error(QStringLiteral("Tabela desconhecida: %1").arg(tabela.trimmed()));
    // Both names have to be resolved before the SELECT, since they are written into its text and
    // can't be bound as parameters.
    const QString column = nomeColunaNoBanco(origem, table, campo);
    if (column.isEmpty())
        throw db::Error(QStringLiteral("Coluna desconhecida: %1.%2").arg(table, campo.trimmed()));
    // A transaction of its own, ended here: a transaction left open on the table would hold it
    // against a later DROP.
    db::Transaction leitura(origem);
    // Declared after the transaction, so it is destroyed before the transaction it reads through.
    db::Dataset query(origem, &leitura);
    query.selectSql().setText(QStringLiteral("SELECT FIRST 1 ") + identificadorSql(origem, column)
                              + QStringLiteral(" FROM ") + identificadorSql(origem, table));
    query.open();
    // The code comes from the field of the opened query, not from RDB$FIELD_TYPE, so it belongs to
    // the numbering that TiposCampo uses.
    return query.field(0).dataTypeCode();
}

// Reads only the first row in key order, so for a key on (PEDIDO, ITEM) it returns PEDIDO. Callers
// that need the whole key use chavesPrimarias(). This answer isn't kept by a scope; only the table
// name lookup is.
QString ObtemChavePrimaria(db::Connection &origem, const QString &tabela)
{
    const QString table = nomeTabelaNoBanco(origem, tabela);
    if (table.isEmpty())
        return QString();
    db::Dataset query(origem);
    query.selectSql().setLines({
        QStringLiteral("SELECT S.RDB$FIELD_NAME CAMPOS"),
        QStringLiteral("FROM RDB$RELATION_CONSTRAINTS C, RDB$INDEX_SEGMENTS S"),
        QStringLiteral("WHERE ( C.RDB$INDEX_NAME = S.RDB$INDEX_NAME ) AND ( C.RDB$RELATION_NAME = :TABELA ) "
                       "AND ( C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' )"),
        QStringLiteral("ORDER BY S.RDB$FIELD_POSITION"),
    });
    query.param(QStringLiteral("TABELA")).setValue(table);
    query.open();
    return query.isEmpty() ? QString() : query.fieldByName(QStringLiteral("CAMPOS")).asString().trimmed();
}

namespace {

// Does the query behind chavesPrimarias(), which adds the keeping of answers. The order by segment
// position makes the list follow the key's declaration, not the order of the table's columns.
QStringList primaryKeyColumns(db::Connection &origem, const QString &tabela)
{
    const QString table = nomeTabelaNoBanco(origem, tabela);
    QStringList chaves;
    if (table.isEmpty())
        return chaves;
    db::Dataset query(origem);
    query.selectSql().setText(QStringLiteral(
        "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S "
        "ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = :TABELA "
        "AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION"));
    query.params().at(0).setValue(table);
    for (query.open(); !query.eof(); query.next())
        chaves << query.field(0).asString().trimmed();
    return chaves;
}

QList<ColunaDaTabela> declaredColumns(db::Connection &origem, const QString &tabela)
{
    using Tipo = ColunaDaTabela::Tipo;
    const QString table = nomeTabelaNoBanco(origem, tabela);
    QList<ColunaDaTabela> colunas;
    if (table.isEmpty())
        return colunas;
    db::Dataset query(origem);
    // The last value is 1 when the column's domain has a validation, or when a CHECK of the table
    // mentions the column. Firebird carries out a CHECK through triggers, so the subquery goes
    // from the constraint to its trigger and on to the columns that trigger depends on.
    query.selectSql().setText(QStringLiteral(
        "SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0), "
        "CASE WHEN F.RDB$COMPUTED_BLR IS NULL THEN 0 ELSE 1 END, COALESCE(F.RDB$DIMENSIONS, 0), "
        "CASE WHEN F.RDB$VALIDATION_BLR IS NOT NULL OR EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$CHECK_CONSTRAINTS CC ON CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
        "JOIN RDB$DEPENDENCIES D ON D.RDB$DEPENDENT_NAME = CC.RDB$TRIGGER_NAME "
        "WHERE RC.RDB$CONSTRAINT_TYPE = 'CHECK' AND RC.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "AND D.RDB$DEPENDED_ON_NAME = RF.RDB$RELATION_NAME AND D.RDB$FIELD_NAME = RF.RDB$FIELD_NAME) "
        "THEN 1 ELSE 0 END "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :TABELA ORDER BY RF.RDB$FIELD_POSITION"));
    query.params().at(0).setValue(table);
    for (query.open(); !query.eof(); query.next()) {
        ColunaDaTabela coluna;
        coluna.nome = query.field(0).asString().trimmed();
        const int tipo = query.field(1).asInteger();
        // A scale is stored as a negative number: NUMERIC(9,2) is type 8 with scale -2, which
        // fails the first test and becomes Decimal in the second. The order of the two tests
        // matters, because the second also accepts types 7, 8 and 16. A type that matches no
        // branch keeps the default Outro.
        const int escala = query.field(2).asInteger();
        // The codes of RDB$FIELD_TYPE: 7, 8 and 16 whole numbers (a scale makes them NUMERIC or
        // DECIMAL), 10 and 27 floating point, 14 and 37 character, 261 blob.
        if ((tipo == 7 || tipo == 8 || tipo == 16) && escala == 0)
            coluna.tipo = Tipo::Inteiro;
        else if (tipo == 7 || tipo == 8 || tipo == 16 || tipo == 10 || tipo == 27)
            coluna.tipo = Tipo::Decimal;
        else if (tipo == 14 || tipo == 37)
            coluna.tipo = Tipo::Texto;
        else if (tipo == 261)
            coluna.tipo = Tipo::Blob;
        coluna.calculada = query.field(3).asInteger() != 0;
        coluna.matriz = query.field(4).asInteger() != 0;
        coluna.verificada = query.field(5).asInteger() != 0;
        colunas << coluna;
    }
    return colunas;
}

} // namespace

QStringList chavesPrimarias(db::Connection &origem, const QString &tabela)
{
    return remembered(kept().keys, origem, tabela, [&origem, &tabela] { return primaryKeyColumns(origem, tabela); });
}

QList<ColunaDaTabela> colunasDaTabela(db::Connection &origem, const QString &tabela)
{
    return remembered(kept().columns, origem, tabela, [&origem, &tabela] { return declaredColumns(origem, tabela); });
}

// Filters the list from colunasDaTabela(), so under a scope it costs no query of its own once that
// list is kept. A column that merely has a CHECK isn't included, since it can be written.
QStringList colunasSomenteLeitura(db::Connection &origem, const QString &tabela)
{
    QStringList columns;
    for (const ColunaDaTabela &coluna : colunasDaTabela(origem, tabela)) {
        if (coluna.calculada || coluna.matriz)
            columns += coluna.nome;
    }
    return columns;
}

QString ObtemTipoFirebird(int tipo, int tamanho)
{
    // Handled before the table is read, because these two entries have a null DDL text. A size of
    // 1 gives CHAR(1) and a size of 30 gives VARCHAR(30).
    if (tipo == 1 || tipo == 24)
        return tamanho == 1 ? QStringLiteral("CHAR(1)") : QStringLiteral("VARCHAR(%1)").arg(tamanho);
    // The lower bound matters as well: a negative code would turn into a huge index after the
    // cast.
    if (tipo >= 0 && tipo < static_cast<int>(TiposCampo.size()))
        return QString::fromLatin1(TiposCampo[static_cast<size_t>(tipo)].ddl);
    return tipo == TextoBlobLargo ? QStringLiteral("BLOB") : QString();
}

QString ObtemTipoFirebird(int tipo, const db::Field *campo)
{
    return ObtemTipoFirebird(tipo, campo ? campo->size() : 0);
}

QString ObtemNomeTipoCampo(int tipo)
{
    if (tipo >= 0 && tipo < static_cast<int>(TiposCampo.size()))
        return QString::fromLatin1(TiposCampo[static_cast<size_t>(tipo)].nome);
    return QString();
}

} // namespace pelmora::repository
