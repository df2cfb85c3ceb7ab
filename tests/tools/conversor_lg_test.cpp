/*
 * Tests the converter that rewrites source text from one language to another by word pairs kept in
 * the repository, and that saves or exports the result. Two tables of cases pin the text helpers
 * on their own, without a database. The fixture then seeds two languages, their pairs and a
 * project folder, and drives the window as a user would. Saved rows are read back as committed
 * data, and exported files are compared byte for byte.
 */
#include "tools_fixture.h"

#include "platform/Windows1252.h"
#include "repository/RepositoryFilters.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "tools/ConversorLG.h"

#include <QDir>
#include <QFile>

using namespace pelmora;
using namespace Qt::StringLiterals;
using Kind = ScriptedUserInterface::Kind;
using Shown = ScriptedUserInterface::Shown;

// Only the first match is replaced, so "echo echo" becomes "print echo". Case is ignored for ASCII
// letters alone: "ECHO" matches "Echo", but "AÇÃO" does not match "ação". An empty search word
// changes nothing.
TEST(TrocaPalavra, ReplacesTheFirstOccurrenceWithoutAsciiCase)
{
    const struct {
        QString texto, antigo, novo, esperado;
    } cases[] = {
        {u"Echo $x"_s, u"ECHO"_s, u"print"_s, u"print $x"_s},
        {u"echo echo"_s, u"echo"_s, u"print"_s, u"print echo"_s},
        {u"nada aqui"_s, u"echo"_s, u"print"_s, u"nada aqui"_s},
        {u"ação"_s, u"AÇÃO"_s, u"x"_s, u"ação"_s},
        {u"AÇÃO"_s, u"AÇÃO"_s, u"x"_s, u"x"_s},
        {u"É"_s, u"é"_s, u"e"_s, u"É"_s},
        {u"abc"_s, QString(), u"x"_s, u"abc"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tools::TrocaPalavra(c.texto, c.antigo, c.novo), c.esperado) << c.texto.toStdString();
}

// The rule goes by plain text and not by syntax, and these cases fix its quirks. "$formato = 2"
// gets no terminator because it contains "for", and capitals matter: "if ($a)" gets none but "If
// ($a)" does, while "<BR>" gets none but "<br>" does.
TEST(PrecisaPontoVirgula, TakesTheTerminatorOnlyOnStatements)
{
    const struct {
        QString linha;
        bool precisa;
    } cases[] = {
        {u"print $x"_s, true},
        {u"$a = 1;"_s, false},
        {u"for ($i = 0; $i < 3; $i++) {"_s, false},
        {u"$formato = 2"_s, false},
        {QString(), false},
        {u"If ($a)"_s, true},
        {u"if ($a)"_s, false},
        {u"<br>"_s, true},
        {u"<BR>"_s, false},
        {u"<link href=\"a.css\">"_s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tools::PrecisaPontoVirgula(c.linha), c.precisa) << c.linha.toStdString();
}

// Languages 1 "PHP" and 2 "ASP"; ASP has the pairs echo -> print and a -> aa, PHP none.
class ConversorLGTest : public ToolsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ToolsTest::SetUp());
        // The pairs lead from language 2 to language 1, so only text converted as ASP has words to
        // replace.
        seed(u"insert into LINGUAGEM (INDICE, DESCRICAO) values (1, 'PHP');\n"
             "insert into LINGUAGEM (INDICE, DESCRICAO) values (2, 'ASP');\n"
             "insert into DEFLINGUAGEM (INDICE, LINGUAGEMO, LINGUAGEMD, PALAVRAO, PALAVRAD) values (1, 2, 1, 'echo', 'print');\n"
             "insert into DEFLINGUAGEM (INDICE, LINGUAGEMO, LINGUAGEMD, PALAVRAO, PALAVRAD) values (2, 2, 1, 'a', 'aa');\n"
             "update PROJETO set CAMINHO = '%1' where PROJETO = 1"_s.arg(dir.file(u"saida"_s)));
        QDir().mkpath(dir.file(u"saida"_s));
        conversor = &tools::installConversorLG(*asp);
        conversor->FormCreate();
    }

    // Filters the projects to those of user 1 and stands on project 1, which the tests of saving
    // and exporting need as the current row.
    void openProject()
    {
        repository::filters::refilter(dados->Projeto, 3, repository::filters::projectsOfUser(1));
        ASSERT_TRUE(dados->Projeto.locate(u"PROJETO"_s, 1));
    }

    // The conversion uses the language on which Origem currently stands, so the row is located
    // before the click.
    void convert(const QString &linguagem, const QString &texto)
    {
        ASSERT_TRUE(conversor->Origem.locate(u"DESCRICAO"_s, linguagem));
        conversor->MemoOrigem = texto;
        conversor->BitBtn1Click();
    }

    tools::ConversorLG *conversor = nullptr;
};

TEST_F(ConversorLGTest, ConvertsEveryLineByThePairsOfTheChosenLanguage)
{
    // None of these lines contains the letter "a", so the second pair stays out of the way. The
    // blank line stays blank, the "for" line and "$fort" get no terminator, and "b" gets one.
    convert(u"ASP"_s, u"echo $x\nfor ($i = 0; $i < 3; $i++) {\n\n$fort = 1\nb"_s);
    EXPECT_EQ(conversor->MemoDestino, u"print $x;\nfor ($i = 0; $i < 3; $i++) {\n\n$fort = 1\nb;"_s);
    convert(u"ASP"_s, u"a"_s);
    // Each replacement of "a" by "aa" adds one letter, so nine letters from one mean that the pair
    // was applied eight times. The count is part of the expected behaviour, and a change to the
    // number of passes shows here.
    EXPECT_EQ(conversor->MemoDestino, u"aaaaaaaaa;"_s);
    convert(u"PHP"_s, u"echo $x"_s);
    // With no pairs for the language the line comes back untouched, without even the semicolon.
    EXPECT_EQ(conversor->MemoDestino, u"echo $x"_s);
}

