/*
 * Fills in the new-page wizard as a user would and checks the PAGINAS, TABELAS and CAMPOS rows it
 * commits. The wizard works from the designer's current project, system and page, so the fixture
 * positions those datasets before activating the form. One group of tests creates pages from
 * presets and an optional query, the other copies an existing page with its tables and fields. A
 * separate test covers the repair of wrongly decoded text.
 */
#include "projects_fixture.h"

#include "db/DirectStatement.h"
#include "designer/ConverteUTF8.h"
#include "designer/PageWizard.h"
#include "repository/RepositoryFilters.h"
#include "repository/Vocabulario.h"

#include <stdexcept>

using namespace pelmora;
using designer::PaginaNova;
namespace voc = pelmora::vocabulario;

namespace {

TEST(ConverteUTF8, RepairsOnlyUtf8ReadAsAnsi)
{
    // The first two are UTF-8 bytes shown as single ANSI characters: ç is C3 A7, which reads as
    // "Ã§". Correct and plain ASCII text must come back unchanged. The repair takes the whole text
    // or none of it: "Ã©" stays when a real "ç" follows it, and also beside Cyrillic letters,
    // which the Western ANSI code page does not have.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("DescriÃ§Ã£o do Produto"), QStringLiteral("Descrição do Produto")},
        {QStringLiteral("PreÃ§o em â‚¬"), QStringLiteral("Preço em €")},
        {QStringLiteral("Descrição do Produto"), QStringLiteral("Descrição do Produto")},
        {QStringLiteral("Cadastro de Clientes"), QStringLiteral("Cadastro de Clientes")},
        {QStringLiteral("Ã©ção"), QStringLiteral("Ã©ção")},
        {QStringLiteral("Тест Ã©"), QStringLiteral("Тест Ã©")},
        {QString(), QString()},
    };
    for (const auto &[texto, esperado] : cases)
        EXPECT_EQ(designer::ConverteUTF8(texto), esperado) << texto.toStdString();
}

class WizardTest : public ProjectsTest
{
protected:
    void SetUp() override
    {
        ProjectsTest::SetUp();
        start();
        login(1);
        // Project, system and pages are narrowed in that order, each to the children of the one
        // before, and system 7 is made current before its pages are selected.
        repository::filters::refilter(d().Projeto, 3, repository::filters::projectsOfUser(1));
        repository::filters::refilter(d().Sistema, 1, repository::filters::systemsOfProject(1));
        ASSERT_TRUE(d().Sistema.locate(QStringLiteral("INDICE"), 7));
        repository::filters::refilter(d().Paginas, 1, repository::filters::pagesOfSystem(1, 7));
        // Activation comes last because it fills the form from the records made current above.
        wizard().FormActivate();
    }

    PaginaNova &wizard() { return commands->paginaNova(); }
    shell::ControlRegistry &w() { return wizard().controls(); }

    void chooseType(const QString &tipo)
    {
        w().comboBox(QStringLiteral("w_TipoPagina")).setText(tipo);
        // The change and exit handlers are called directly, in the order in which choosing an
        // entry and leaving the box would run them.
        wizard().w_TipoPaginaChange();
        wizard().w_TipoPaginaExit();
    }

    // Every column of the newest page, joined by "|".
    QString newestPage(const char *columns)
    {
        // Each ", " becomes SQL concatenation, so "TIPO, CAMINHO" turns into TIPO || '|' ||
        // CAMINHO. A NULL operand would make the whole result NULL, so columns that may be NULL
        // need COALESCE, written without a space after its comma or it would be split too.
        return committed(QStringLiteral("SELECT %1 FROM PAGINAS ORDER BY INDICE DESC ROWS 1")
                             .arg(QString::fromLatin1(columns).replace(QStringLiteral(", "),
                                                                       QStringLiteral(" || '|' || "))))
            .toString();
    }
};

