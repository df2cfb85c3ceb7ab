/*
 * Exercises the field panel in both directions. Values set on the Campos dataset, or a move to
 * another row, must show in the named controls; buttons, check boxes and popup items must write to
 * the row or the database. Answers to questions, prompts and modal forms are queued on ui before
 * the action that asks, and ui.shown() keeps what was asked. Some panel state survives a change of
 * type, so the order of edits within a test matters. The grid's look and type marker are static
 * functions and are tested without the fixture.
 */
#include "designer/FieldPanel.h"

#include "db/Error.h"
#include "designer/FieldPanelControls.h"
#include "shell/SilentStop.h"

#include "dialogs_fixture.h"

#include <optional>

using namespace pelmora;
using namespace Qt::StringLiterals;
using designer::FieldPanel;
using Shown = ScriptedUserInterface::Shown;
using Kind = ScriptedUserInterface::Kind;

namespace {

using Values = QList<std::pair<QString, QString>>;

} // namespace

// Page 1 "Clientes" with its table row CLIENTE and the field rows NOME and EMAIL (VALORPOPUP "A",
// ONFOCUS "antes()"), the field panel installed, Campos on NOME.
class FieldPanelTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // The panel is installed before the move to NOME, so it is already in place when that row
        // becomes current.
        panel = &designer::installFieldPanel(*asp);
        moveToField(u"NOME"_s);
    }

    // Puts the field row into edit with these values, as typing them does.
    void edit(const Values &values)
    {
        // Nothing is posted here: values pile up in one pending edit until the test posts, saves
        // or cancels. A second call continues that edit, as edit() is called only when the dataset
        // is not yet editing.
        db::Dataset &campos = d().Campos;
        if (!campos.isEditing())
            campos.edit();
        // An empty text is stored as null, so a case can clear a column by giving it {}. Values
        // are set one by one in list order, and the panel may react between them.
        for (const auto &[column, value] : values)
            campos.fieldByName(column).setValue(value.isEmpty() ? QVariant() : QVariant(value));
    }

    void lockPage()
    {
        // The lock is written straight to the database, so page and tables are opened again and
        // the data-change handler is called by hand before returning to NOME. A failed ASSERT
        // leaves only the function it is in, which is why openPage is wrapped here and callers
        // wrap lockPage as well.
        seed(u"UPDATE PAGINAS SET TRAVADO = 'S' WHERE INDICE = 1"_s);
        ASSERT_NO_FATAL_FAILURE(openPage(1));
        openTables();
        rows->xTabelasDataChange();
        moveToField(u"NOME"_s);
    }

    // A second page 2 "Fornecedores" whose tables FORNECEDOR and CONTATO both have NOME.
    void seedOtherPage()
    {
        // The two NOME rows differ in COMPRIMENTO, 4 in table 50 and 9 in table 51, so a test can
        // tell which one an import took. EMAIL's title of 150 letters shows whether long texts
        // arrive whole, and only EMAIL has a VALORPADRAO, which leaves NOME as the case with
        // nothing to copy.
        seed(u"INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO) VALUES (2, 1, 7, 'Fornecedores', 'Banco de Dados');\n"
             "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO) VALUES (50, 1, 2, 'FORNECEDOR', 'M');\n"
             "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO) VALUES (51, 1, 2, 'CONTATO', 'D');\n"
             "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, COMPRIMENTO, TITULO, TABULACAO, GRUPO, LINHA, "
             "NUMERO, TIPO) VALUES (0, 1, 2, 50, 'NOME', 4, 'Razão', 'Dados', 'Principal', 3, 2, 'TEXTO');\n"
             "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, COMPRIMENTO, TITULO) "
             "VALUES (0, 1, 2, 51, 'NOME', 9, 'Contato');\n"
             "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, COMPRIMENTO, TITULO, VALORPADRAO) "
             "VALUES (0, 1, 2, 50, 'EMAIL', 7, '%1', 'x@y.z');\n"_s.arg(QString(150, u'T')));
    }

    shell::Button &item(const QString &name) { return c().button(name); }

    FieldPanel *panel = nullptr;
};

// ---- The panel's state by the field's type

struct StateCase
{
    const char *name;
    // Set on top of a row whose five tested columns were cleared and whose TIPO was then SOMA, so
    // a case lists only what it needs.
    Values values;
    bool consulta;        // BotaoConsulta enabled
    bool checado;         // BotaoChecado and w_CampoCheckBox visible
    // Expected caption of LabelCampoChave, which changes with the type; hintChave is the hint of
    // DBEdit7 and changes along with it.
    QString labelChave;
    QString hintChave;
    bool totaliza;        // GrupoTotaliza visible
    bool funcao;          // w_funcao enabled
    QString tipoCampo;    // the text of w_TipoCampo
};

