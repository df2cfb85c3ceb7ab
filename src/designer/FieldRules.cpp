/*
 * Supplies the shared decisions behind a CAMPOS row: how wide a column is shown, what caption its
 * name or text yields, which settings its name brings, and what the databases already hold about
 * it. ColumnLookups sets up four queries once, in its constructor, and its lookups bind values and
 * reopen them through run. The row pointers it hands out refer to its own datasets, so a row must
 * be read before the same lookup is made again. The functions that fill a row only set field
 * values; putting the row into an editable state and posting it stay with the caller.
 */
#include "designer/FieldRules.h"

#include "db/CurrentRow.h"
#include "designer/ConverteUTF8.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <algorithm>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
using db::columnText;

namespace {

// Counted as QString::left counts, so a title of 151 characters loses its last one.
constexpr int TitleLength = 150;

} // namespace

int displayWidth(const db::Field &field)
{
    if (db::isTextType(field.dataType()))
        return field.size();
    return field.dataType() == db::FieldType::Boolean ? 5 : 10;
}

bool isAuditColumn(const QString &campo)
{
    // The comparison with DATASINC is case-sensitive, so the name has to arrive in upper case.
    return vocabulario::colunaDeAuditoria(campo) || campo == u"DATASINC"_s;
}

QString titleFromName(const QString &campo)
{
    // The first character is kept as it stands, so a name already in lower case gets no capital;
    // an empty name gives an empty caption.
    return campo.left(1) + campo.mid(1).toLower();
}

bool isPictureName(const QString &campo)
{
    return campo.startsWith(u"FOTO"_s) || campo.startsWith(u"IMAGE"_s) || campo.startsWith(u"FIGURA"_s);
}

QString fieldTitle(const QString &text)
{
    return text.left(TitleLength);
}

void applyFirstNameRule(db::Dataset &campos, const QString &campo, const QList<NameRule> &rules)
{
    // Rules are tried in list order, so a narrow pattern has to come before a broad one: behind a
    // rule with the prefix "NOME", a rule for exactly "NOME_CLIENTE" is not reached.
    for (const NameRule &rule : rules) {
        // A rule without patterns matches nothing, since any_of is false for an empty range.
        const bool matches = std::any_of(rule.patterns.begin(), rule.patterns.end(), [&campo](const NameRule::Pattern &p) {
            return p.prefix ? campo.startsWith(p.text) : campo == p.text;
        });
        if (!matches)
            continue;
        for (const auto &[column, setting] : rule.settings)
            campos.fieldByName(column).setValue(setting);
        return;
    }
}

// Values are bound by position, so the parameters of each query must appear in the order in which
// the lookups pass their values: TABELA before CAMPO, PROJETO before CAMPO.
ColumnLookups::ColumnLookups(repository::Dados &dados, const QStringList &domainSelect)
    : m_metadata(dados.BancoOrigem, &dados.IBTransaction2)
    , m_foreignKey(dados.BancoOrigem, &dados.IBTransaction2)
    , m_domain(dados.BancoProjeto, &dados.TransBancoProjeto)
    , m_earlier(dados.BancoProjeto, &dados.TransBancoProjeto)
{
    m_metadata.selectSql().setLines({
        u"SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, RF.RDB$NULL_FLAG, RF.RDB$DESCRIPTION AS NOME"_s,
        u"FROM RDB$RELATION_FIELDS RF"_s,
        u"INNER JOIN RDB$FIELDS F ON ( F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE )"_s,
        u"WHERE RF.RDB$RELATION_NAME = :TABELA AND RF.RDB$FIELD_NAME = :CAMPO"_s,
    });
    // Every foreign key the column belongs to, whatever its name or its actions: the referenced
    // table and the key column at the same position.
    m_foreignKey.selectSql().setLines({
        u"SELECT TRIM(FK.RDB$CONSTRAINT_NAME), TRIM(PK.RDB$RELATION_NAME) AS TABELA, TRIM(PS.RDB$FIELD_NAME) AS CHAVE"_s,
        u"FROM RDB$RELATION_CONSTRAINTS FK"_s,
        u"INNER JOIN RDB$INDEX_SEGMENTS FS ON ( FS.RDB$INDEX_NAME = FK.RDB$INDEX_NAME )"_s,
        u"INNER JOIN RDB$REF_CONSTRAINTS R ON ( R.RDB$CONSTRAINT_NAME = FK.RDB$CONSTRAINT_NAME )"_s,
        u"INNER JOIN RDB$RELATION_CONSTRAINTS PK ON ( PK.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ )"_s,
        u"INNER JOIN RDB$INDEX_SEGMENTS PS ON ( PS.RDB$INDEX_NAME = PK.RDB$INDEX_NAME AND PS.RDB$FIELD_POSITION = FS.RDB$FIELD_POSITION )"_s,
        u"WHERE FK.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND FK.RDB$RELATION_NAME = :TABELA AND FS.RDB$FIELD_NAME = :CAMPO"_s,
    });
    // The caller's query needs the column name as its first parameter, because domain binds that
    // one value.
    m_domain.selectSql().setLines(domainSelect);
    m_earlier.selectSql().setLines({
        u"SELECT FIRST 1 * FROM CAMPOS"_s,
        u"WHERE PROJETO = :PROJETO AND CAMPO = :CAMPO"_s,
        u"ORDER BY TABULACAO DESC, GRUPO DESC, PAGINA DESC"_s,
    });
}

