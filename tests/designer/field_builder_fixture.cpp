/*
 * Sets up the two databases the field-design tests work with and selects the records a build
 * starts from. The source database is created first and left closed, SetUp seeds the repository,
 * and start installs the field design and gives the application's source connections the name and
 * parameters of the source database. After that openPage makes a project and page current, and
 * openTables reads those two current keys, so it has to come after openPage.
 */
#include "field_builder_fixture.h"

#include "designer/Projects.h"
#include "repository/RepositoryFilters.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace filters = repository::filters;

// The order matches the create table statement for CLIENTE, because tests work out the expected
// NUMERO from the position here: ID is 1 and DOBRO, the last of 38, is 38. A column added to the
// table needs its name at the same place in this list.
const QStringList &clienteColumns()
{
    static const QStringList columns = {
        u"ID"_s,         u"NOME"_s,       u"EMPRESA"_s,     u"PROFISSIONAL"_s, u"CPF"_s,
        u"EMAIL"_s,      u"SEXO"_s,       u"ATIVO"_s,       u"FLAG"_s,         u"OBS"_s,
        u"FOTO_PERFIL"_s, u"FOTOGRAFO"_s, u"ANEXO"_s,       u"TEXTO"_s,        u"UF_NASC"_s,
        u"DESCRICAO"_s,  u"CIDADE"_s,     u"APELIDO"_s,     u"SALDO"_s,        u"CODIGO"_s,
        u"NASCIMENTO"_s, u"HORARIO"_s,    u"CRIADO"_s,      u"QTD"_s,          u"PESO"_s,
        u"VALOR_TOTAL"_s, u"CEP"_s,       u"IMPRESSO"_s,    u"NOME_CLIENTE"_s, u"DATAUSER2"_s,
        u"COMENTADO"_s,  u"LONGO"_s,      u"TAM10"_s,        u"TAM11"_s,         u"TAM60"_s,
        u"TAM61"_s,      u"TAM100"_s,     u"DOBRO"_s,
    };
    return columns;
}

std::unique_ptr<TestDatabase> makeFieldSource()
{
    auto database = std::make_unique<TestDatabase>();
    // The LONGO comment is filled in through %1 with 200 characters, more than the 150 that a test
    // expects to find in TITULO.
    database->execute(QStringLiteral(
        "create table EMPRESA (ID integer not null primary key, NOME varchar(60));\n"
        "create table CLIENTE (ID integer not null primary key, NOME varchar(60) not null, EMPRESA integer, "
        "PROFISSIONAL integer references EMPRESA (ID), CPF varchar(11), EMAIL varchar(80), SEXO char(1), "
        "ATIVO varchar(1), FLAG varchar(1), OBS varchar(200), FOTO_PERFIL blob sub_type 0, FOTOGRAFO varchar(40), "
        "ANEXO blob sub_type 0, TEXTO blob sub_type 1, UF_NASC char(2), DESCRICAO varchar(100), CIDADE varchar(40), "
        "APELIDO varchar(35), SALDO numeric(15,2), CODIGO varchar(30), NASCIMENTO date, HORARIO time, "
        "CRIADO timestamp, QTD smallint, PESO integer, VALOR_TOTAL double precision, CEP varchar(8), "
        "IMPRESSO char(1), NOME_CLIENTE varchar(15), DATAUSER2 timestamp, COMENTADO varchar(20), LONGO varchar(20), "
        "TAM10 varchar(10), TAM11 varchar(11), TAM60 varchar(60), TAM61 varchar(61), TAM100 varchar(100), DOBRO computed by (PESO * 2), "
        "constraint FK_CLIENTE_EMPRESA foreign key (EMPRESA) references EMPRESA (ID));\n"
        "create table PEDIDO (ID integer not null primary key, CLIENTE integer references CLIENTE (ID), QTD integer);\n"
        "comment on table CLIENTE is 'RelaÃ§Ã£o de clientes';\n"
        "comment on column CLIENTE.ATIVO is 'Situação';\n"
        "comment on column CLIENTE.COMENTADO is 'DescriÃ§Ã£o do cliente';\n"
        "comment on column CLIENTE.LONGO is '%1'")
                          .arg(QString(200, u'L')));
    // From here on the application reaches this database through its own connections, which
    // receive only its name and parameters.
    database->connection().close();
    return database;
}