TEST_F(FieldPanelTest, PanelStateFollowsTheFieldRow)
{
    const QString chave = u"Campo Chave"_s;
    const QString chaveHint = u"Chave do Campo Origem"_s;
    // The rows add up to a few rules. BotaoConsulta needs a TABELAORIGEM. The check box controls
    // disappear only when the field has both a type and a VALORPOPUP list; either one alone keeps
    // them. w_funcao needs TOTALIZA = S. A letter in TIPOCAMPO without a known description, such
    // as X, is shown as it is.
    const StateCase cases[] = {
        {"untyped", {{u"TIPO"_s, {}}, {u"VALORPOPUP"_s, u"A;B"_s}}, false, true, chave, chaveHint, false, false, {}},
        {"typed with a list", {{u"TIPO"_s, u"TEXTO"_s}, {u"VALORPOPUP"_s, u"A;B"_s}}, false, false, chave, chaveHint, false,
         false, {}},
        {"typed without a list", {{u"TIPO"_s, u"TEXTO"_s}, {u"TABELAORIGEM"_s, u"EMPRESA"_s}}, true, true, chave,
         chaveHint, false, false, {}},
        // A picture type leaves the summary group as the type before it (SOMA) had it.
        {"picture", {{u"TIPO"_s, u"FOTO"_s}, {u"TIPOCAMPO"_s, u"I"_s}}, false, true, u"Tipo Imagem"_s, u"PNG/JPG/BMP"_s,
         true, false, u"Imagem"_s},
        {"image", {{u"TIPO"_s, u"IMAGE"_s}}, false, true, u"Tipo Imagem"_s, u"PNG/JPG/BMP"_s, true, false, {}},
        {"number", {{u"TIPO"_s, u"NUMERO"_s}, {u"TOTALIZA"_s, u"S"_s}}, false, true, u"Valor Máximo"_s,
         u"Número Máximo"_s, true, true, {}},
        {"integer", {{u"TIPO"_s, u"INTEIRO"_s}, {u"TIPOCAMPO"_s, u"V"_s}}, false, true, u"Valor Máximo"_s,
         u"Número Máximo"_s, true, false, u"Validação - Campo Texto"_s},
        {"money", {{u"TIPO"_s, u"DINHEIRO"_s}, {u"TIPOCAMPO"_s, u"M"_s}}, false, true, u"Valor Máximo"_s,
         u"Número Máximo"_s, true, false, u"Memo (Blob de Texto)"_s},
        {"range", {{u"TIPO"_s, u"RANGE"_s}}, false, true, u"Valor Máximo"_s, u"Número Máximo"_s, true, false, {}},
        {"sum", {{u"TIPO"_s, u"SOMA"_s}, {u"TOTALIZA"_s, u"N"_s}}, false, true, chave, chaveHint, true, false, {}},
        {"count", {{u"TIPO"_s, u"CONTAGEM"_s}, {u"TIPOCAMPO"_s, u"R"_s}}, false, true, chave, chaveHint, true, false,
         u"Radio"_s},
        {"date", {{u"TIPO"_s, u"DATA"_s}, {u"TIPOCAMPO"_s, u"C"_s}}, false, true, chave, chaveHint, false, false,
         u"Combo"_s},
        {"unknown control letter", {{u"TIPO"_s, u"LISTA"_s}, {u"TIPOCAMPO"_s, u"X"_s}}, false, true, chave, chaveHint,
         false, false, u"X"_s},
    };
    shell::ControlRegistry &r = c();
    for (const StateCase &test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one row and name only some columns, so all five are cleared first;
        // otherwise a list or table from one case would decide the next.
        edit({{u"TIPO"_s, {}}, {u"VALORPOPUP"_s, {}}, {u"TABELAORIGEM"_s, {}}, {u"TIPOCAMPO"_s, {}}, {u"TOTALIZA"_s, {}}});
        // A type that shows the summary group comes first, so that each case shows what it hides.
        edit({{u"TIPO"_s, u"SOMA"_s}});
        edit(test.values);
        EXPECT_EQ(r.button(u"BotaoConsulta"_s).isEnabled(), test.consulta);
        EXPECT_EQ(r.panel(u"BotaoChecado"_s).isVisible(), test.checado);
        EXPECT_EQ(r.checkBox(u"w_CampoCheckBox"_s).isVisible(), test.checado);
        EXPECT_EQ(r.label(u"LabelCampoChave"_s).caption(), test.labelChave);
        EXPECT_EQ(r.edit(u"DBEdit7"_s).hint(), test.hintChave);
        EXPECT_EQ(r.panel(u"GrupoTotaliza"_s).isVisible(), test.totaliza);
        EXPECT_EQ(r.comboBox(u"w_funcao"_s).isEnabled(), test.funcao);
        EXPECT_EQ(r.comboBox(u"w_TipoCampo"_s).text(), test.tipoCampo);
        // Dropping the edit means that no case reaches the database and each starts from the same
        // stored row.
        d().Campos.cancel();
    }
}

TEST_F(FieldPanelTest, PictureTypesKeepTheSummaryGroupAsItWas)
{
    // The picture type is tried from both sides: after TEXTO the group stays hidden, after NUMERO
    // it stays shown. The label still changes to Tipo Imagem, so only the group is left alone.
    edit({{u"TIPO"_s, u"TEXTO"_s}});
    edit({{u"TIPO"_s, u"FOTO"_s}});
    EXPECT_FALSE(c().panel(u"GrupoTotaliza"_s).isVisible());
    edit({{u"TIPO"_s, u"NUMERO"_s}});
    edit({{u"TIPO"_s, u"FOTO"_s}});
    EXPECT_TRUE(c().panel(u"GrupoTotaliza"_s).isVisible());
    EXPECT_EQ(c().label(u"LabelCampoChave"_s).caption(), u"Tipo Imagem"_s);
}

