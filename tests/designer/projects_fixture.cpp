/*
 * Builds the two databases the project tests work on and brings the window to the point where a
 * user is logged in. SetUp makes the source database first and writes its name into the seeded
 * project row, so opening that project leads to a database that exists. A test then calls start,
 * which creates the window and its commands, and after it login, which needs the data module that
 * start has built.
 */
#include "projects_fixture.h"

#include "repository/RepositoryFilters.h"

using namespace pelmora;

// The dialect selects both the kind of database and the TIPOS table that goes into it; CLIENTE and
// PEDIDO are the same in each.
std::unique_ptr<TestDatabase> makeSourceDatabase(int dialect)
{
    auto database = std::make_unique<TestDatabase>(DbTarget::Embedded, dialect);
    const bool dialect3 = dialect == 3;
    database->execute(QStringLiteral(
        "create table CLIENTE (ID integer not null primary key, NOME varchar(60), UF char(2));\n"
        "create generator GEN_CLIENTE;\n"
        "create table PEDIDO (ID integer not null primary key, CLIENTE integer references CLIENTE (ID), DATA date);\n"
        "create generator GEN_PEDIDO;\n"
        "comment on table CLIENTE is 'Cadastro de Clientes';\n"
        "insert into CLIENTE (ID, NOME, UF) values (1, 'Ana', 'PE');\n"
        "insert into CLIENTE (ID, NOME, UF) values (2, 'Bia', 'SP');\n"
        "insert into CLIENTE (ID, NOME, UF) values (3, 'Caio', 'RJ');\n"
        "insert into PEDIDO (ID, CLIENTE) values (1, 1);\n"
        "insert into PEDIDO (ID, CLIENTE) values (2, 3);\n"
        "set generator GEN_CLIENTE to 3;\n"
        "set generator GEN_PEDIDO to 7"));
    // Dialect 3 gets 14 columns; other dialects get 10, without C_BIG, C_TIME, C_TS and C_BOOL.
    // The one row fills C_INT and leaves the other columns null.
    database->execute(dialect3
        ? QStringLiteral("create table TIPOS (C_SMALL smallint, C_INT integer, C_BIG bigint, C_FLOAT float, "
                         "C_DOUBLE double precision, C_NUM numeric(15,2), C_DATE date, C_TIME time, C_TS timestamp, "
                         "C_CHAR char(3), C_VARCHAR varchar(20), C_TEXTO blob sub_type 1, C_BIN blob sub_type 0, "
                         "C_BOOL boolean);\n"
                         "insert into TIPOS (C_INT) values (1)")
        : QStringLiteral("create table TIPOS (C_SMALL smallint, C_INT integer, C_FLOAT float, "
                         "C_DOUBLE double precision, C_NUM numeric(15,2), C_DATE date, C_CHAR char(3), "
                         "C_VARCHAR varchar(20), C_TEXTO blob sub_type 1, C_BIN blob sub_type 0);\n"
                         "insert into TIPOS (C_INT) values (1)"));
    database->connection().close();
    return database;
}

void ProjectsTest::SetUp()
{
    source = makeSourceDatabase();
    WindowFixture::SetUp();
    // A key of 0 is replaced by the next generator value, so the order of the inserts decides the
    // keys: the first user and the first project become 1, and the pages become 1, 2 and 3. The
    // grants and the ULTIMO columns rely on those numbers. The systems carry their keys 7 and 8
    // themselves.
    seed(QStringLiteral(
        "INSERT INTO USUARIOS (ID, NOME, ATIVO, CIDADE, BAIRRO, CPF, NASCIMENTO, CRIARPAGINA, ULTIMOPROJETO, "
        "ULTIMOSISTEMA, ULTIMAPAGINA) VALUES (0, 'Ana', 'S', 'Recife', 'Centro', '12345678901', '1990-01-01', 'S', 1, 7, 2);\n"
        "INSERT INTO USUARIOS (ID, NOME, ATIVO, CIDADE, BAIRRO, CPF, NASCIMENTO, CRIARPAGINA, ULTIMOPROJETO, "
        "ULTIMOSISTEMA, ULTIMAPAGINA) VALUES (0, 'Bia', 'S', 'Olinda', 'Carmo', '10987654321', '1991-02-02', 'N', 2, 0, 0);\n"
        "INSERT INTO PROJETO (PROJETO, NOME, TIPO, BANCO, USUARIO, SENHA, DIALETO, LARGURA, PANODEFUNDO) "
        "VALUES (0, 'Loja', 'PHP', '%1', 'SYSDBA', '', 3, 900, 'fundo.jpg');\n"
        "INSERT INTO PROJETO (PROJETO, NOME, TIPO, BANCO, DIALETO, LARGURA) "
        "VALUES (0, 'Escola', 'ASP', 'nenhum.fdb', 3, 780);\n"
        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 1, 1);\n"
        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 2, 2);\n"
        "INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (7, 1, 'Vendas');\n"
        "INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (8, 1, 'Compras');\n"
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
        "VALUES (0, 1, 7, 'Clientes', 'Banco de Dados', 10);\n"
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
        "VALUES (0, 1, 7, 'Pedidos', 'Banco de Dados', 10);\n"
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
        "VALUES (0, 1, 8, 'Fornecedores', 'Banco de Dados', 10);\n")
             .arg(source->databaseName()));
}

void ProjectsTest::start(const QString &configLines)
{
    // If the base start fails, this returns before asp is dereferenced below.
    ASSERT_NO_FATAL_FAILURE(WindowFixture::start(configLines));
    // Only the address is kept, so a test that resets asp has to call start again before it uses
    // commands.
    commands = &designer::installProjectCommands(*asp);

    c().edit(QStringLiteral("w_Path")).setText(source->databaseName());
    c().edit(QStringLiteral("w_Usr1")).setText(QStringLiteral("SYSDBA"));
    c().edit(QStringLiteral("w_Senha1")).setText(QString());
}

void ProjectsTest::login(int id)
{
    db::Dataset &usuarios = dados->Usuarios;
    // The query is replaced while the dataset is closed, and opening it reads the users afresh. A
    // test that changes a user's row calls login again to make the change visible.
    usuarios.close();
    usuarios.selectSql().setText(repository::filters::activeUsersSelect());
    usuarios.open();
    // An id that is not among the active users stops here, before the user code is set on the
    // window.
    ASSERT_TRUE(usuarios.locate(QStringLiteral("ID"), id));
    asp->setCodusuario(QString::number(id));
}