TEST_F(WizardTest, ActivationTakesTheSourceTablesAndTheProjectWidth)
{
    EXPECT_EQ(w().comboBox(QStringLiteral("w_TabelaPadrao")).items(),
              QStringList({QStringLiteral("CLIENTE"), QStringLiteral("PEDIDO"), QStringLiteral("TIPOS")}));
    EXPECT_EQ(w().edit(QStringLiteral("w_Largura")).text(), QStringLiteral("900"));
    EXPECT_EQ(w().comboBox(QStringLiteral("w_Sistema")).items(), QStringList({QStringLiteral("Vendas"), QStringLiteral("Compras")}));
    EXPECT_EQ(w().comboBox(QStringLiteral("w_Sistema")).text(), QStringLiteral("Vendas"));
    EXPECT_EQ(w().comboBox(QStringLiteral("w_CopiarDe")).items(),
              QStringList({QStringLiteral("Clientes"), QStringLiteral("Fornecedores"), QStringLiteral("Pedidos")}));
    // This is the main window's page control, not the wizard's: activating the wizard also brings
    // the TabAsp sheet to the front there.
    EXPECT_EQ(c().pageControl(QStringLiteral("PageControl1")).activeTab(), &c().tabSheet(QStringLiteral("TabAsp")));
}

TEST_F(WizardTest, ActivationOnADatabaseThatCannotBeOpenedOffersNoTables)
{
    c().edit(QStringLiteral("w_Path")).setText(dir.file(QStringLiteral("NAOEXISTE.FDB")));
    // Messages from the set-up are skipped by position, so only those of the second activation are
    // counted.
    const qsizetype before = ui.shown().size();

    wizard().FormActivate();

    // The set-up had already filled this list from a working database, so the failed activation
    // has to empty it.
    EXPECT_EQ(w().comboBox(QStringLiteral("w_TabelaPadrao")).items(), QStringList());
    const QList<ScriptedUserInterface::Shown> shown = ui.shown().mid(before);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.constFirst().kind, ScriptedUserInterface::Kind::ErrorDialog);
    EXPECT_TRUE(shown.constFirst().text.startsWith(QStringLiteral("Não foi possível abrir o banco de dados da aplicação:\r")));
}

// One page type with the state it gives the form (table list enabled, columns box and hyperlink
// box visible) and the CAMINHO and HTML values its page is stored with.
struct TypeCase
{
    QString tipo;
    bool tabela;
    bool colunas;
    bool hiperlink;
    QString caminho;
    QString html;
};