const db::Dataset *ColumnLookups::run(db::Dataset &query, const QList<QVariant> &values)
{
    // Closing first drops the rows of the previous values, so the open below executes with the new
    // ones.
    query.close();
    for (int i = 0; i < values.size(); ++i)
        query.params().at(i).setValue(values.at(i));
    query.open();
    // The pointer is to the query itself: the next run on it replaces the row, while runs on the
    // other three leave it alone.
    return query.isEmpty() ? nullptr : &query;
}

QString ColumnLookups::description(const QString &tabela, const QString &coluna)
{
    const db::Dataset *row = run(m_metadata, {tabela, coluna});
    return row ? columnText(*row, u"NOME"_s) : QString();
}

std::optional<ColumnLookups::ForeignKey> ColumnLookups::foreignKey(const QString &tabela, const QString &coluna)
{
    const db::Dataset *row = run(m_foreignKey, {tabela, coluna});
    if (!row)
        return std::nullopt;
    // Counting from zero, position 0 is the constraint name, 1 the referenced table and 2 its key
    // column; reordering the select list would break this.
    return ForeignKey {row->field(1).asString().trimmed(), row->field(2).asString().trimmed()};
}

const db::Dataset *ColumnLookups::domain(const QString &campo)
{
    return run(m_domain, {campo});
}

const db::Dataset *ColumnLookups::earlierDefinition(const QVariant &projeto, const QString &campo)
{
    return run(m_earlier, {projeto, campo});
}

void copyEarlierDefinition(db::Dataset &campos, const db::Dataset &anterior, const QString &descricao, bool fichaForms)
{
    // A description made only of blanks counts as none, so the earlier caption is kept; either
    // text is cut to the title length.
    const auto set = [&](const QString &column, const QVariant &value) { campos.fieldByName(column).setValue(value); };
    const auto take = [&](const QString &column) { set(column, anterior.fieldByName(column).value()); };
    set(u"TITULO"_s, fieldTitle(descricao.trimmed().isEmpty() ? columnText(anterior, u"TITULO"_s) : ConverteUTF8(descricao)));
    take(u"COMPRIMENTO"_s);
    // On other pages TABULACAO keeps whatever value the new row already has.
    if (fichaForms)
        take(u"TABULACAO"_s);
    for (const QString &column : {u"GRUPO"_s, u"TIPO"_s, u"TAMANHO"_s, u"ONBLUR"_s, u"ONFOCUS"_s, u"ONCHANGE"_s,
                                  u"ONCLICK"_s, u"VALORPADRAO"_s, u"MARCADO"_s, u"MARCADO1"_s, u"TABELAORIGEM"_s,
                                  u"MOSTRARCAMPO"_s, u"CAMPOCHAVE"_s, u"LINHA"_s, u"NUMERO"_s, u"VISIVEL"_s,
                                  u"VISIVEL1"_s})
        take(column);
}

} // namespace pelmora::designer