TEST_F(FieldPanelTest, TitleShowsTheFieldsFont)
{
    auto &titulo = c().control<designer::FontEdit>(u"EditTitulo"_s);
    // With all four columns null the title falls back to System, black, neither bold nor italic.
    edit({{u"FONT"_s, {}}, {u"FONTCOLOR"_s, {}}, {u"FONTNEGRITO"_s, {}}, {u"FONTITALICO"_s, {}}});
    EXPECT_EQ(titulo.font().name, u"System"_s);
    EXPECT_EQ(titulo.font().colour, shell::Colour(0, 0, 0));
    EXPECT_FALSE(titulo.font().bold);
    EXPECT_FALSE(titulo.font().italic);

    // The number holds red in its lowest byte: 255 gives 255, 0, 0. Read with red in the highest
    // byte it would come out blue.
    edit({{u"FONT"_s, u"Arial"_s}, {u"FONTCOLOR"_s, u"255"_s}, {u"FONTNEGRITO"_s, u"S"_s}, {u"FONTITALICO"_s, u"S"_s}});
    EXPECT_EQ(titulo.font().name, u"Arial"_s);
    EXPECT_EQ(titulo.font().colour, shell::Colour(255, 0, 0));
    EXPECT_TRUE(titulo.font().bold);
    EXPECT_TRUE(titulo.font().italic);

    edit({{u"FONTCOLOR"_s, u"azul"_s}, {u"FONTNEGRITO"_s, u"N"_s}});
    EXPECT_EQ(titulo.font().colour, shell::Colour(0, 0, 0)) << "a colour that is no number shows black";
    EXPECT_FALSE(titulo.font().bold);
}

TEST_F(FieldPanelTest, LoginPagesAndDetailTables)
{
    // Page type and table type are switched together, and the second half switches both back, so
    // the controls are seen to return and not just to change once.
    seed(u"UPDATE PAGINAS SET TIPO = 'Login' WHERE INDICE = 1;\n"
         "UPDATE TABELAS SET TIPO = 'D' WHERE PAGINA = 1"_s);
    // The types are changed behind the open datasets, so page, tables and field row are loaded
    // again, in that order, before the panel is looked at.
    ASSERT_NO_FATAL_FAILURE(openPage(1));
    openTables();
    rows->xTabelasDataChange();
    moveToField(u"NOME"_s);
    EXPECT_FALSE(c().panel(u"BotaoChecado"_s).isVisible());
    EXPECT_FALSE(c().checkBox(u"w_CampoCheckBox"_s).isVisible());
    EXPECT_TRUE(c().label(u"Label55"_s).isVisible());
    EXPECT_TRUE(c().edit(u"w_Ligacao"_s).isVisible());

    seed(u"UPDATE PAGINAS SET TIPO = 'Banco de Dados' WHERE INDICE = 1;\n"
         "UPDATE TABELAS SET TIPO = 'M' WHERE PAGINA = 1"_s);
    ASSERT_NO_FATAL_FAILURE(openPage(1));
    openTables();
    rows->xTabelasDataChange();
    moveToField(u"NOME"_s);
    EXPECT_TRUE(c().panel(u"BotaoChecado"_s).isVisible());
    EXPECT_FALSE(c().label(u"Label55"_s).isVisible());
    EXPECT_FALSE(c().edit(u"w_Ligacao"_s).isVisible());
}

TEST_F(FieldPanelTest, EventEditorsAreColouredWhileTheEventsTabIsActive)
{
    // Editors are found by the prefix "Editor" and the event's column name. No value means that
    // the editor has no colour of its own.
    const auto colour = [this](const QString &evento) {
        return c().control<designer::ColumnEditor>(u"Editor"_s + evento).colour();
    };
    shell::PageControl &abas = c().pageControl(u"PageControl2"_s);
    // Another tab is made active first, to show that moving to a row with an event colours nothing
    // while the events are out of sight.
    abas.setActiveTab(c().tabSheet(u"Tab_Propriedades"_s));
    moveToField(u"EMAIL"_s);
    EXPECT_EQ(colour(u"ONFOCUS"_s), std::nullopt) << "not coloured while another tab is shown";

    // Changing the tab is enough: the row stays the same, and its one filled event, ONFOCUS, gets
    // its colour now.
    abas.setActiveTab(c().tabSheet(u"Tab_Eventos"_s));
    EXPECT_EQ(colour(u"ONFOCUS"_s), FieldPanel::CianoClaro);
    for (const QString &evento : FieldPanel::eventos()) {
        if (evento != u"ONFOCUS"_s) {
            EXPECT_EQ(colour(evento), std::nullopt) << evento.toStdString();
        }
    }

    // The colour follows the pending value at once, without a save.
    edit({{u"ONKEYUP"_s, u"solta()"_s}});
    EXPECT_EQ(colour(u"ONKEYUP"_s), FieldPanel::CianoClaro);
    // The unsaved ONKEYUP is dropped before the row changes. NOME has neither event, so both
    // editors must lose their colour.
    d().Campos.cancel();
    moveToField(u"NOME"_s);
    EXPECT_EQ(colour(u"ONFOCUS"_s), std::nullopt);
    EXPECT_EQ(colour(u"ONKEYUP"_s), std::nullopt);
    EXPECT_EQ(FieldPanel::eventos().size(), 17);
}