TEST_F(WizardTest, NewPagesOfEveryTypeTakeTheirPresets)
{
    const QString db = QStringLiteral("cadastros");
    const TypeCase cases[] = {
        {voc::TipoPaginaBancoDeDados, true, false, false, db, {}},
        {voc::TipoPaginaFichaBD, true, false, false, db, {}},
        {voc::TipoPaginaFicha, true, false, false, db, {}},
        {voc::TipoPaginaLogin, true, false, true, db, QStringLiteral("inicio.asp")},
        {voc::TipoPaginaRelatorio, true, true, false, QStringLiteral("relatorios"), {}},
        {voc::TipoPaginaGrafico, true, false, false, db, {}},
        {voc::TipoPaginaFichaRelatorio, false, false, false, db, {}},
        {voc::TipoPaginaVazia, false, false, false, db, {}},
        {voc::TipoPaginaMenuVertical, false, false, false, db, {}},
        {voc::TipoPaginaEtiqueta, false, false, false, db, {}},
        {voc::TipoPaginaFichaForms, true, false, false, db, {}},
        {voc::TipoPaginaLinhaDoTempo, false, false, false, db, {}},
    };
    // A type added to the wizard's list fails here until it gets a row of its own above.
    ASSERT_EQ(std::size(cases), size_t(voc::tiposPaginaAssistente().size()));
    for (const TypeCase &type : cases) {
        SCOPED_TRACE(type.tipo.toStdString());
        // Creating a page resets the width to 780, so each pass activates the form again to get
        // the project's 900 that the stored row is checked for.
        wizard().FormActivate();
        // The password option is set to yes before the type is chosen, so that the login type can
        // be seen turning it off.
        w().comboBox(QStringLiteral("w_Senha")).setText(voc::Sim);
        chooseType(type.tipo);
        EXPECT_EQ(w().comboBox(QStringLiteral("w_TabelaPadrao")).isEnabled(), type.tabela);
        EXPECT_EQ(w().edit(QStringLiteral("w_Colunas")).isVisible(), type.colunas);
        EXPECT_EQ(w().edit(QStringLiteral("w_html")).isVisible(), type.hiperlink);
        w().edit(QStringLiteral("w_Descricao")).setText(QStringLiteral("Página ") + type.tipo);
        w().edit(QStringLiteral("w_Arquivo")).setText(QStringLiteral("arquivo"));

        w().button(QStringLiteral("Criar")).press();

        const QString senha = type.tipo == voc::TipoPaginaLogin ? voc::Nao : voc::Sim;
        // The description is expected twice, as TITULO and as CONTROLEACESSO. The type decides
        // CAMINHO, SEGURANCA and HTML, while the remaining values are the same for all types.
        EXPECT_EQ(newestPage("TIPO, CAMINHO, TITULO, CONTROLEACESSO, NOMEARQUIVO, PROJETO, SISTEMA, PAGINACAO, "
                             "LARGURATAB, COLUNAS, ZEBRA, SEGURANCA, LINHASUPERIOR, LINGUAGEM, CONEXAOASP, "
                             "COALESCE(HTML,'')"),
                  QStringList({type.tipo, type.caminho, QStringLiteral("Página ") + type.tipo,
                               QStringLiteral("Página ") + type.tipo, QStringLiteral("arquivo"), QStringLiteral("1"),
                               QStringLiteral("7"), QStringLiteral("20"), QStringLiteral("900"), QStringLiteral("1"),
                               QStringLiteral("N"), senha, QStringLiteral("N"), QStringLiteral("PHP"),
                               QStringLiteral("openrs"), type.html})
                      .join(u'|'));
        EXPECT_EQ(w().edit(QStringLiteral("w_Descricao")).text(), QString()) << "presets reset";
        EXPECT_EQ(w().edit(QStringLiteral("w_Largura")).text(), QStringLiteral("780"));
        // The login type alone is expected to store a hyperlink, so the box is emptied before the
        // next type is tried.
        w().edit(QStringLiteral("w_html")).setText(QString());
    }
    // No query was entered in any pass, so creating the pages must not have added a table row.
    EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM TABELAS")), 0);
}

TEST_F(WizardTest, TheQueryBecomesTheFirstTableNamedAfterTheDefaultTable)
{
    // The table name serves twice: as the page's TABELAPADRAO and as the NOME of the table row
    // that holds the query.
    w().comboBox(QStringLiteral("w_TabelaPadrao")).setText(QStringLiteral("CLIENTE"));
    w().memo(QStringLiteral("w_ConsultaSQL")).setText(QStringLiteral("SELECT *\r\nFROM CLIENTE"));
    w().pageControl(QStringLiteral("PageControl1")).setActiveTab(w().tabSheet(QStringLiteral("TabConsultaSQL")));

    wizard().Criar();

    const QVariant pagina = committed(QStringLiteral("SELECT MAX(INDICE) FROM PAGINAS"));
    EXPECT_EQ(newestPage("TABELAPADRAO"), QStringLiteral("CLIENTE"));
    // The select needs no WHERE because the created row is the only one in TABELAS. The line break
    // inside the query must be stored as typed.
    EXPECT_EQ(committed(QStringLiteral("SELECT PROJETO || '|' || PAGINA || '|' || NOME || '|' || STRINGSQL || '|' || "
                                       "TIPO || '|' || MDTI || '|' || EDITAVEL || '|' || BOTAOEDICAO FROM TABELAS"))
                  .toString(),
              QStringLiteral("1|%1|CLIENTE|SELECT *\r\nFROM CLIENTE|M|N|N|N").arg(pagina.toInt()));
    EXPECT_TRUE(w().memo(QStringLiteral("w_ConsultaSQL")).lines().isEmpty());
    EXPECT_EQ(designer::valorAtual(d().Paginas, QStringLiteral("INDICE")), pagina) << "the new page is current";
}

