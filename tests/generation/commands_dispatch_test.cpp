/*
 * Checks which writers each page command calls for a given project, language and page type, and in
 * what order. Spies put the name of each writer or support press into the shared calls list, so a
 * test sets the page, clears the list, presses a button and compares the list. The first tests go
 * through tables of cases with expectDispatch. The later ones cover the support files, locked
 * pages, and what a command restores when its writer stops with SilentStop. Those replace a spy
 * with a writer of their own, or register the spies anew so that they also note the rows seen.
 */
#include "commands_fixture.h"

#include "repository/RepositoryFilters.h"
#include "shell/SilentStop.h"

#include <QDir>
#include <QFile>

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace filters = repository::filters;

namespace {

// A page of the project, and what one command calls on it, in order.
struct DispatchCase
{
    QString projeto;
    // A QVariant, so that a row can have a null language. Null is not the same as PHP: a PHP
    // project's "Relatório" list goes to GeraRelatorioPHP with PHP, but to GeraListaPHP and
    // GeraServPHP with null.
    QVariant linguagem;
    QString tipo;
    QStringList expected;
    // Rows that leave this out describe an unlocked page. "S" still dispatches as usual; it is "T"
    // that stops the commands.
    QString travado = {};
};

// The order matters, as calls is compared as a whole list. The presses are only recorded and the
// files stay missing, which is why row after row of the list page expects all three again.
const QStringList ClassicSupport = {u"press BitBtn12"_s, u"press BotaoGerarPaginas"_s, u"press GerarPaginaMenu"_s};

QStringList withClassicSupport(const QString &writer)
{
    return ClassicSupport + QStringList {writer};
}

const QString Locked = u"Página Travada para Gerar Codigo. Impossivel alterar"_s;

} // namespace

class CommandsDispatch : public CommandsTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns here, before the row update and the spies
        // build on it.
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        // No page table: "Tudo" builds no field rows, so no source table is opened.
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TABELAPADRAO"_s, QVariant()}});
        spyOnWriters();
    }

    void expectDispatch(const QString &command, const QList<DispatchCase> &cases)
    {
        // Each case clears calls just before its press, so nothing carries over from the row
        // before. EXPECT_EQ lets the remaining rows run after a mismatch, and the trace names the
        // row that failed.
        for (const DispatchCase &page : cases) {
            SCOPED_TRACE((page.projeto + u" / "_s + page.linguagem.toString() + u" / "_s + page.tipo).toStdString());
            setPage(page.projeto, page.linguagem, page.tipo, page.travado);
            calls.clear();
            button(command).press();
            EXPECT_EQ(calls, page.expected);
        }
    }
};

TEST_F(CommandsDispatch, ListPageChoosesByProjectLanguageAndType)
{
    const QString php = u"PHP"_s;
    // The project is decided first: outside a PHP project the expected writer is PaginaListaASP
    // whatever the language or type. Within a PHP project the language picks the family and the
    // type the writer. The match on language is case-sensitive: "PHP" with "Banco de Dados" gives
    // GeraListaPHP and GeraServPHP, while "php" falls through to the classic support presses and
    // GeraArquivosRelatorio.
    expectDispatch(u"BitBtn16"_s,
                   {
                       {u"ASP"_s, php, u"Relatório"_s, {u"PaginaListaASP"_s}},
                       {u"WAP"_s, u"ASP"_s, u"Login"_s, {u"PaginaListaASP"_s}},
                       {u"DELPHI"_s, QVariant(), u"Grafico"_s, {u"PaginaListaASP"_s}},
                       {php, u"ASP .NET"_s, u"Banco de Dados"_s, {u"GeraPaginaDotNet"_s}},
                       {php, php, u"Relatório"_s, {u"GeraRelatorioPHP"_s}},
                       {php, php, u"Grafico"_s, {u"GeraGraficoPHP"_s}},
                       {php, php, u"Ficha (BD)"_s, {u"GeraFichaBDPHP"_s}},
                       {php, php, u"Banco de Dados"_s, {u"GeraListaPHP"_s, u"GeraServPHP"_s}},
                       {php, php, u"Relatório MD"_s, {u"GeraListaPHP"_s, u"GeraServPHP"_s}},
                       {php, u"DELPHI"_s, u"Relatório"_s,
                        {u"GeraArquivosPAS"_s, u"GeraArquivosDFM"_s, u"GeraPaginaPAS"_s, u"GeraPaginaDFM"_s}},
                       {php, u"WAP"_s, u"Relatório"_s, {u"GeraListaWAP"_s}},
                       {php, u"WAP"_s, u"Login"_s, {u"GeraLoginWAP"_s}},
                       {php, u"WAP"_s, u"Grafico"_s, {}},
                       {php, QVariant(), u"Relatório"_s, {u"GeraListaPHP"_s, u"GeraServPHP"_s}},
                       {php, u""_s, u"Login"_s, {u"GeraListaPHP"_s, u"GeraServPHP"_s}},
                       {php, u"ASP"_s, u"Login"_s, withClassicSupport(u"GeraArquivosSenha"_s)},
                       {php, u"C++"_s, u"Grafico"_s, withClassicSupport(u"GeraArquivosGrafico"_s)},
                       {php, u"JAVA"_s, u"Ficha (BD)"_s, withClassicSupport(u"GeraArquivoReport"_s)},
                       {php, u"ASP"_s, u"Relatório"_s, withClassicSupport(u"GeraArquivoReport"_s)},
                       {php, u"ASP"_s, u"Banco de Dados"_s, withClassicSupport(u"GeraArquivosRelatorio"_s)},
                       {php, u"php"_s, u"Banco de Dados"_s, withClassicSupport(u"GeraArquivosRelatorio"_s)},
                   });
}