TEST_F(FieldPanelTest, SaveAndCancelFollowTheEditState)
{
    shell::Button &gravar = c().button(u"GravarTabela"_s);
    shell::Button &cancelar = c().button(u"CancelarTabela"_s);
    EXPECT_FALSE(gravar.isEnabled());
    EXPECT_FALSE(cancelar.isEnabled());
    // Both buttons follow the dataset's state, so a single changed column is enough to enable
    // them.
    edit({{u"TITULO"_s, u"Nome completo"_s}});
    EXPECT_TRUE(gravar.isEnabled());
    EXPECT_TRUE(cancelar.isEnabled());
    int focos = 0;
    // The signal is counted instead of checking real focus; one cancel must send it exactly once.
    QObject::connect(panel, &FieldPanel::focoNaGrade, [&focos] { ++focos; });
    cancelar.click();
    EXPECT_EQ(d().Campos.fieldByName(u"TITULO"_s).asString(), QString());
    EXPECT_FALSE(gravar.isEnabled());
    EXPECT_EQ(focos, 1);
}

// The two columns as typed before the save, and in gravado the TIPO that must be stored
// afterwards.
struct SaveCase
{
    QString tabelaOrigem;
    QString tipo;
    QString gravado;
};

TEST_F(FieldPanelTest, SaveMakesLookupFieldsLists)
{
    // With a TABELAORIGEM, saving turns TIPO into LISTA, even from null, unless it already is
    // LISTA or SELECTPICKER. Without a table the type stays as typed.
    const SaveCase cases[] = {
        {u"CLIENTE"_s, u"TEXTO"_s, u"LISTA"_s},      {u"CLIENTE"_s, {}, u"LISTA"_s},
        {u"CLIENTE"_s, u"SELECTPICKER"_s, u"SELECTPICKER"_s}, {u"CLIENTE"_s, u"LISTA"_s, u"LISTA"_s},
        {{}, u"TEXTO"_s, u"TEXTO"_s},
    };
    for (const SaveCase &test : cases) {
        SCOPED_TRACE((test.tabelaOrigem + u' ' + test.tipo).toStdString());
        // The same row is reused and was really saved by the case before, so each case sets both
        // columns.
        edit({{u"TABELAORIGEM"_s, test.tabelaOrigem}, {u"TIPO"_s, test.tipo}});
        c().button(u"GravarTabela"_s).press();
        EXPECT_EQ(storedField(u"NOME"_s, u"TIPO"_s), test.gravado);
        EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
    }
    // A browsing row that needs no change is saved as it stands.
    c().button(u"GravarTabela"_s).press();
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
}

TEST_F(FieldPanelTest, DeleteAtOnceAndFromTheKeyboardAfterTheQuestion)
{
    const QString count = u"SELECT COUNT(*) FROM CAMPOS WHERE PAGINA = 1"_s;
    // The refusal comes first, while both rows are still there, so the count of 2 proves that
    // nothing was deleted.
    ui.answerConfirm(false);
    panel->DBGridCamposKeyDelete();
    EXPECT_EQ(committedCount(count), 2);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().last(), (Shown {Kind::Confirm, u"Excluir registro?"_s}));

    ui.answerConfirm(true);
    panel->DBGridCamposKeyDelete();
    EXPECT_EQ(committedCount(count), 1);

    // Deletes the row that is left. No answer is queued, and the number of recorded prompts must
    // stay at the two from the keyboard.
    c().button(u"BotaoExcluirCampo"_s).press();
    EXPECT_EQ(committedCount(count), 0);
    EXPECT_EQ(ui.shown().size(), 2) << "the delete button asks nothing";
}

TEST_F(FieldPanelTest, LockedPageRefusesSaveDeleteAndImports)
{
    ASSERT_NO_FATAL_FAILURE(lockPage());
    seedOtherPage();
    // The refusal comes as soon as the row is to be changed, so there is never a pending edit to
    // save.
    EXPECT_THROW(edit({{u"TITULO"_s, u"x"_s}}), shell::SilentStop);
    EXPECT_THROW(c().button(u"BotaoExcluirCampo"_s).press(), shell::SilentStop);
    // The prompt gets a valid page that has rows to copy, so the import gets as far as writing its
    // first value and is refused there, not for lack of data.
    ui.answerInput(u"2"_s);
    EXPECT_THROW(item(u"ImportarTamanho1"_s).press(), shell::SilentStop);
    EXPECT_EQ(ui.shown().last(), (Shown {Kind::Plain, u"Página Travada. Impossivel alterar"_s}));
    EXPECT_EQ(storedField(u"NOME"_s, u"COMPRIMENTO"_s), QString());
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
    EXPECT_EQ(committedCount(u"SELECT COUNT(*) FROM CAMPOS WHERE PAGINA = 1"_s), 2);
}