TEST_F(WizardTest, WrongEntriesStopTheCreationBeforeAnythingIsPosted)
{
    const int pages = committedCount(QStringLiteral("SELECT COUNT(*) FROM PAGINAS"));
    // Three entries are wrong in turn and all raise the same exception type, so each one is
    // corrected before the next is tried; otherwise the earlier mistake could be what stops the
    // creation.
    w().edit(QStringLiteral("w_Colunas")).setText(QStringLiteral("duas"));
    EXPECT_THROW(wizard().Criar(), std::invalid_argument);

    w().edit(QStringLiteral("w_Colunas")).setText(QStringLiteral("2"));
    w().memo(QStringLiteral("w_ConsultaSQL")).setText(QStringLiteral("SELECT * FROM CLIENTE"));
    EXPECT_THROW(wizard().Criar(), std::invalid_argument) << "a query needs the table that names it";

    w().memo(QStringLiteral("w_ConsultaSQL")).setText(QString());
    // Two spaces count as no description at all.
    w().edit(QStringLiteral("w_Descricao")).setText(QStringLiteral("  "));
    EXPECT_THROW(wizard().Criar(), std::invalid_argument) << "a page needs a description";

    EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM PAGINAS")), pages);
    // Besides the unchanged row count, the dataset must not be left holding a started, unposted
    // record.
    EXPECT_NE(d().Paginas.state(), db::DataSetState::Insert);
}

TEST_F(WizardTest, LeavingTheTableListTakesTheTableDescription)
{
    // The name is typed in lower case on purpose: the table is still found and its description
    // taken.
    w().comboBox(QStringLiteral("w_TabelaPadrao")).setText(QStringLiteral("cliente"));
    wizard().w_TabelaPadraoExit();
    EXPECT_EQ(w().edit(QStringLiteral("w_Descricao")).text(), QStringLiteral("Cadastro de Clientes"));

    // A known table without a description clears the text that CLIENTE brought in.
    w().comboBox(QStringLiteral("w_TabelaPadrao")).setText(QStringLiteral("PEDIDO"));
    wizard().w_TabelaPadraoExit();
    EXPECT_EQ(w().edit(QStringLiteral("w_Descricao")).text(), QString()) << "a table without a description";

    // A name that is not in the source leaves the typed description alone, unlike the known table
    // above.
    w().edit(QStringLiteral("w_Descricao")).setText(QStringLiteral("Minha"));
    w().comboBox(QStringLiteral("w_TabelaPadrao")).setText(QStringLiteral("NAOEXISTE"));
    wizard().w_TabelaPadraoExit();
    EXPECT_EQ(w().edit(QStringLiteral("w_Descricao")).text(), QStringLiteral("Minha"));
}

TEST_F(WizardTest, ChoosingAnotherSystemMakesItCurrent)
{
    // Entry 1 is "Compras", the system with key 8. The handler has to run before the creation,
    // which stores the key of the current system.
    w().comboBox(QStringLiteral("w_Sistema")).setItemIndex(1);
    wizard().w_SistemaChange();
    wizard().Criar();
    EXPECT_EQ(newestPage("SISTEMA"), QStringLiteral("8"));
}