TEST_F(CommandsDispatch, EditPageChoosesByProjectAndType)
{
    const QString php = u"PHP"_s;
    // Language plays no part here: a "Grafico" page of a PHP project goes to GeraRelatorioPHP even
    // with WAP. Types without a writer of their own, such as "Ficha Forms", end at GeraTelaPHP.
    expectDispatch(u"BitBtn17"_s,
                   {
                       {u"ASP"_s, php, u"Relatório MD"_s, {u"TelaASP"_s}},
                       {u"DELPHI"_s, php, u"Banco de Dados"_s, {u"TelaASP"_s}},
                       {php, php, u"Relatório MD"_s, {u"GeraRelatorioMDPHP"_s}},
                       {php, QVariant(), u"Etiqueta"_s, {u"GeraEtiquetaPHP"_s}},
                       {php, php, u"Relatório"_s, {u"GeraRelatorioPHP"_s}},
                       {php, u"WAP"_s, u"Grafico"_s, {u"GeraRelatorioPHP"_s}},
                       {php, php, u"Ficha (BD)"_s, {u"GeraRelatorioPHP"_s}},
                       {php, u"ASP .NET"_s, u"Banco de Dados"_s, {u"GeraTelaPHP"_s}},
                       {php, php, u"Ficha Forms"_s, {u"GeraTelaPHP"_s}},
                   });
}

TEST_F(CommandsDispatch, DataScriptChoosesByProjectAndType)
{
    const QString php = u"PHP"_s;
    // Report-like types write no data script, but only in a PHP project. The same "Relatório" in
    // an ASP project still gets DadosASP, and the WAP and DELPHI rows get DadosPHPClassico.
    expectDispatch(u"BotaoDados"_s,
                   {
                       {php, php, u"Etiqueta"_s, {}},
                       {php, php, u"Relatório"_s, {}},
                       {php, php, u"Relatório MD"_s, {}},
                       {php, php, u"Grafico"_s, {}},
                       {php, u"ASP"_s, u"Ficha (BD)"_s, {}},
                       {php, u"ASP"_s, u"Banco de Dados"_s, {u"GeraDadosPHP"_s, u"GeraSubDadosPHP"_s}},
                       {u"ASP"_s, php, u"Relatório"_s, {u"DadosASP"_s}},
                       {u"WAP"_s, php, u"Banco de Dados"_s, {u"DadosPHPClassico"_s}},
                       {u"DELPHI"_s, php, u"Etiqueta"_s, {u"DadosPHPClassico"_s}},
                   });
}

