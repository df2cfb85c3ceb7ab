#include "commands_fixture.h"
#include "php_site.h"

#include "designer/Navigation.h"
#include "generation/commands/ProjectBuild.h"
#include "repository/RepositoryFilters.h"
#include "repository/RepositorySchema.h"
#include "shell/UserAction.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace commands = generation::commands;
namespace filters = repository::filters;
using Kind = ScriptedUserInterface::Kind;

namespace {

const QString Locked = u"Página Travada para Gerar Codigo. Impossivel alterar"_s;
const QString MenuStep = u"Menu do Sistema"_s;

QStringList withPrefix(const QString &prefix, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << prefix + name;
    return paths;
}

// The customer page also gets the record feeds of its detail tables, which this build does not look into.
const QStringList CustomerFiles =
    withPrefix(u"cadastros/cliente/"_s, {u"clientes.php"_s, u"clientes_dados.php"_s, u"clientes_serv.php"_s,
                                         u"clientes_tela.php"_s, u"item_sub_dados.php"_s});
const QStringList SupplierFiles =
    withPrefix(u"cadastros/fornecedor/"_s, {u"fornecedores.php"_s, u"fornecedores_dados.php"_s,
                                            u"fornecedores_serv.php"_s, u"fornecedores_tela.php"_s});
const QStringList ProductFiles = withPrefix(u"cadastros/produto/"_s, {u"produtos.php"_s, u"produtos_dados.php"_s,
                                                                      u"produtos_serv.php"_s, u"produtos_tela.php"_s});
const QStringList MenuFiles = {u"menu1.php"_s, u"menu2.php"_s, u"menu_horizontal1.php"_s};

// The files of the site: those of the customer page's folder only when `customerFolder` is true.
QStringList filesOfSite(const QString &site, bool customerFolder)
{
    QStringList files = phpFilesBelow(site);
    files.removeIf([customerFolder](const QString &file) { return file.startsWith(u"cadastros/cliente/"_s) != customerFolder; });
    return files;
}

// The closing message of a build, followed by `ending` (the pages that showed messages, if any).
bool isBuildFinished(const ScriptedUserInterface::Shown &shown, const QString &ending = {})
{
    static const QRegularExpression message(u"\\APáginas Geradas com Sucesso!: \\rInicio: \\d\\d:\\d\\d:\\d\\d\\r"
                                            "Final:  \\d\\d:\\d\\d:\\d\\d\\rDuração: \\d\\d:\\d\\d:\\d\\d(.*)\\z"_s,
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = message.match(shown.text);
    return shown.kind == Kind::Plain && match.hasMatch() && match.captured(1) == ending;
}

} // namespace

// A PHP project of four pages in two systems, its page list showing the whole project (as after a
// cleared search), in title order: "Clientes d'Ouro" (system 1, "Banco de Dados", the customer page
// with its detail table ITEM), "Fornecedores" (system 2, "Banco de Dados", its field rows already
// built), "Produtos" (system 1, "Página Vazia", no table row yet) and "Relatório de Vendas"
// (system 1, a PHP "Relatório"). Menu items: "Clientes", "Produtos"
// and the inactive "Antigos" in system 1, "Fornecedores" in system 2.
class BuildProject : public CommandsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        source->execute(u"create table PRODUTO (ID integer not null primary key, NOME varchar(60), PRECO integer);\n"
                        "create table FORNECEDOR (ID integer not null primary key, NOME varchar(60));\n"
                        "create table VENDA (ID integer not null primary key, CLIENTE integer, DATA date);\n"_s);
        source->connection().close();
        // The edit page's detail tables look the application database up on the Destino side too.
        dados->BancoFirebird.setDatabaseName(source->databaseName());
        dados->BancoFirebird.setParams(source->params());
        addCustomerFields();
        // One detail table is enough here.
        seed(u"DELETE FROM CAMPOS WHERE TABELA = 3;\nDELETE FROM TABELAS WHERE INDICE = 3;\n"_s);
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPOMENU"_s, u"1"_s}});
        seed(u"INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (2, 1, 'Compras');\n"
             "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO, TABELAPADRAO, CAMINHO) "
             "VALUES (0, 1, 1, 'Produtos', 'Página Vazia', 'Produtos', 'PRODUTO', 'Cadastros');\n"
             "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, LINGUAGEM, NOMEARQUIVO, TABELAPADRAO, "
             "CAMINHO) VALUES (0, 1, 1, 'Relatório de Vendas', 'Relatório', 'PHP', 'Vendas', 'VENDA', 'Relatorios');\n"
             "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO, TABELAPADRAO, CAMINHO) "
             "VALUES (0, 1, 2, 'Fornecedores', 'Banco de Dados', 'Fornecedores', 'FORNECEDOR', 'Cadastros');\n"
             "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, ORDEM, EDITAVEL, BOTAOEXCLUSAO, LINHAPAGINA, "
             "STRINGSQL) VALUES (0, 1, 4, 'FORNECEDOR', 'M', 1, 'S', 'S', 10, 'SELECT * FROM FORNECEDOR');\n"
             "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, TIPO, TITULO, NUMERO, LINHA, MARCADO, "
             "MARCADO1, VISIVEL, CHAVEPRIMARIA, ORIGEM) "
             "VALUES (0, 1, 4, 4, 'ID', 'INTEIRO', 'Código', 1, 1, 'S', 'N', 'S', 'S', 'FORNECEDOR.ID');\n"
             "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, TIPO, TITULO, NUMERO, LINHA, MARCADO, "
             "MARCADO1, VISIVEL, CHAVEPRIMARIA, ORIGEM) "
             "VALUES (0, 1, 4, 4, 'NOME', 'TEXTO', 'Nome', 2, 2, 'S', 'S', 'S', 'N', 'FORNECEDOR.NOME');\n"_s);
        addMenu(1, u"Clientes"_s, u"/Cadastros/Cliente/Clientes.php"_s);
        addMenu(1, u"Produtos"_s, u"/Cadastros/Produto/Produtos.php"_s);
        addMenu(1, u"Antigos"_s, u"/cadastros/antigo/antigos.php"_s, u"N"_s);
        addMenu(2, u"Fornecedores"_s, u"/Cadastros/Fornecedor/Fornecedores.php"_s);
        build = &commands::installProjectBuild(*asp);
        openProject();
    }

    void addMenu(int sistema, const QString &descricao, const QString &http, const QString &ativo = u"S"_s)
    {
        seed(u"INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, HTTP, DESCRICAO, "
             "SUBMENU) VALUES (0, 1, %1, 'x', 0, %2, '%3', '%4', '%5', 'N');\n"_s.arg(sistema)
                 .arg(++m_vertical)
                 .arg(ativo, http, descricao));
    }

    // The project as the designer leaves it after a cleared page search: system 1 chosen, every page
    // of the project in the page list.
    void openProject()
    {
        filters::refilter(dados->Projeto, 3, filters::projectsOfUser(1));
        filters::refilter(dados->Sistema, 1, filters::systemsOfProject(1));
        filters::refilter(dados->Menu, 2, filters::menuOfSystem(1, 1));
        filters::refilter(dados->Paginas, 1, filters::pagesOfProject(1));
        c().pageControl(u"PageControl6"_s).setActiveTab(c().tabSheet(u"TelaVisualPaginas"_s));
    }

    // A click on "Construir Todo Projeto", as the window runs it.
    void runBuild()
    {
        shell::runUserAction(ui, [this] { button(u"BotaoGerarTudo"_s).press(); });
    }

    QStringList shownOf(Kind kind) const
    {
        QStringList texts;
        for (const ScriptedUserInterface::Shown &shown : messages()) {
            if (shown.kind == kind)
                texts << shown.text;
        }
        return texts;
    }

    void expectButtonsEnabled()
    {
        EXPECT_TRUE(button(u"BotaoGerarTudo"_s).isEnabled());
        EXPECT_TRUE(button(u"BotaoGeraPagina"_s).isEnabled());
    }

    // Spies on the page writers and notes the menu writers the menu command runs.
    void spyOnAllWriters()
    {
        spyOnWriters();
        button(u"GerarPaginaMenu"_s).setOnClick([this](shell::Control &sender) { build->GerarPaginaMenuClick(sender); });
        for (const QString &id : {u"GeraMenuPHP"_s, u"GeraMenuASP"_s, u"GeraMenuWAP"_s, u"GeraProjetoDPR"_s,
                                  u"GeraPrincipalDFM"_s, u"GeraPrincipalPAS"_s, u"GeraGlobalPAS"_s})
            commands->writers().add(id, [this, id](generation::GenerationContext &) { calls << id; });
    }

    commands::ProjectBuild *build = nullptr;