// ---- The grid

TEST(FieldPanelGrid, RowsAreStripedAndBoldWithEvents)
{
    // Odd row numbers get AzulClaro and even ones Branco. The last argument, S or N, decides bold,
    // and selection adds the highlight without taking bold away.
    EXPECT_EQ(FieldPanel::aparenciaDaCelula(1, false, u"N"_s).fundo, FieldPanel::AzulClaro);
    EXPECT_EQ(FieldPanel::aparenciaDaCelula(2, false, u"N"_s).fundo, FieldPanel::Branco);
    EXPECT_EQ(FieldPanel::aparenciaDaCelula(3, false, u"N"_s).fundo, FieldPanel::AzulClaro);
    EXPECT_FALSE(FieldPanel::aparenciaDaCelula(1, false, u"N"_s).negrito);
    EXPECT_FALSE(FieldPanel::aparenciaDaCelula(1, false, u"N"_s).destaque);
    EXPECT_TRUE(FieldPanel::aparenciaDaCelula(2, false, u"S"_s).negrito);
    const designer::AparenciaDaCelula selecionada = FieldPanel::aparenciaDaCelula(2, true, u"S"_s);
    EXPECT_TRUE(selecionada.destaque);
    EXPECT_TRUE(selecionada.negrito);
}

TEST(FieldPanelGrid, TypeMarker)
{
    // 0 marks a field without a type, 1 a field that needs no attention. A type made of blanks
    // counts as none.
    EXPECT_EQ(FieldPanel::imagemDoTipo(QString(), u"NOME"_s), 0);
    EXPECT_EQ(FieldPanel::imagemDoTipo(u"  "_s, u"NOME"_s), 0);
    EXPECT_EQ(FieldPanel::imagemDoTipo(u"TEXTO"_s, u"NOME"_s), 1);
    // These eight names get 1 even without a type. The list is exact: DATASINC below also starts
    // with DATA and still gets 0.
    for (const char *auditoria : {"USER1", "USER2", "DATAUSER1", "DATAUSER2", "IP1", "IP2", "VERSAO1", "VERSAO2"})
        EXPECT_EQ(FieldPanel::imagemDoTipo(QString(), QString::fromLatin1(auditoria)), 1) << auditoria;
    EXPECT_EQ(FieldPanel::imagemDoTipo(QString(), u"DATASINC"_s), 0);
}

TEST_F(FieldPanelTest, PopupsHoldTheirCommandsAndTakeMore)
{
    auto &campos = c().control<designer::PopupMenu>(u"PopupMenu3"_s);
    QStringList nomes;
    // Captions are compared in menu order, so moving an entry fails this test as well as renaming
    // it.
    for (const shell::Button *entrada : campos.items())
        nomes << entrada->caption();
    EXPECT_EQ(nomes, (QStringList {u"Filtrar somente o Grupo"_s, u"Cancelar o Filtro"_s, u"Adicionar como Dominio"_s,
                                   u"Importar Paginas e Grupos"_s, u"Importar Resposta Combo"_s, u"Importar Tamanho"_s,
                                   u"Importar Tipos"_s, u"Importar Titulo"_s, u"Importar Valor Padrão"_s}));
    auto &tabelas = c().control<designer::PopupMenu>(u"PopupMenu1"_s);
    ASSERT_EQ(tabelas.items().size(), 1);
    EXPECT_EQ(tabelas.items().first()->caption(), u"Criar Campos"_s);

    int avisos = 0;
    // itemsChanged is how a menu reports a new entry; adding one button must send it once.
    QObject::connect(&campos, &designer::PopupMenu::itemsChanged, [&avisos] { ++avisos; });
    shell::Button &outro = c().add<shell::Button>(u"Outro1"_s);
    campos.addItem(outro);
    EXPECT_EQ(campos.items().last(), &outro);
    EXPECT_EQ(avisos, 1);
    // The same button cannot be in a menu twice. This is also why a second installFieldPanel has
    // to hand back the existing panel instead of adding its entries again.
    EXPECT_THROW(campos.addItem(outro), std::invalid_argument);
    EXPECT_EQ(&designer::installFieldPanel(*asp), panel) << "a second install returns the panel";
}

// ---- Pickers and editors