// The source comes first because start needs it. Rows inserted with key 0 are later found under
// generated keys, such as project 1 and page 1, while the system keeps its explicit key 7.
void FieldDesignTest::SetUp()
{
    source = makeFieldSource();
    WindowFixture::SetUp();
    // The two CODIGO rows sit on pages 90 and 91, which have no PAGINAS row. Tests count them or
    // leave them out by those numbers, so another CAMPOS seed here would change the expected
    // counts.
    seed(QStringLiteral(
        "INSERT INTO PROJETO (PROJETO, NOME, TIPO, DIALETO) VALUES (0, 'Loja', 'DELPHI', 3);\n"
        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 1, 1);\n"
        "INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (7, 1, 'Vendas');\n"
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, TABELAPADRAO, PAGINACAO) "
        "VALUES (0, 1, 7, 'Clientes', 'Banco de Dados', 'CLIENTE', 10);\n"
        "INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO, COMPRIMENTO, COMPRIMENTOEDIT) "
        "VALUES (0, 'APELIDO', 'Apelido', 7, 140);\n"
        "INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO, TAMANHO, COMPRIMENTOEDIT, MASCARA, DISPLAYFORMAT, LISTAGEM) "
        "VALUES (0, 'SALDO', 'Saldo Devedor', 5, 70, 'DINHEIRO (0,00)', '#,##0.00', 'S');\n"
        "INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO, TAMANHO) VALUES (0, 'CODIGO', 'Código', 3);\n"
        "INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO) VALUES (0, 'TAM10', 'Tam');\n"
        "INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO) VALUES (0, 'TAM11', 'Tam');\n"
        "INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO) VALUES (0, 'TAM60', 'Tam');\n"
        "INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO) VALUES (0, 'TAM61', 'Tam');\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, TITULO, TABULACAO) "
        "VALUES (0, 1, 91, 91, 'CODIGO', 'Outro Código', 'Aaa');\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, TITULO, TABULACAO, COMPRIMENTO, GRUPO, TIPO, "
        "TAMANHO, ONBLUR, MARCADO, MARCADO1, LINHA, NUMERO, VISIVEL, VISIVEL1) "
        "VALUES (0, 1, 90, 90, 'CODIGO', 'Código Antigo', 'Aba', 5, 'Outro', 'NUMERO', 9, 'confere(this)', "
        "'S', 'S', 4, 7, 'S', 'N');\n"));
}

// Needs SetUp to have run, since it reads source. A fatal failure in the base start returns at
// once, before asp is used.
void FieldDesignTest::start(const QString &configLines)
{
    ASSERT_NO_FATAL_FAILURE(WindowFixture::start(configLines));
    const designer::FieldDesign design = designer::installFieldDesign(*asp);
    // The members of the const local bind to non-const pointers, so they are references, and the
    // pointers refer to the installed objects rather than to the local.
    builder = &design.builder;
    sync = &design.sync;
    rows = &design.rows;
    // The same user that PROJETO_USUARIO grants project 1, and the value tests expect in USER1 and
    // USER2.
    asp->setCodusuario(QStringLiteral("1"));
    dados->BancoOrigem.setDatabaseName(source->databaseName());
    dados->BancoOrigem.setParams(source->params());
    // Opening a project points the write side (Destino) at the same application database.
    dados->BancoFirebird.setDatabaseName(source->databaseName());
    dados->BancoFirebird.setParams(source->params());
}

// Projeto is positioned before Paginas is filtered. A failed locate ends only this function; the
// calling test continues with the failure recorded.
void FieldDesignTest::openPage(int pagina)
{
    filters::refilter(dados->Projeto, 3, filters::projectsOfUser(1));
    ASSERT_TRUE(dados->Projeto.locate(QStringLiteral("PROJETO"), 1));
    filters::refilter(dados->Paginas, 1, filters::pagesOfProject(1));
    ASSERT_TRUE(dados->Paginas.locate(QStringLiteral("INDICE"), pagina));
}

// The new key is read back as the highest INDICE, which relies on keys growing and on nothing else
// adding pages meanwhile. The three-argument arg fills in one pass, so a %2 inside titulo would
// stay as it is.
int FieldDesignTest::addPage(const QString &titulo, const QString &tipo, const QString &tabela)
{
    seed(QStringLiteral("INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, TABELAPADRAO, PAGINACAO) "
                        "VALUES (0, 1, 7, '%1', '%2', '%3', 10)")
             .arg(titulo, tipo, tabela));
    return committed(QStringLiteral("SELECT MAX(INDICE) FROM PAGINAS")).toInt();
}

// Closing first makes the open run again with the new parameters: 0 is the current project, 1 the
// current page.
void FieldDesignTest::openTables()
{
    db::Dataset &tabelas = dados->Tabelas;
    tabelas.close();
    tabelas.params().at(0).setValue(designer::valorAtual(dados->Projeto, QStringLiteral("PROJETO")));
    tabelas.params().at(1).setValue(designer::valorAtual(dados->Paginas, QStringLiteral("INDICE")));
    tabelas.open();
}