TEST_F(ConversorLGTest, SavesOneRowPerDescriptionOfTheProject)
{
    // With no project open, saving must only give the message and write no row.
    conversor->w_Descricao = u"Lista"_s;
    conversor->BotaoSalvaFonteClick();
    EXPECT_EQ(ui.shown(), (QList<Shown> {{Kind::Information, u"Precisa Abrir um Projeto Primeiro"_s}}));
    EXPECT_EQ(committedCount(u"select count(*) from FONTES"_s), 0);

    ASSERT_NO_FATAL_FAILURE(openProject());
    conversor->FormActivate();
    const struct {
        // The description identifies a row within the project: the second "Lista" overwrites the
        // first, so three saves leave two rows. The apostrophe in "O'Brien" must pass through the
        // lookup and the save unharmed.
        QString descricao, arquivo;
    } saves[] = {{u"Lista"_s, u"um.php"_s}, {u"Lista"_s, u"dois.php"_s}, {u"O'Brien"_s, u"tres.php"_s}};
    for (const auto &save : saves) {
        conversor->w_Descricao = save.descricao;
        conversor->w_Arquivo = save.arquivo;
        conversor->MemoOrigem = u"echo 1"_s;
        conversor->MemoDestino = save.arquivo;
        conversor->BotaoSalvaFonteClick();
    }
    EXPECT_EQ(committedRows(u"select PROJETO, DESCRICAO, ARQUIVO, ORIGEM, CONTEUDO from FONTES order by ID"_s),
              (QList<QMap<QString, QString>> {
                  {{u"PROJETO"_s, u"1"_s}, {u"DESCRICAO"_s, u"Lista"_s}, {u"ARQUIVO"_s, u"dois.php"_s},
                   {u"ORIGEM"_s, u"echo 1"_s}, {u"CONTEUDO"_s, u"dois.php"_s}},
                  {{u"PROJETO"_s, u"1"_s}, {u"DESCRICAO"_s, u"O'Brien"_s}, {u"ARQUIVO"_s, u"tres.php"_s},
                   {u"ORIGEM"_s, u"echo 1"_s}, {u"CONTEUDO"_s, u"tres.php"_s}}}));

    ASSERT_TRUE(dados->Fontes.locate(u"DESCRICAO"_s, u"Lista"_s));
    // The window still holds the values of the last save, "O'Brien" and "tres.php", so finding
    // those of "Lista" afterwards shows that the double click loaded the row.
    conversor->MemoOrigem.clear();
    conversor->DBGrid5DblClick();
    EXPECT_EQ(conversor->MemoOrigem, u"echo 1"_s);
    EXPECT_EQ(conversor->MemoDestino, u"dois.php"_s);
    EXPECT_EQ(conversor->w_Arquivo, u"dois.php"_s);
    EXPECT_EQ(conversor->w_Descricao, u"Lista"_s);
}

TEST_F(ConversorLGTest, ExportsInsideTheProjectFolderInWindows1252)
{
    ASSERT_NO_FATAL_FAILURE(openProject());
    conversor->MemoDestino = u"print 'ação';\nfim;"_s;
    const QString pasta = dir.file(u"saida"_s);
    // The folder is tried with and without a trailing slash, and both must lead to the same file
    // and the same message.
    for (const QString &caminho : {pasta, pasta + u'/'}) {
        dados->Projeto.edit();
        dados->Projeto.fieldByName(u"CAMINHO"_s).setValue(caminho);
        dados->Projeto.post();
        conversor->w_Arquivo = u"pagina.php"_s;
        // Removes the file of the previous round, so each round has to write its own.
        QFile::remove(pasta + u"/pagina.php"_s);
        conversor->BitBtn2Click();
        QFile file(pasta + u"/pagina.php"_s);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << caminho.toStdString();
        // The export turns each line feed into a carriage return and line feed, ends the last line
        // too, and stores the accented letters as single bytes.
        EXPECT_EQ(file.readAll(), platform::toWindows1252(u"print 'ação';\r\nfim;\r\n"_s));
    }
    const Shown escrito {Kind::Information, u"Arquivo Criado com Sucesso. \n"_s + pasta + u"/pagina.php"_s};
    EXPECT_EQ(ui.shown(), (QList<Shown> {escrito, escrito}));

    // A name that leads out of the project folder must write no file there and end in an error
    // message.
    conversor->w_Arquivo = u"../fora.php"_s;
    conversor->BitBtn2Click();
    EXPECT_FALSE(QFile::exists(dir.file(u"fora.php"_s)));
    EXPECT_EQ(ui.shown().last().kind, Kind::Error);
}

// Opening the converter from the menu also hides the page control and the web panel, and both are
// still hidden after the modal form has closed.
TEST_F(ConversorLGTest, TheMenuItemHidesTheWorkAreaAndShowsTheConverter)
{
    ui.answerModal(shell::ModalResult::None);
    c().button(u"ConversordeLinguagens1"_s).press();
    EXPECT_FALSE(c().pageControl(u"PageControl1"_s).isVisible());
    EXPECT_FALSE(c().panel(u"PanelWeb"_s).isVisible());
    EXPECT_EQ(ui.shown(), (QList<Shown> {{Kind::Modal, tools::ConversorLG::FormName}}));
}