TEST_F(FieldPanelTest, LookupColumnPicker)
{
    // The blanks around the name are deliberate: the picker must still open on EMPRESA and offer
    // its columns.
    edit({{u"TABELAORIGEM"_s, u" EMPRESA "_s}});
    // Ticked beforehand so that the last check can show that the picker clears it.
    dialogs->consultaCC.controls().checkBox(u"CheckBox1"_s).setChecked(true);
    // Posted so that the cancelled picker starts from Browse; any edit it began would show in the
    // state.
    d().Campos.post();
    ASSERT_TRUE(c().button(u"BotaoConsulta"_s).isEnabled());

    ui.answerModal(shell::ModalResult::Cancel);
    c().button(u"BotaoConsulta"_s).press();
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);

    // The callback runs while the form is open and plays the user's part by moving its query to
    // the column NOME. Accepting then writes that name to MOSTRARCAMPO and leaves the row in edit,
    // for the user to save or cancel.
    ui.answerModal(shell::ModalResult::Ok, [this] {
        ASSERT_TRUE(dialogs->consultaCC.Query1.locate(u"RDB$FIELD_NAME"_s, u"NOME"_s));
    });
    c().button(u"BotaoConsulta"_s).press();
    EXPECT_EQ(d().Campos.fieldByName(u"MOSTRARCAMPO"_s).asString(), u"NOME"_s);
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Edit);
    EXPECT_FALSE(dialogs->consultaCC.controls().checkBox(u"CheckBox1"_s).isChecked());
    EXPECT_EQ(ui.shown().last(), (Shown {Kind::Modal, designer::ConsultaCC::FormName}));
}

TEST_F(FieldPanelTest, LookupTableProposal)
{
    shell::ComboBox &tabelas = c().comboBox(u"DBEdit5"_s);
    tabelas.setItems({u"EMPRESA"_s, u"EMAIL"_s});
    // Entering the box looks for a table with the same name as the field. NOME has none in the
    // list, while EMAIL is found at index 1. Only the box shows the proposal; the row is not put
    // into edit.
    panel->DBEdit5Enter();
    EXPECT_EQ(tabelas.text(), QString()) << "no table is named like NOME";
    moveToField(u"EMAIL"_s);
    panel->DBEdit5Enter();
    EXPECT_EQ(tabelas.text(), u"EMAIL"_s);
    EXPECT_EQ(tabelas.itemIndex(), 1);
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse) << "the proposal is not stored";
    EXPECT_EQ(d().Campos.fieldByName(u"TABELAORIGEM"_s).asString(), QString());
}

TEST_F(FieldPanelTest, ValueListAndEventEditors)
{
    ui.answerModal(shell::ModalResult::Ok);
    c().button(u"SpeedButton13"_s).press();
    EXPECT_EQ(ui.shown().last(), (Shown {Kind::Modal, designer::EditorMemoTab::FormName}));

    // Each event has a button named "Botao" plus its column, and one shared form edits them all.
    for (const QString &evento : {u"ONKEYUP"_s, u"ONFOCUS"_s}) {
        shell::Button &botao = c().button(u"Botao"_s + evento);
        EXPECT_EQ(botao.hint(), evento);
        // The column is checked from inside the open form, since that is when it must be set to
        // the button's event.
        ui.answerModal(shell::ModalResult::Cancel, [this, evento] {
            EXPECT_EQ(dialogs->editorMemoEventos.coluna(), evento);
        });
        botao.press();
        EXPECT_EQ(ui.shown().last(), (Shown {Kind::Modal, designer::EditorMemoEventos::FormName}));
    }
}

TEST_F(FieldPanelTest, EventHelpAndTheLargeMemo)
{
    auto &memo = c().control<designer::ColumnEditor>(u"DBMemo5"_s);
    EXPECT_EQ(memo.column(), u"ONCHANGE"_s);
    moveToField(u"EMAIL"_s);
    // Closed on purpose, so that the later check proves that EventoClick opens the catalog itself.
    d().FuncoesPadroes.close();

    panel->EventoClick(u"ONFOCUS"_s);
    EXPECT_EQ(memo.column(), u"ONFOCUS"_s);
    EXPECT_EQ(c().memo(u"Memo1"_s).lines(), FieldPanel::ajudaDoEvento(u"ONFOCUS"_s));
    EXPECT_TRUE(c().memo(u"Memo1"_s).line(0).startsWith(u"O evento onFocus é quando"_s));
    ASSERT_TRUE(d().FuncoesPadroes.isActive());

    // The event has changed, so the large memo is bound to another column and the help text is
    // replaced, not extended.
    panel->EventoClick(u"ONMOUSEOVER"_s);
    EXPECT_EQ(memo.column(), u"ONMOUSEOVER"_s);
    EXPECT_EQ(c().memo(u"Memo1"_s).lineCount(), 3);
    EXPECT_EQ(c().memo(u"Memo1"_s).line(1), u"<A HREF=\"#\" onmouseOver=\"accao()\">link</A>"_s);

    // An event without a click action must leave both the memo's column and the help from
    // ONMOUSEOVER in place.
    panel->EventoClick(u"ONLOAD"_s);
    EXPECT_EQ(memo.column(), u"ONMOUSEOVER"_s) << "ONLOAD has no click action";
    EXPECT_EQ(c().memo(u"Memo1"_s).lineCount(), 3);

    // Three of the events have no help text and must return an empty list; each of the others must
    // return something.
    for (const QString &evento : FieldPanel::eventos()) {
        const bool semAjuda = evento == u"ONLOAD"_s || evento == u"ONUNLOAD"_s || evento == u"ONKEYPRESS"_s;
        EXPECT_EQ(FieldPanel::ajudaDoEvento(evento).isEmpty(), semAjuda) << evento.toStdString();
    }
    EXPECT_EQ(FieldPanel::ajudaDoEvento(u"ONBLUR"_s).size(), 2);
    // Some events share one text, so a change to the help of ONCHANGE or ONMOUSEOUT has to suit
    // its partner too.
    EXPECT_EQ(FieldPanel::ajudaDoEvento(u"ONSELECT"_s), FieldPanel::ajudaDoEvento(u"ONCHANGE"_s));
    EXPECT_EQ(FieldPanel::ajudaDoEvento(u"ONKEYUP"_s), FieldPanel::ajudaDoEvento(u"ONMOUSEOUT"_s));
}