private:
    int m_vertical = 0;
};

TEST_F(BuildProject, BuildsEveryPageOfTheListAndTheMenusInOneRun)
{
    runBuild();

    for (const QString &file : CustomerFiles)
        EXPECT_TRUE(filesOfSite(sitePath(), true).contains(file)) << file.toStdString();
    EXPECT_EQ(filesOfSite(sitePath(), false),
              SupplierFiles + ProductFiles + MenuFiles + QStringList {u"relatorios/venda/vendas.php"_s});
    for (const QString &file : phpFilesBelow(sitePath())) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(phpLintErrors(siteFile(file)), QString());
    }
    EXPECT_EQ(shownOf(Kind::Progress),
              QStringList({u"Página 1 de 4: Clientes d'Ouro"_s, u"Página 2 de 4: Fornecedores"_s,
                           u"Página 3 de 4: Produtos"_s, u"Página 4 de 4: Relatório de Vendas"_s, MenuStep}));
    // The report page without filter codes gets its page alone.
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(isBuildFinished(messages().constLast())) << messages().constLast().text.toStdString();
    EXPECT_EQ(shownOf(Kind::Plain).size(), 1);
    expectButtonsEnabled();
    // The product page's table and field rows were built from its source table on the way.
    EXPECT_TRUE(phpText(siteFile(u"cadastros/produto/produtos_dados.php"_s)).contains(u"$_POST['PRECO']"_s));
    EXPECT_TRUE(dados->Paginas.eof());
}