TEST_F(CommandsDispatch, WholePageChoosesByTypeOrRunsThePageCommands)
{
    const QString php = u"PHP"_s;
    // A type with its own writer is chosen without regard to the project, so an ASP "Relatório"
    // still uses GeraRelatorioPHP. "Banco de Dados" runs the list, edit and data commands in turn,
    // and the expected list is their three results joined: for ASP, PaginaListaASP, TelaASP,
    // DadosASP.
    const QList<DispatchCase> cases = {
        {u"ASP"_s, u"ASP"_s, u"Etiqueta"_s, {u"GeraEtiquetaPHP"_s}},
        {u"ASP"_s, u"ASP"_s, u"Relatório"_s, {u"GeraRelatorioPHP"_s}},
        {php, php, u"Relatório MD"_s, {u"GeraRelatorioMDPHP"_s}},
        {u"DELPHI"_s, QVariant(), u"Grafico"_s, {u"GeraGraficoPHP"_s}},
        {php, php, u"Ficha (BD)"_s, {u"GeraFichaBDPHP"_s}},
        {php, php, u"Ficha Forms"_s, {u"GeraFichaFormsPHP"_s}},
        {php, php, u"Banco de Dados"_s,
         {u"GeraListaPHP"_s, u"GeraServPHP"_s, u"GeraTelaPHP"_s, u"GeraDadosPHP"_s, u"GeraSubDadosPHP"_s}},
        {php, php, u"Banco de Dados"_s,
         {u"GeraListaPHP"_s, u"GeraServPHP"_s, u"GeraTelaPHP"_s, u"GeraDadosPHP"_s, u"GeraSubDadosPHP"_s}, u"S"_s},
        {u"ASP"_s, u"ASP"_s, u"Banco de Dados"_s, {u"PaginaListaASP"_s, u"TelaASP"_s, u"DadosASP"_s}},
    };
    expectDispatch(u"BotaoTudo"_s, cases);
    expectDispatch(u"BotaoGeraPagina"_s, cases);
    // These look at the state left by the last case of the second run, when the command reached
    // its end and so wrote both times into the caption.
    EXPECT_TRUE(c().checkBox(u"SomenteCamposSelecionados"_s).isChecked());
    EXPECT_EQ(c().pageControl(u"PageControl6"_s).activeTab(), &c().tabSheet(u"TabCampos"_s));
    EXPECT_TRUE(c().label(u"w_Tempo"_s).caption().startsWith(u"Inicio:"_s));
    EXPECT_TRUE(c().label(u"w_Tempo"_s).caption().contains(u"  Fim:"_s));
}

TEST_F(CommandsDispatch, PopupRunsTheThreePageCommandsAndGoesBackToTheVisualTab)
{
    setPage(u"PHP"_s, u"PHP"_s, u"Relatório"_s);
    button(u"GerarPagina1"_s).press();
    // Three commands leave two entries: the list and edit commands both choose GeraRelatorioPHP
    // for "Relatório", and the data command writes nothing for it.
    EXPECT_EQ(calls, QStringList({u"GeraRelatorioPHP"_s, u"GeraRelatorioPHP"_s}));
    EXPECT_EQ(c().pageControl(u"PageControl6"_s).activeTab(), &c().tabSheet(u"TelaVisualPaginas"_s));
    EXPECT_EQ(button(u"GerarPagina1"_s).caption(), u"Gerar Páginas"_s);
}

TEST_F(CommandsDispatch, SupportFileStepPressesOnlyForMissingFiles)
{
    struct Case
    {
        QStringList present;
        QStringList presses;
    };
    // common.asp missing brings BitBtn12, and footer.asp missing brings BotaoGerarPaginas. Having
    // just one of inicio.asp and inicio.html still leaves the GerarPaginaMenu press, as the second
    // and third rows show. With all six present only the writer is called.
    const QList<Case> cases = {
        {{u"common.asp"_s}, {u"press BotaoGerarPaginas"_s, u"press GerarPaginaMenu"_s}},
        {{u"footer.asp"_s, u"showme.asp"_s, u"header.html"_s, u"inicio.asp"_s},
         {u"press BitBtn12"_s, u"press GerarPaginaMenu"_s}},
        {{u"common.asp"_s, u"showme.asp"_s, u"header.html"_s, u"inicio.html"_s},
         {u"press BotaoGerarPaginas"_s, u"press GerarPaginaMenu"_s}},
        {{u"common.asp"_s, u"footer.asp"_s, u"showme.asp"_s, u"header.html"_s, u"inicio.asp"_s, u"inicio.html"_s},
         {}},
    };
    setPage(u"PHP"_s, u"ASP"_s, u"Banco de Dados"_s);
    for (const Case &step : cases) {
        SCOPED_TRACE(step.present.join(u", "_s).toStdString());
        for (const QString &file : {u"common.asp"_s, u"footer.asp"_s, u"showme.asp"_s, u"header.html"_s,
                                    u"inicio.asp"_s, u"inicio.html"_s}) {
            // Removing first keeps a file made for an earlier case from counting as present in
            // this one. Opening for writing then creates an empty file, which is enough for the
            // step.
            QFile::remove(siteFile(file));
            if (step.present.contains(file)) {
                QFile made(siteFile(file));
                ASSERT_TRUE(made.open(QIODevice::WriteOnly));
            }
        }
        calls.clear();
        button(u"BitBtn16"_s).press();
        EXPECT_EQ(calls, step.presses + QStringList {u"GeraArquivosRelatorio"_s});
        EXPECT_TRUE(c().tabSheet(u"TabSheet9"_s).isVisible());
    }
}

