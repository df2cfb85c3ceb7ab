/*
 * Builds the state the navigation tests start from: rows are seeded before the program starts,
 * user 1 logs in, the navigation is installed, and then project 1 and system 7 are made current.
 * Both pointers refer to what installNavigation set up, so they are usable only after this SetUp.
 */
#include "navigation_fixture.h"

#include "repository/RepositoryFilters.h"

using namespace pelmora;
namespace filters = repository::filters;

void NavigationTest::SetUp()
{
    ProjectsTest::SetUp();
    seed(QStringLiteral(
        "UPDATE PAGINAS SET TABELAPADRAO = 'CLIENTE' WHERE INDICE = 1;\n"
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO, PAGINACAO) "
        "VALUES (0, 1, 7, 'Entrar', 'Login', 'entrar ', 10);\n"
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
        "VALUES (0, 1, 7, 'Cadastro de Fornecedores Ativo', 'Banco de Dados', 10);\n"
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
        "VALUES (0, 1, 7, 'Ficha do Cliente', 'Ficha (BD)', 10);\n"
        "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, DESCRICAO, HORIZONTAL, VERTICAL, ATIVO, HTTP, PAGINA) "
        "VALUES (0, 1, 7, 'Clientes', 'Clientes', 1, 1, 'S', '/loja/cliente/clientes.php', 1);\n"
        "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, DESCRICAO, HORIZONTAL, VERTICAL, ATIVO, HTTP, PAGINA) "
        "VALUES (0, 1, 7, 'Pedidos', 'Pedidos', 1, 2, 'S', '/loja/pedido/pedidos.php', 2);\n"
        "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, DESCRICAO, HORIZONTAL, VERTICAL, ATIVO, HTTP, PAGINA) "
        "VALUES (0, 1, 7, 'Acesso', 'Acesso', 2, 1, 'S', 'entrar.php', 4);\n"));
    // A failed ASSERT only leaves the function it stands in, so the wrapper is what stops SetUp
    // here.
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(login(1));
    navigation = &designer::installNavigation(*asp);
    board = &navigation->board();

    // The list is narrowed to the projects of user 1 first, so locate fails if project 1 isn't
    // among them.
    filters::refilter(d().Projeto, 3, filters::projectsOfUser(1));
    ASSERT_TRUE(d().Projeto.locate(QStringLiteral("PROJETO"), 1));
    selectSystem(7);
}

void NavigationTest::selectSystem(int sistema)
{
    filters::refilter(d().Sistema, 1, filters::systemsOfProject(1));
    ASSERT_TRUE(d().Sistema.locate(QStringLiteral("INDICE"), sistema));
}

QList<int> NavigationTest::keys(db::Dataset &dataset)
{
    QList<int> found;
    // Moves the cursor and leaves it past the last row; a test that needs a current row must
    // locate it again.
    for (dataset.first(); !dataset.eof(); dataset.next())
        found.append(dataset.fieldByName(QStringLiteral("INDICE")).asInteger());
    return found;
}
