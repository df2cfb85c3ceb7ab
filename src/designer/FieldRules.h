#pragma once

#include "db/Dataset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace pelmora::repository {
class Dados;
}

// The rules a field row is made by, which the field builders, the query synchronisation and the
// field commands share.
namespace pelmora::designer {

// The width a grid column gives a field when nothing else is said: the characters of a text, five
// for a Boolean (the width of "False"), ten for anything else.
int displayWidth(const db::Field &field);

// The audit columns of the repository's rows and DATASINC: field rows of these columns are kept
// off the edit page.
bool isAuditColumn(const QString &campo);

// A caption made of a column name: its first character followed by the rest in lower case
// (NOME_CLIENTE gives "Nome_cliente").
QString titleFromName(const QString &campo);

// A column whose name says it holds a picture: it starts with "FOTO", "IMAGE" or "FIGURA".
bool isPictureName(const QString &campo);

// Captions are kept to the width of CAMPOS.TITULO.
QString fieldTitle(const QString &text);

// Settings a field row takes by its column's name. A pattern matches a name it equals, or, as a
// prefix, a name that starts with it; both case-sensitive.
struct NameRule
{
    struct Pattern
    {
        QString text;
        bool prefix;
    };
    QList<Pattern> patterns;
    QList<std::pair<QString, QVariant>> settings;
};

// Sets, in their order, the settings of the first rule that matches the name.
void applyFirstNameRule(db::Dataset &campos, const QString &campo, const QList<NameRule> &rules);

// What the builders look up about one source column: its description in the source database, the
// foreign key it belongs to, its entry in the domain catalog and its earlier definition in the
// project. Names are bound as parameters; table names are the names the source database stores.
class ColumnLookups
{
public:
    struct ForeignKey
    {
        QString tabela; // the referenced table
        QString chave;  // its key column
    };

    // `domainSelect` is the catalog query, whose lines differ between the builders.
    ColumnLookups(repository::Dados &dados, const QStringList &domainSelect);

    // The column's RDB$DESCRIPTION; empty when it has none or the table has no such column.
    QString description(const QString &tabela, const QString &coluna);
    std::optional<ForeignKey> foreignKey(const QString &tabela, const QString &coluna);
    // The catalog row of the column, or null when the catalog has none.
    const db::Dataset *domain(const QString &campo);
    // The first field row of the project for the same column, in the order TABULACAO, GRUPO,
    // PAGINA, all descending; null when there is none.
    const db::Dataset *earlierDefinition(const QVariant &projeto, const QString &campo);

private:
    const db::Dataset *run(db::Dataset &query, const QList<QVariant> &values);

    db::Dataset m_metadata;
    db::Dataset m_foreignKey;
    db::Dataset m_domain;
    db::Dataset m_earlier;
};

// Takes the earlier definition of the column into the new field row: the caption (the source's
// description when it has one), width, group, type, size, events, default, flags, lookup, line,
// order and visibility; the tab only on "Ficha Forms" pages.
void copyEarlierDefinition(db::Dataset &campos, const db::Dataset &anterior, const QString &descricao,
                           bool fichaForms);

} // namespace pelmora::designer