TEST_F(CommandsDispatch, LockedPageStopsEveryCommandBeforeAnyWriter)
{
    for (const QString &command :
         {u"BitBtn16"_s, u"BitBtn17"_s, u"BotaoDados"_s, u"BotaoTudo"_s, u"BotaoGeraPagina"_s, u"GerarPagina1"_s}) {
        SCOPED_TRACE(command.toStdString());
        setPage(u"PHP"_s, u"ASP"_s, u"Banco de Dados"_s, u"T"_s);
        // The tab and the caption are reset for each command, since an earlier one may have
        // changed them and its leftovers would pass or fail the checks below.
        c().pageControl(u"PageControl6"_s).setActiveTab(c().tabSheet(u"TelaVisualPaginas"_s));
        c().label(u"w_Tempo"_s).setCaption(QString());
        calls.clear();
        // messages() keeps growing over the loop, so only what comes after this count belongs to
        // the present command.
        const qsizetype before = messages().size();
        const bool enabled = button(command).isEnabled();

        // The stop leaves press() as an exception. Commands that run others must let it through:
        // one message in total shows that the first stop ended the whole run.
        EXPECT_THROW(button(command).press(), shell::SilentStop);

        EXPECT_EQ(calls, QStringList());
        EXPECT_EQ(messages().mid(before), QList({plain(Locked)}));
        EXPECT_EQ(button(command).isEnabled(), enabled);
        const QString tempo = c().label(u"w_Tempo"_s).caption();
        // Only BotaoTudo and BotaoGeraPagina pass this test. They write the start time before the
        // lock is noticed, while the others leave the caption empty.
        if (command.startsWith(u"Botao"_s) && command != u"BotaoDados"_s) {
            EXPECT_TRUE(tempo.startsWith(u"Inicio:"_s)) << tempo.toStdString();
            // "Inicio:" is 7 characters long, so a longer caption has something after the label.
            EXPECT_GT(tempo.size(), 7);
            EXPECT_FALSE(tempo.contains(u"Fim"_s));
        } else {
            EXPECT_EQ(tempo, QString());
        }
        // The popup goes to "Gerar Tela" and, stopped, does not come back.
        if (command == u"GerarPagina1"_s)
            EXPECT_EQ(c().pageControl(u"PageControl6"_s).activeTab(), &c().tabSheet(u"TabCampos"_s));
    }
}

TEST_F(CommandsDispatch, ListPageGivesBackButtonAndFieldRowsWhenTheWriterStops)
{
    addCustomerFields();
    setPage(u"PHP"_s, u"ASP"_s, u"Banco de Dados"_s);
    db::Dataset &campos = dados->Campos;
    // Moves on from the current row so that the position to be restored is one the test chose.
    campos.next();
    const int remembered = campos.recNo();
    bool disabledWhileWriting = false;
    // Takes the place of the spy of that name. The lambda holds references to locals, so it may
    // only run while this test body is active.
    commands->writers().add(u"GeraArquivosRelatorio"_s, [&](generation::GenerationContext &) {
        disabledWhileWriting = !button(u"BitBtn16"_s).isEnabled() && campos.controlsDisabled();
        // Moving the cursor before stopping makes the recNo check below meaningful: the command
        // has to bring the row back itself, even though an exception is passing through it.
        campos.last();
        shell::silentStop();
    });

    EXPECT_THROW(button(u"BitBtn16"_s).press(), shell::SilentStop);

    EXPECT_TRUE(disabledWhileWriting);
    EXPECT_TRUE(button(u"BitBtn16"_s).isEnabled());
    EXPECT_FALSE(campos.controlsDisabled());
    EXPECT_EQ(campos.recNo(), remembered);
}

