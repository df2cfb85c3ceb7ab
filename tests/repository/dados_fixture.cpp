/*
 * Builds the scene that the repository tests run in and gives them a second view of the database.
 * SetUp creates the repository, writes the config.ini that names it, seeds the rows and only then
 * constructs Dados, which reads that file. Seeding and checking go through the observer
 * connections, so a test sees what the module has committed and not what is still in its buffers.
 * The global IPLocal and VersaoSistema are set for the audit stamps and cleared again in TearDown.
 */
#include "dados_fixture.h"

#include "db/DirectStatement.h"
#include "repository/RepositoryFilters.h"
#include "repository/RepositorySchema.h"

#include <QFile>

using namespace pelmora;
using namespace pelmora::repository;

namespace {

void attach(db::Connection &connection, const QString &path)
{
    connection.setDatabaseName(path);
    connection.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")});
}

// Gives the first column of the first row, or an invalid QVariant when the query finds no row.
QVariant firstValue(db::Connection &connection, const QString &sql)
{
    QVariant value;
    {
        // The inner block destroys the statement before the transaction it ran in is committed.
        db::DirectStatement query(connection);
        query.setSql(sql);
        query.execQuery();
        if (query.next())
            value = query.value(0);
    }
    // Ends the read transaction, so the next call starts a new one that can see what was committed
    // in between.
    connection.defaultTransaction().commit();
    return value;
}

} // namespace

void DadosTest::SetUp()
{
    createRepository(repositoryPath());
    QFile config(dir.file(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("[main]\r\nusuario=SYSDBA\r\nsenha=\r\nprojeto=%1\r\n").arg(repositoryPath()).toLocal8Bit());
    // Closed here so that the text is on disk before Dados reads it below.
    config.close();

    attach(observer, repositoryPath());
    // Rows inserted with key 0 receive generated keys counting from 1, which later rows refer to.
    // SISTEMA is given 7 outright, so its key cannot be confused with the 1 of project and page.
    seed(QStringLiteral(
        "INSERT INTO USUARIOS (ID, NOME, ATIVO, CIDADE, BAIRRO, CPF, NASCIMENTO, ULTIMOPROJETO) "
        "VALUES (0, 'Ana', 'S', 'Recife', 'Centro', '12345678901', '1990-01-01', 1);\n"
        "INSERT INTO PROJETO (PROJETO, NOME, TIPO, PANODEFUNDO) VALUES (0, 'Loja', 'PHP', 'fundo.jpg');\n"
        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 1, 1);\n"
        "INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (7, 1, 'Vendas');\n"
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
        "VALUES (0, 1, 7, 'Clientes', 'Banco de Dados', 10);\n"
        "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO) VALUES (0, 1, 1, 'CLIENTE', 'M');\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO, MARCADO1, OBRIGATORIO, LINHA, NUMERO) "
        "VALUES (0, 1, 1, 1, 'ID', 'S', 'S', 'N', 1, 1);\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO, MARCADO1, OBRIGATORIO, LINHA, NUMERO) "
        "VALUES (0, 1, 1, 1, 'NOME', 'S', 'S', 'N', 1, 2);\n"));

    dados = std::make_unique<Dados>(ui, dir.path());
    dados->setHost(&host);
    IPLocal = QStringLiteral("10.0.0.9");
    VersaoSistema = QStringLiteral("Morvesk-1.4");
}

void DadosTest::TearDown()
{
    // Destroys the module while the host and user interface it was given still exist.
    dados.reset();
    IPLocal.clear();
    VersaoSistema.clear();
}

// Opens parents before children, so that rules needing the current project, system or page find
// it.
void DadosTest::openDesigner()
{
    using namespace filters;
    refilter(dados->Projeto, 3, projectsOfUser(1));
    refilter(dados->Sistema, 1, systemsOfProject(1));
    refilter(dados->Paginas, 1, pagesOfSystem(1, 7));
    // The two parameters are set by position and must be in place before the open.
    dados->Tabelas.params().at(0).setValue(1);
    dados->Tabelas.params().at(1).setValue(1);
    dados->Tabelas.open();
    refilter(dados->Campos, 1, fieldRows(1, 1, FieldSelection::All));
}

void DadosTest::attachApplicationDatabase()
{
    const QString path = dir.file(QStringLiteral("APLICACAO.FDB"));
    createApplicationMenuDatabase(path);
    attach(dados->BancoFirebird, path);
    attach(applicationObserver, path);
}

void DadosTest::seed(const QString &script)
{
    runSqlScript(observer, script);
}

QVariant DadosTest::committed(const QString &sql)
{
    return firstValue(observer, sql);
}

QVariant DadosTest::committedInApplication(const QString &sql)
{
    return firstValue(applicationObserver, sql);
}

// Finds a dataset by its name() for the table-driven tests. An unknown name throws, so a mistyped
// case fails at once. The reference is valid until TearDown releases dados.
db::Dataset &DadosTest::dataset(const QString &name)
{
    Dados &d = *dados;
    for (db::Dataset *candidate : {&d.Projeto, &d.Sistema, &d.Paginas, &d.Tabelas, &d.Campos, &d.Menu, &d.MenuVert,
                                   &d.Botao, &d.Funcoes, &d.JavaScript, &d.FuncoesPadroes, &d.Dominio, &d.Linguagem,
                                   &d.DefLinguagem, &d.Fontes, &d.Usuarios, &d.Configuracao, &d.MenuOrigem}) {
        if (candidate->name() == name)
            return *candidate;
    }
    throw std::invalid_argument(name.toStdString());
}