TEST_F(BuildProject, ThePagesWhoseWritersShowedAMessageAreListedAfterTheCounts)
{
    commands->writers().add(u"GeraRelatorioPHP"_s, [](generation::GenerationContext &context) {
        context.mensagem(u"O relatório não pôde ser escrito."_s);
    });

    runBuild();

    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(isBuildFinished(messages().constLast(),
                                u"\r\rPáginas com erro ou gerador não disponível:\rRelatório de Vendas"_s))
        << messages().constLast().text.toStdString();
}

TEST_F(BuildProject, APageLockedForGenerationStopsTheBuildThere)
{
    update(u"PAGINAS"_s, u"INDICE"_s, 4, {{u"TRAVADO"_s, u"T"_s}});
    filters::refilter(dados->Paginas, 1, filters::pagesOfProject(1));

    runBuild();

    EXPECT_TRUE(filesOfSite(sitePath(), true).contains(CustomerFiles.constLast()));
    EXPECT_EQ(filesOfSite(sitePath(), false), QStringList());
    EXPECT_EQ(shownOf(Kind::Progress),
              QStringList({u"Página 1 de 4: Clientes d'Ouro"_s, u"Página 2 de 4: Fornecedores"_s}));
    EXPECT_EQ(shownOf(Kind::Plain), QStringList({Locked}));
    // No message of the build, but its buttons are back for the next try.
    expectButtonsEnabled();
}

TEST_F(BuildProject, ACancelStopsBetweenPagesWithoutTheFinalMessage)
{
    ui.cancelProgressAt(3);

    runBuild();

    EXPECT_TRUE(filesOfSite(sitePath(), true).contains(CustomerFiles.constLast()));
    EXPECT_EQ(filesOfSite(sitePath(), false), SupplierFiles);
    EXPECT_EQ(shownOf(Kind::Progress).size(), 3);
    EXPECT_TRUE(shownOf(Kind::Plain).isEmpty());
    expectButtonsEnabled();
}

TEST_F(BuildProject, ATitleSearchBuildsOnlyTheMatchingPagesAndTheMenuClearsIt)
{
    spyOnAllWriters();
    c().edit(u"w_pesquisaPag"_s).setText(u"forn"_s);
    designer::installNavigation(*asp).w_pesquisaPagChange();
    calls.clear();

    runBuild();

    EXPECT_EQ(calls, QStringList({u"GeraListaPHP"_s, u"GeraServPHP"_s, u"GeraTelaPHP"_s, u"GeraDadosPHP"_s,
                                  u"GeraSubDadosPHP"_s, u"GeraMenuPHP"_s}));
    EXPECT_EQ(c().edit(u"w_pesquisaPag"_s).text(), QString());
    EXPECT_TRUE(isBuildFinished(messages().constLast()));

    // An empty page list: the menu command and the message only.
    c().edit(u"w_pesquisaPag"_s).setText(u"nada assim"_s);
    c().pageControl(u"PageControl6"_s).setActiveTab(c().tabSheet(u"TelaVisualPaginas"_s));
    designer::installNavigation(*asp).w_pesquisaPagChange();
    calls.clear();
    const qsizetype before = messages().size();

    runBuild();

    EXPECT_EQ(calls, QStringList({u"GeraMenuPHP"_s}));
    EXPECT_EQ(messages().size(), before + 2);
    EXPECT_EQ(messages().at(before).text, MenuStep);
    EXPECT_TRUE(isBuildFinished(messages().constLast()));
}