TEST_F(CommandsDispatch, EditPageWritesTheEditFieldSetAndGivesBackTheDesignersRowsWhenTheWriterStops)
{
    addCustomerFields();
    setPage(u"PHP"_s, u"PHP"_s, u"Banco de Dados"_s);
    // Starts on the last table, so the command must switch to the master, CLIENTE, for the writer
    // and return to this one afterwards.
    dados->Tabelas.last();
    const QString detail = dados->Tabelas.fieldByName(u"NOME"_s).asString();
    db::Dataset &campos = dados->Campos;
    campos.last();
    // The row is remembered by its INDICE because the command swaps the query's filter and order,
    // and a record number would depend on which rows are selected.
    const QVariant fieldRow = campos.fieldByName(u"INDICE"_s).value();
    const QStringList lines = campos.selectSql().lines();
    QStringList fieldsWritten;
    commands->writers().add(u"GeraTelaPHP"_s, [&](generation::GenerationContext &) {
        EXPECT_FALSE(button(u"BitBtn17"_s).isEnabled());
        EXPECT_TRUE(campos.controlsDisabled());
        EXPECT_EQ(dados->Tabelas.fieldByName(u"NOME"_s).asString(), u"CLIENTE"_s);
        EXPECT_EQ(campos.selectSql().line(1), filters::editedFieldRowsForEditPage(1, 1).text);
        EXPECT_EQ(campos.selectSql().line(2), filters::editPageFieldOrder().text);
        // Leaves Campos at the end of its rows, so its restored position is tested too. If the
        // writer never ran, fieldsWritten would stay empty and the comparison below would fail.
        for (campos.first(); !campos.eof(); campos.next())
            fieldsWritten << campos.fieldByName(u"CAMPO"_s).asString();
        dados->Tabelas.first();
        shell::silentStop();
    });

    EXPECT_THROW(button(u"BitBtn17"_s).press(), shell::SilentStop);

    // The master's edited rows, in line order.
    EXPECT_EQ(fieldsWritten, QStringList({u"NOME"_s, u"NASCIMENTO"_s, u"CPF"_s, u"CIDADE"_s, u"ATIVO"_s, u"FOTO"_s,
                                          u"CADASTRO"_s, u"OBS"_s}));
    EXPECT_TRUE(button(u"BitBtn17"_s).isEnabled());
    EXPECT_FALSE(campos.controlsDisabled());
    EXPECT_EQ(dados->Tabelas.fieldByName(u"NOME"_s).asString(), detail);
    EXPECT_EQ(campos.selectSql().lines(), lines);
    EXPECT_EQ(campos.fieldByName(u"INDICE"_s).value(), fieldRow);
    EXPECT_TRUE(c().tabSheet(u"TabSheet9"_s).isVisible());
}

TEST_F(CommandsDispatch, AfterTheEditPageTheListPageSeesTheListedFieldsAndTheKey)
{
    addCustomerFields();
    setPage(u"PHP"_s, u"PHP"_s, u"Banco de Dados"_s);
    // Walks Campos from first to last and leaves the cursor at the end, joining the field names
    // with commas.
    const auto fieldsSeen = [this] {
        QStringList seen;
        db::Dataset &campos = dados->Campos;
        for (campos.first(); !campos.eof(); campos.next())
            seen << campos.fieldByName(u"CAMPO"_s).asString();
        return seen.join(u',');
    };
    // Registers the spies again so that each entry is the writer's name, a space and the fields it
    // could see at that moment.
    spyOnWriters(fieldsSeen);
    const QString designerRows = fieldsSeen();
    // The key is what tells the two sets apart, as the edit page's list has no ID. Without it here
    // the comparison below would prove little, so the test ends at once.
    ASSERT_TRUE(designerRows.startsWith(u"ID,"_s));

    // The edit page goes first on purpose: if its field filter stayed behind, GeraListaPHP would
    // see "NOME,..." instead of the rows beginning with "ID," taken before any command.
    button(u"BitBtn17"_s).press();
    button(u"BitBtn16"_s).press();

    EXPECT_EQ(calls, QStringList({u"GeraTelaPHP "_s + u"NOME,NASCIMENTO,CPF,CIDADE,ATIVO,FOTO,CADASTRO,OBS"_s,
                                  u"GeraListaPHP "_s + designerRows, u"GeraServPHP "_s + designerRows}));
}

TEST_F(CommandsDispatch, WriterNotBuiltYetIsNamedInAMessage)
{
    // An empty registry drops the spies added in SetUp, so the command finds no writer under the
    // name it chooses.
    commands->writers() = generation::commands::WriterRegistry();
    setPage(u"ASP"_s, QVariant(), u"Banco de Dados"_s);
    const qsizetype before = messages().size();
    // An ASP project leads the edit command to TelaASP. The press returns normally: a missing
    // writer gives a message with that name and no SilentStop.
    button(u"BitBtn17"_s).press();
    EXPECT_EQ(messages().mid(before), QList({plain(u"Gerador ainda não disponível: TelaASP"_s)}));
}
