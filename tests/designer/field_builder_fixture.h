#pragma once

#include "designer/FieldBuilder.h"
#include "designer/FieldRows.h"
#include "designer/FirebirdAsp.h"
#include "designer/QueryFieldSync.h"
#include "repository/Dados.h"

#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QMap>

#include <memory>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The source database: EMPRESA; CLIENTE, whose columns (in this order) are those of
// clienteColumns(), with a primary key ID, foreign keys EMPRESA (named, no actions) and
// PROFISSIONAL (unnamed) to EMPRESA, NOME not null, descriptions on the table and on ATIVO
// ("Situação"), COMENTADO (UTF-8 read as ANSI: "DescriÃ§Ã£o do cliente") and LONGO (200
// characters), text columns TAMn of n characters, and a computed column DOBRO; PEDIDO (ID, CLIENTE references CLIENTE, QTD).
std::unique_ptr<TestDatabase> makeFieldSource();
const QStringList &clienteColumns();

// The main window's core over a new repository with the field design installed, its source
// connection on the database above.
//
// Seeded repository: project 1 "Loja" of TIPO "DELPHI" granted to user 1, system 7, page 1
// "Clientes" ("Banco de Dados", TABELAPADRAO "CLIENTE"); domain rows APELIDO (no TAMANHO,
// COMPRIMENTO 7, COMPRIMENTOEDIT 140), TAM10, TAM11, TAM60 and TAM61 (a caption only), SALDO (TAMANHO 5, COMPRIMENTOEDIT 70, mask, display format,
// LISTAGEM "S") and CODIGO; and two earlier definitions of CODIGO on other pages of the project,
// the one with TABULACAO "Aba" first in the lookup's order.
class FieldDesignTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the data module and the window; config.ini gets the extra lines.
    void start(const QString &configLines = {});
    // Makes the page current: Projeto on project 1, Paginas on the page.
    void openPage(int pagina);
    // A page of project 1, system 7; returns its key.
    int addPage(const QString &titulo, const QString &tipo, const QString &tabela);
    // Opens Tabelas on the current page, on its first row.
    void openTables();

    void seed(const QString &script);
    // Committed rows, read through a connection of their own: column name to text (empty for null).
    QList<QMap<QString, QString>> committedRows(const QString &sql);
    QString committed(const QString &sql);

    pelmora::shell::ControlRegistry &c() { return asp->controls(); }
    pelmora::repository::Dados &d() { return *dados; }
    QString repositoryPath() const { return dir.file(QStringLiteral("PROJETOS.FDB")); }

    TempDir dir;
    std::unique_ptr<TestDatabase> source;
    ScriptedUserInterface ui;
    std::unique_ptr<pelmora::repository::Dados> dados;
    std::unique_ptr<pelmora::designer::FirebirdAsp> asp;
    pelmora::designer::FieldBuilder *builder = nullptr;
    pelmora::designer::QueryFieldSync *sync = nullptr;
    pelmora::designer::FieldRows *rows = nullptr;
};
