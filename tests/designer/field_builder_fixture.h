#pragma once

#include "designer/FieldBuilder.h"
#include "designer/FieldRows.h"
#include "designer/QueryFieldSync.h"

#include "support/TestDatabase.h"
#include "support/WindowFixture.h"

#include <memory>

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
class FieldDesignTest : public WindowFixture
{
protected:
    void SetUp() override;

    // Builds the data module and the window; config.ini gets the extra lines.
    void start(const QString &configLines = {});
    // Makes the page current: Projeto on project 1, Paginas on the page.
    void openPage(int pagina);
    // A page of project 1, system 7; returns its key.
    int addPage(const QString &titulo, const QString &tipo, const QString &tabela);
    // Opens Tabelas on the current page, on its first row.
    void openTables();

    // The committed value as text (empty for null).
    QString committed(const QString &sql) { return WindowFixture::committed(sql).toString(); }

    std::unique_ptr<TestDatabase> source;
    pelmora::designer::FieldBuilder *builder = nullptr;
    pelmora::designer::QueryFieldSync *sync = nullptr;
    pelmora::designer::FieldRows *rows = nullptr;
};