// Adds a locked source page with three tables and six fields to the wizard's set-up, and reads the
// copies back through a connection of its own.
class PageCopyTest : public WizardTest
{
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        // Page 2 "Pedidos", locked: its master PEDIDO, the details ITEM (linked by PEDIDO) and
        // PAGAMENTO (no link), with their fields.
        seed(QStringLiteral(
            "UPDATE PAGINAS SET TRAVADO = 'S', TABELAPADRAO = 'PEDIDO', STRINGSQL = 'select 1', CAMINHO = 'vendas', "
            "LARGURATAB = 640, ZEBRA = 'S', CONEXAOASP = 'openfin' WHERE INDICE = 2;\n"
            "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, STRINGSQL, EDITAVEL, ORDEM) "
            "VALUES (0, 1, 2, 'PEDIDO', 'M', 'SELECT * FROM PEDIDO', 'S', 1);\n"
            "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, CAMPOLIGACAO, BOTAOEXCLUSAO, BOTAOGRAVAR, "
            "TIPOTABELA, LINHAPAGINA) VALUES (0, 1, 2, 'ITEM', 'D', 'PEDIDO', 'N', 'S', 'grid', 5);\n"
            "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO) VALUES (0, 1, 2, 'PAGAMENTO', 'D');\n"));
        // The numbers are table keys. They rely on the three tables above being the first rows in
        // TABELAS, which makes them 1, 2 and 3 in order of insertion.
        const std::pair<int, const char *> fields[] = {
            {1, "ID"}, {1, "CLIENTE"}, {1, "DATA"}, {2, "PEDIDO"}, {2, "PRODUTO"}, {3, "VALOR"},
        };
        int numero = 0;
        // The number runs on across the tables, 1 to 6, so ordering by NUMERO alone later gives
        // one fixed sequence for all the fields.
        for (const auto &[tabela, campo] : fields) {
            seed(QStringLiteral("INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, TITULO, MARCADO, MARCADO1, "
                                "OBRIGATORIO, LINHA, NUMERO, TABULACAO, TIPO, ONCLICK, USER1) "
                                "VALUES (0, 1, 2, %1, '%2', 'Título %2', 'S', 'N', 'N', 1, %3, 'Aba', 'TEXTO', "
                                "'alert(1)', 42)")
                     .arg(tabela)
                     .arg(QString::fromLatin1(campo))
                     .arg(++numero));
        }
        // The seeded fields carry USER1 42, so a copied field holding 1 shows that it was stamped
        // with the current user.
        asp->setCodusuario(QStringLiteral("1"));
        // The designer is on the locked page: the copy must not be taken for a change to it.
        repository::filters::refilter(d().Paginas, 1, repository::filters::pagesOfSystem(1, 7));
        ASSERT_TRUE(d().Paginas.locate(QStringLiteral("INDICE"), 2));
    }

    void copyPage2()
    {
        w().pageControl(QStringLiteral("PageControl1")).setActiveTab(w().tabSheet(QStringLiteral("TabCopiarPagina")));
        // The wizard has to see the switch to the copy tab first, and then the choice of the
        // source page, before the new title and file name are entered and the copy is made.
        wizard().PageControl1Change();
        w().comboBox(QStringLiteral("w_CopiarDe")).setItemIndex(2); // "Pedidos"
        wizard().w_CopiarDeChange();
        w().edit(QStringLiteral("w_Descricao1")).setText(QStringLiteral("Pedidos 2"));
        w().edit(QStringLiteral("w_Arquivo1")).setText(QStringLiteral("pedidos2"));
        wizard().Criar();
    }

    QStringList rows(const QString &sql)
    {
        QStringList values;
        // A separate connection sees committed data only, so rows the wizard had left in an open
        // transaction would be missing. One column is read per row, which is why the callers join
        // their columns in SQL.
        db::Connection connection;
        connection.setDatabaseName(repositoryPath());
        connection.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")});
        db::DirectStatement query(connection);
        query.setSql(sql);
        query.execQuery();
        while (query.next())
            values.append(query.value(0).toString());
        // The statement is closed before the connection it runs on.
        query.close();
        connection.close();
        return values;
    }
};