TEST_F(FieldPanelTest, EventHelpFindsTheStandardFunctionOfTheEvent)
{
    // Arguments and letter case must not count in the search: cpf(this) has to lead to the
    // function Cpf.
    edit({{u"ONBLUR"_s, u"cpf(this)"_s}, {u"ONCLICK"_s, u"mascara(this)"_s}});
    d().FuncoesPadroes.open();
    // The catalog starts on another function, so arriving at Cpf can only come from the search.
    ASSERT_TRUE(d().FuncoesPadroes.locate(u"NOME"_s, u"Mascara"_s));
    panel->EventoClick(u"ONBLUR"_s);
    EXPECT_EQ(d().FuncoesPadroes.fieldByName(u"NOME"_s).asString(), u"Cpf"_s);
    // ONCLICK holds mascara(this), and Mascara is in the catalog, so a search would move away from
    // Cpf. Staying there shows that this event does not search.
    panel->EventoClick(u"ONCLICK"_s);
    EXPECT_EQ(d().FuncoesPadroes.fieldByName(u"NOME"_s).asString(), u"Cpf"_s)
        << "an edit-box event leaves the catalog where it is";
}

TEST_F(FieldPanelTest, SummaryBoxFollowsTheRowAndWritesTheColumn)
{
    shell::CheckBox &resumo = c().checkBox(u"w_Totaliza"_s);
    seed(u"UPDATE CAMPOS SET TOTALIZA = 'S' WHERE CAMPO = 'EMAIL'"_s);
    // The value was seeded behind the open dataset, which has to read its rows again before the
    // box can follow it.
    d().Campos.close();
    d().Campos.open();
    moveToField(u"EMAIL"_s);
    EXPECT_TRUE(resumo.isChecked());
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse) << "following the row edits nothing";
    moveToField(u"NOME"_s);
    EXPECT_FALSE(resumo.isChecked());

    // A click by the user, unlike a change of row, writes the column and puts the row into edit.
    // w_funcao becomes available at once although the field has no type.
    resumo.click();
    EXPECT_EQ(d().Campos.fieldByName(u"TOTALIZA"_s).asString(), u"S"_s);
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Edit);
    EXPECT_TRUE(c().comboBox(u"w_funcao"_s).isEnabled());

    shell::CheckBox &caixa = c().checkBox(u"w_CampoCheckBox"_s);
    // This click joins the edit already begun, and the one save below stores both columns.
    caixa.click();
    EXPECT_EQ(d().Campos.fieldByName(u"CHECKBOX"_s).asString(), u"S"_s);
    c().button(u"GravarTabela"_s).press();
    EXPECT_EQ(storedField(u"NOME"_s, u"TOTALIZA"_s), u"S"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"CHECKBOX"_s), u"S"_s);
}

TEST_F(FieldPanelTest, SummaryBoxOnALockedPageShowsTheStoredValue)
{
    ASSERT_NO_FATAL_FAILURE(lockPage());
    shell::CheckBox &resumo = c().checkBox(u"w_Totaliza"_s);
    // The write is refused after the box was clicked, so the box must go back to what the row
    // holds instead of keeping the tick.
    EXPECT_THROW(resumo.click(), shell::SilentStop);
    EXPECT_FALSE(resumo.isChecked());
}

// ---- Popup commands

TEST_F(FieldPanelTest, AddAsDomain)
{
    // Each copied column gets its own value, so a mix-up between the lookup columns would show.
    // COMPRIMENTO is the one that changes its name on the way and arrives as TAMANHO.
    edit({{u"CAMPO"_s, u"NOME"_s}, {u"TITULO"_s, u"Nome"_s}, {u"TIPO"_s, u"LISTA"_s}, {u"COMPRIMENTO"_s, u"4"_s},
          {u"TABELAORIGEM"_s, u"EMPRESA"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}});
    d().Campos.post();
    item(u"AdicionarcomoDominio1"_s).press();
    const auto dominio = committedRows(u"SELECT TITULO, TIPO, TAMANHO, TABELAORIGEM, MOSTRARCAMPO, CAMPOCHAVE "
                                       "FROM DOMINIOCAMPO WHERE CAMPO = 'NOME'"_s);
    ASSERT_EQ(dominio.size(), 1);
    EXPECT_EQ(dominio[0][u"TITULO"_s], u"Nome"_s);
    EXPECT_EQ(dominio[0][u"TIPO"_s], u"LISTA"_s);
    EXPECT_EQ(dominio[0][u"TAMANHO"_s], u"4"_s);
    EXPECT_EQ(dominio[0][u"TABELAORIGEM"_s], u"EMPRESA"_s);
    EXPECT_EQ(dominio[0][u"MOSTRARCAMPO"_s], u"NOME"_s);
    EXPECT_EQ(dominio[0][u"CAMPOCHAVE"_s], u"ID"_s);

    // The same field again: CAMPO identifies the domain, so the second try gives a message and
    // adds no row.
    item(u"AdicionarcomoDominio1"_s).press();
    EXPECT_EQ(ui.shown().last(), (Shown {Kind::Plain, u"Dominio já existe. Impossivel incluir"_s}));
    EXPECT_EQ(committedCount(u"SELECT COUNT(*) FROM DOMINIOCAMPO WHERE CAMPO = 'NOME'"_s), 1);
}