TEST_F(BuildProject, AClassicProjectPressesTheListAndEditPagesAndItsMenuCommand)
{
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, u"ASP"_s}});
    openProject();
    spyOnWriters();
    calls.clear();

    runBuild();

    // "Página Vazia" and "Relatório" get their list page only; no data script, no field build.
    EXPECT_EQ(calls, QStringList({u"PaginaListaASP"_s, u"TelaASP"_s, u"PaginaListaASP"_s, u"TelaASP"_s,
                                  u"PaginaListaASP"_s, u"PaginaListaASP"_s, u"press GerarPaginaMenu"_s}));
    EXPECT_EQ(dados->Tabelas.params().at(1).value().toInt(), 3);
    EXPECT_EQ(c().pageControl(u"PageControl6"_s).activeTab(), &c().tabSheet(u"TabCampos"_s));
    EXPECT_TRUE(isBuildFinished(messages().constLast()));

    // The real menu command writes the classic site's menu and home page.
    button(u"GerarPaginaMenu"_s).setOnClick([this](shell::Control &sender) { build->GerarPaginaMenuClick(sender); });
    button(u"GerarPaginaMenu"_s).press();
    for (const QString &file : {u"header.html"_s, u"inicio.html"_s, u"inicio.asp"_s})
        EXPECT_TRUE(QFileInfo::exists(siteFile(file))) << file.toStdString();
}

TEST_F(BuildProject, TheMenuCommandChoosesItsWritersByTheProjectType)
{
    spyOnAllWriters();
    const QList<std::pair<QString, QStringList>> cases = {
        {u"PHP"_s, {u"GeraMenuPHP"_s}},
        {u"ASP"_s, {u"GeraMenuASP"_s}},
        {u"WAP"_s, {u"GeraMenuWAP"_s}},
        {u"DELPHI"_s,
         {u"GeraProjetoDPR"_s, u"GeraPrincipalDFM"_s, u"GeraPrincipalPAS"_s, u"GeraGlobalPAS"_s, u"GeraArquivosPAS"_s,
          u"GeraArquivosDFM"_s}},
        {u"ASP .NET"_s, {}},
        {u"C++"_s, {}},
        {u"JAVA"_s, {}},
    };
    for (const auto &[tipo, expected] : cases) {
        SCOPED_TRACE(tipo.toStdString());
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, tipo}});
        openProject();
        calls.clear();
        button(u"GerarPaginaMenu"_s).press();
        EXPECT_EQ(calls, expected);
    }
}

TEST(BuildFinishedMessage, ShowsTheTimesAndTheDurationAsATimeOfDay)
{
    const QDateTime inicio(QDate(2024, 3, 1), QTime(23, 59, 50));
    const QList<std::pair<qint64, QString>> cases = {
        {0, u"23:59:50"_s + u"\rDuração: 00:00:00"_s},
        {125, u"00:01:55"_s + u"\rDuração: 00:02:05"_s},
        {25 * 3600 + 3, u"00:59:53"_s + u"\rDuração: 01:00:03"_s},
    };
    for (const auto &[seconds, ending] : cases) {
        EXPECT_EQ(commands::buildFinishedMessage(inicio, inicio.addSecs(seconds)),
                  u"Páginas Geradas com Sucesso!: \rInicio: 23:59:50\rFinal:  "_s + ending);
    }
}