TEST_F(PageCopyTest, ACopyHasItsOwnTablesEachWithItsOwnFields)
{
    copyPage2();

    const int nova = committedCount(QStringLiteral("SELECT MAX(INDICE) FROM PAGINAS"));
    // Three pages exist beforehand, so the copy gets key 4, which the queries below use directly.
    EXPECT_EQ(nova, 4);
    // Title and file name come from the form and the other page settings from the source, with two
    // exceptions: the connection is "openrs" rather than the source's "openfin", and the lock is
    // not carried over.
    EXPECT_EQ(newestPage("TITULO, NOMEARQUIVO, SISTEMA, TIPO, TABELAPADRAO, STRINGSQL, CAMINHO, LARGURATAB, ZEBRA, "
                         "CONEXAOASP, COALESCE(TRAVADO,'livre')"),
              QStringLiteral("Pedidos 2|pedidos2|7|Banco de Dados|PEDIDO|select 1|vendas|640|S|openrs|livre"));
    // COALESCE keeps one NULL from blanking the whole row. A dash marks a button flag that was
    // NULL in the source and must stay so, instead of turning into a default.
    EXPECT_EQ(rows(QStringLiteral("SELECT NOME || '|' || TIPO || '|' || COALESCE(CAMPOLIGACAO, '') || '|' || PROJETO "
                                  "|| '|' || COALESCE(BOTAOEXCLUSAO, '-') || '|' || COALESCE(STRINGSQL, '') || '|' "
                                  "|| COALESCE(ORDEM, '') || '|' || COALESCE(BOTAOGRAVAR, '-') || '|' || COALESCE(TIPOTABELA, '') "
                                  "|| '|' || COALESCE(LINHAPAGINA, '') FROM TABELAS WHERE PAGINA = 4 ORDER BY INDICE")),
              QStringList({QStringLiteral("PEDIDO|M||1|-|SELECT * FROM PEDIDO|1|-||"),
                           QStringLiteral("ITEM|D|PEDIDO|1|N|||S|grid|5"), QStringLiteral("PAGAMENTO|D|ID|1|-|||-||")}))
        << "master first; a detail keeps its link, one without gets the link message's ID";
    // The join goes through the field's own table key, so a field attached to the wrong copy would
    // show up under another table's name. The empty part before the last 1 is TABULACAO, whose
    // "Aba" is not copied.
    EXPECT_EQ(rows(QStringLiteral("SELECT T.NOME || ':' || C.CAMPO || '|' || C.TITULO || '|' || C.MARCADO1 || '|' || "
                                  "C.NUMERO || '|' || C.TIPO || '|' || C.ONCLICK || '|' || C.PROJETO || '|' || C.PAGINA "
                                  "|| '|' || COALESCE(C.TABULACAO, '') || '|' || C.USER1 "
                                  "FROM CAMPOS C JOIN TABELAS T ON T.INDICE = C.TABELA WHERE T.PAGINA = 4 ORDER BY C.NUMERO")),
              QStringList({QStringLiteral("PEDIDO:ID|Título ID|N|1|TEXTO|alert(1)|1|4||1"),
                           QStringLiteral("PEDIDO:CLIENTE|Título CLIENTE|N|2|TEXTO|alert(1)|1|4||1"),
                           QStringLiteral("PEDIDO:DATA|Título DATA|N|3|TEXTO|alert(1)|1|4||1"),
                           QStringLiteral("ITEM:PEDIDO|Título PEDIDO|N|4|TEXTO|alert(1)|1|4||1"),
                           QStringLiteral("ITEM:PRODUTO|Título PRODUTO|N|5|TEXTO|alert(1)|1|4||1"),
                           QStringLiteral("PAGAMENTO:VALOR|Título VALOR|N|6|TEXTO|alert(1)|1|4||1")}));
    // Copying must add rows and not move them: the source page still has all six.
    EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE PAGINA = 2")), 6) << "the source keeps its fields";
    EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE PAGINA = 4 AND USER1 = 42")), 0);
    const ScriptedUserInterface::Shown linkMessage {
        ScriptedUserInterface::Kind::Plain,
        QStringLiteral("ATENCAO! Campo ligação da tabela detalhe deve ser preenchido,\rserá peenchido com ID por padrão")};
    // Exactly one message is expected, because PAGAMENTO is the only detail without a link. The
    // master has none either, but does not ask for one.
    EXPECT_EQ(ui.shown().count(linkMessage), 1);
}

} // namespace