TEST_F(FieldPanelTest, ImportsCopyFromTheFirstRowOfTheOtherPage)
{
    seedOtherPage();
    // Each import asks for the page again and uses up one answer, hence the repeated answerInput
    // before each command.
    ui.answerInput(u"2"_s);
    item(u"ImportarTamanho1"_s).press();
    EXPECT_EQ(ui.shown().first(), (Shown {Kind::Input, u"Número"_s}));
    EXPECT_EQ(storedField(u"NOME"_s, u"COMPRIMENTO"_s), u"4"_s) << "the first of the page's two NOME rows";
    EXPECT_EQ(storedField(u"EMAIL"_s, u"COMPRIMENTO"_s), u"7"_s);

    ui.answerInput(u"2"_s);
    // This command copies four columns together: TABULACAO, GRUPO, LINHA and NUMERO.
    item(u"ImportarPaginaseGrupos1"_s).press();
    EXPECT_EQ(storedField(u"NOME"_s, u"TABULACAO"_s), u"Dados"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"GRUPO"_s), u"Principal"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"LINHA"_s), u"3"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"NUMERO"_s), u"2"_s);

    ui.answerInput(u"2"_s);
    item(u"ImportarTitulo1"_s).press();
    EXPECT_EQ(storedField(u"NOME"_s, u"TITULO"_s), u"Razão"_s);
    EXPECT_EQ(storedField(u"EMAIL"_s, u"TITULO"_s), QString(150, u'T'));

    ui.answerInput(u"2"_s);
    item(u"ImportarTipos1"_s).press();
    EXPECT_EQ(storedField(u"NOME"_s, u"TIPO"_s), u"TEXTO"_s);

    ui.answerInput(u"2"_s);
    // EMAIL receives its default, while NOME has none on page 2 and stays empty.
    item(u"ImportarValorPadro1"_s).press();
    EXPECT_EQ(storedField(u"EMAIL"_s, u"VALORPADRAO"_s), u"x@y.z"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"VALORPADRAO"_s), QString());

    // Nothing is reopened after this change, since the import reads the other page from the
    // database when it runs.
    seed(u"UPDATE CAMPOS SET VALORPOPUP = 'S;N' WHERE PAGINA = 2 AND CAMPO = 'EMAIL'"_s);
    ui.answerInput(u"2"_s);
    item(u"ImportarRespostaCombo1"_s).press();
    EXPECT_EQ(storedField(u"EMAIL"_s, u"VALORPOPUP"_s), u"S;N"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"VALORPOPUP"_s), QString()) << "the row of page 2 has none";
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
}

TEST_F(FieldPanelTest, ImportWithoutAPageNumberChangesNothing)
{
    seedOtherPage();
    // An empty answer is not the same as a cancelled prompt: like a word, it is no page number and
    // ends in the data error.
    for (const QString &resposta : {QString(), u"dois"_s}) {
        ui.answerInput(resposta);
        EXPECT_THROW(item(u"ImportarTamanho1"_s).press(), db::Error) << resposta.toStdString();
    }
    // No value stands for a cancelled prompt, which ends the command quietly. Page 99 is a valid
    // number without fields, so there is nothing to copy and no message.
    ui.answerInput(std::nullopt);
    item(u"ImportarTamanho1"_s).press();
    ui.answerInput(u"99"_s);
    item(u"ImportarTamanho1"_s).press();
    EXPECT_EQ(storedField(u"NOME"_s, u"COMPRIMENTO"_s), QString());
    // Two failed answers, one cancel and one unknown page make four prompts, so no further message
    // was shown.
    EXPECT_EQ(ui.shown().size(), 4);
    EXPECT_EQ(ui.shown().last(), (Shown {Kind::Input, u"Número"_s}));
}

TEST_F(FieldPanelTest, CreateFieldsBuildsTheTablesFields)
{
    item(u"CrirarCampos1"_s).press();
    // The total must equal the number of columns, so the two fields that were there before must
    // not be counted on top of the new ones.
    EXPECT_EQ(committedCount(u"SELECT COUNT(*) FROM CAMPOS WHERE PAGINA = 1"_s), clienteColumns().size());
}