// The built project served with the framework stub: the menu of each system links to the active
// pages of that system, and every link answers with its generated page.
class BuiltSite : public BuildProject
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BuildProject::SetUp());
        runBuild();
        ASSERT_TRUE(isBuildFinished(messages().constLast())) << messages().constLast().text.toStdString();

        const QDir framework(QStringLiteral(PELMORA_PHP_FRAMEWORK_DIR));
        for (const QString &file : framework.entryList(QDir::Files)) {
            if (!QFileInfo::exists(siteFile(file))) {
                ASSERT_TRUE(QFile::copy(framework.filePath(file), siteFile(file))) << file.toStdString();
            }
        }
        const QString database = dir.file(u"APLICACAO.FDB"_s);
        repository::createDatabaseFromScript(
            database, u"CREATE TABLE ARQUIVOS (ID INTEGER NOT NULL PRIMARY KEY, IDUSUARIO INTEGER, TITULO VARCHAR(20));\n"
                      "CREATE TABLE CLIENTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60));\n"
                      "CREATE TABLE PRODUTO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), PRECO INTEGER);\n"
                      "CREATE TABLE FORNECEDOR (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60));\n"
                      "INSERT INTO ARQUIVOS VALUES (5, 7, 'PERFIL');\n"_s);
        site = std::make_unique<PhpSite>(sitePath(), QList<std::pair<QString, QString>> {
                                                         {u"PELMORA_PHP_DSN"_s, u"firebird:dbname=%1;charset=UTF8"_s.arg(database)}});
        ASSERT_TRUE(site->started()) << site->log().toStdString();
    }

    void TearDown() override
    {
        site.reset();
        BuildProject::TearDown();
    }

    void logIn(int sistema)
    {
        ASSERT_EQ(site->post(u"/entrar.php"_s, {{u"IDUSUARIO"_s, u"7"_s}, {u"IDSISTEMA"_s, QString::number(sistema)}}).body,
                  QByteArray("ok"));
    }

    // The page's body, which must answer 200 without a PHP notice.
    QString page(const QString &path)
    {
        const HttpAnswer answer = site->get(path);
        const QString body = QString::fromUtf8(answer.body);
        static const QRegularExpression notice(u"(Warning|Notice|Deprecated|Fatal error|Parse error):"_s);
        EXPECT_EQ(answer.status, 200) << path.toStdString() << "\n" << body.toStdString();
        EXPECT_FALSE(notice.match(body).hasMatch()) << path.toStdString() << "\n" << body.toStdString();
        return body;
    }

    // The links of the menu's items that lead to the project's own pages (not the framework's fixed ones).
    QStringList pageLinks(const QString &menu)
    {
        static const QRegularExpression link(u"class=\"dropdown-item\" href=\"([^\"]*)\""_s);
        static const QStringList fixed = {u"/cadastros/empresas/empresas.php"_s, u"#.php"_s, u"/sobre.php"_s};
        QStringList links;
        for (const QRegularExpressionMatch &match : link.globalMatch(menu)) {
            if (!fixed.contains(match.captured(1)))
                links << match.captured(1);
        }
        return links;
    }

    std::unique_ptr<PhpSite> site;
};

TEST_F(BuiltSite, EachMenuLinksTheActivePagesOfItsSystemAndEveryLinkAnswers)
{
    const QList<std::pair<int, QStringList>> systems = {
        {1, {u"/cadastros/cliente/clientes.php"_s, u"/cadastros/produto/produtos.php"_s}},
        {2, {u"/cadastros/fornecedor/fornecedores.php"_s}},
    };
    for (const auto &[sistema, expected] : systems) {
        SCOPED_TRACE(sistema);
        ASSERT_NO_FATAL_FAILURE(logIn(sistema));
        const QString menu = page(u"/menu%1.php"_s.arg(sistema));
        EXPECT_TRUE(menu.contains(u"7 - Teste"_s));
        const QStringList links = pageLinks(menu);
        EXPECT_EQ(links, expected);
        for (const QString &link : links) {
            SCOPED_TRACE(link.toStdString());
            EXPECT_TRUE(QFileInfo::exists(siteFile(link.mid(1))));
            // The page includes the menu of the logged system in its turn.
            EXPECT_TRUE(page(link).contains(u"href=\"/principal.php?banner=S&sistema=%1\""_s.arg(sistema)));
        }
    }

    // Without a login the menu sends the browser to the login page.
    site->forgetSession();
    const HttpAnswer answer = site->get(u"/menu1.php"_s);
    EXPECT_EQ(answer.status, 302);
    EXPECT_EQ(answer.location, u"index.html"_s);
}
