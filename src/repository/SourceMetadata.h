#pragma once

// What the designer asks of the application database's structure: column type codes, DDL type
// texts, primary keys. Every table or column name is first found in the system tables and then
// written into the statement as the name the database holds, so no text of the caller's can change
// what a statement does.

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::db {
class Connection;
class Field;
}

namespace pelmora::repository {

// While one of these lives (a build), the answers of nomeTabelaNoBanco, chavesPrimarias and
// colunasDaTabela are kept by connection and table and given again without a query: a build asks
// them for the same table once for every page command that reads it. A statement that changes a
// database's structure drops every kept answer, and the last scope to end drops them too.
class CatalogueScope
{
public:
    CatalogueScope();
    ~CatalogueScope();
    CatalogueScope(const CatalogueScope &) = delete;
    CatalogueScope &operator=(const CatalogueScope &) = delete;

    // How many answers were given again without a query since the process started.
    static quint64 answersReused();
};

// The field type code of column `campo` of table `tabela`. A table or column that the database does
// not hold is an error with the database's own wording.
int ObtemTipoCampo(db::Connection &origem, const QString &campo, const QString &tabela);

// The name of the first primary-key column of `tabela`, trimmed; empty when it has none.
QString ObtemChavePrimaria(db::Connection &origem, const QString &tabela);

// Every primary-key column of `tabela`, trimmed, in key order; empty when it has none.
QStringList chavesPrimarias(db::Connection &origem, const QString &tabela);

// One column of a source table as its declaration gives it.
struct ColunaDaTabela
{
    enum class Tipo { Inteiro, Decimal, Texto, Blob, Outro };

    QString nome;
    Tipo tipo = Tipo::Outro;
    bool calculada = false; // COMPUTED BY: read only
    bool matriz = false;    // an ARRAY column, which pages can neither show nor write
    bool verificada = false; // a CHECK of its domain or of the table holds its values
};

// The columns of `tabela` in their order; empty when the database has no such table.
QList<ColunaDaTabela> colunasDaTabela(db::Connection &origem, const QString &tabela);

// The columns of `tabela` that a statement can read but never write: computed columns and arrays,
// as the system tables name them (trimmed). Empty for a table the database does not hold.
QStringList colunasSomenteLeitura(db::Connection &origem, const QString &tabela);

// The DDL type text of a field type code; for character codes it reads the field's size.
QString ObtemTipoFirebird(int tipo, const db::Field *campo);
QString ObtemTipoFirebird(int tipo, int tamanho);

// The name of a field type code ("ftInteger"); empty above 37.
QString ObtemNomeTipoCampo(int tipo);

// The stored name of a table or column as the system tables hold it: the name as given, or its upper
// case as an unquoted name would be read. Empty when the database has no such object.
QString nomeTabelaNoBanco(db::Connection &origem, const QString &tabela);
QString nomeColunaNoBanco(db::Connection &origem, const QString &tabela, const QString &coluna);

// A stored name written as an identifier for the connection's dialect.
QString identificadorSql(const db::Connection &connection, const QString &storedName);

} // namespace pelmora::repository
