/*
 * Drives the preview form that is built from the field rows of a page: its write-back SQL, the
 * placing of its controls, dragging, the buttons and the pictures. openPreview presses Casa1 and
 * activates the form, which connects to the source database, opens Tabela and then fills
 * vsPanelDados. Tests that change the setup seed it before that call, because the build reads it
 * then. Mouse actions write the new place or size back to CAMPOS, where storedField reads it. The
 * expected numbers follow from the field rows seeded in the fixture.
 */
#include "screen_preview_fixture.h"

#include "db/Error.h"

#include <QDir>
#include <QFile>

using namespace pelmora;
using namespace Qt::StringLiterals;
using designer::PreviewControl;
using Kind = PreviewControl::Kind;

namespace {

// One expected control in panel order. The hint of a label is left empty and is not compared.
struct Placed
{
    const char *name;
    Kind kind;
    int left, top, width, height;
    const char *hint;
};

// The rows of the source, key and name.
QStringList clientes(TestDatabase &source)
{
    QStringList rows;
    // A connection of its own sees just what the preview has committed.
    auto connection = source.newConnection();
    db::Dataset query(*connection);
    query.selectSql().setText(u"SELECT ID, NOME FROM CLIENTE ORDER BY ID"_s);
    query.open();
    for (; !query.eof(); query.next())
        rows << query.field(0).asString() + u" "_s + query.field(1).asString();
    return rows;
}

} // namespace

TEST_F(ScreenPreviewTest, OpeningBuildsTheStatementsFromTheEditPageFields)
{
    openPreview();
    EXPECT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(preview->caption(), u"Clientes"_s);
    EXPECT_EQ(preview->controls().panel(u"vsPanelTopo"_s).caption(), u"Clientes"_s);
    // The project stores the user as SYSDBA with a trailing blank, so this also checks that the
    // name is trimmed.
    EXPECT_EQ(preview->BancoDados.paramValue(u"user_name"_s), u"SYSDBA"_s);

    // The column lists follow the order of the fields. OBS is missing from all of them because its
    // MARCADO1 is N.
    const db::WriteBackSql &sql = preview->Tabela.writeBack();
    EXPECT_EQ(sql.insert, u"insert into CLIENTE (ID, NOME, EMAIL, ATIVO, SEXO, CIDADE, CPF) "
                          "values (:ID, :NOME, :EMAIL, :ATIVO, :SEXO, :CIDADE, :CPF)"_s);
    EXPECT_EQ(sql.modify, u"update CLIENTE set ID=:ID, NOME=:NOME, EMAIL=:EMAIL, ATIVO=:ATIVO, SEXO=:SEXO, "
                          "CIDADE=:CIDADE, CPF=:CPF where ID=:OLD_ID"_s);
    EXPECT_EQ(sql.remove, u"DELETE FROM CLIENTE WHERE ID = :ID"_s);
    EXPECT_EQ(sql.refresh, u"SELECT ID, NOME, EMAIL, ATIVO, SEXO, CIDADE, CPF FROM CLIENTE WHERE ID = :ID"_s);

    ASSERT_TRUE(preview->Tabela.isActive());
    EXPECT_EQ(preview->Tabela.fieldByName(u"NOME"_s).asString(), u"Ana"_s);
    EXPECT_EQ(d().Campos.recordCount(), 7) << "Campos holds the edit-page fields only";
}

TEST_F(ScreenPreviewTest, TheStatementsWriteRowsBackAndModifyFindsTheRowByItsOldKey)
{
    openPreview();
    db::Dataset &tabela = preview->Tabela;
    preview->controls().button(u"Alterar"_s).press();
    // Changing the key is the point here: the row is still 1 in the database, so the update must
    // search by OLD_ID = 1 while it sets ID to 10.
    tabela.fieldByName(u"ID"_s).setValue(10);
    tabela.fieldByName(u"NOME"_s).setValue(u"Ana Maria"_s);
    preview->controls().button(u"Confirmar"_s).press();

    preview->controls().button(u"Incluir"_s).press();
    tabela.fieldByName(u"ID"_s).setValue(3);
    tabela.fieldByName(u"NOME"_s).setValue(u"Caio"_s);
    preview->controls().button(u"Confirmar"_s).press();

    // The insert left the cursor on another row, so Bruno is looked up before he is deleted. What
    // remains is 3 and 10.
    ASSERT_TRUE(tabela.locate(u"ID"_s, 2));
    preview->controls().button(u"Excluir"_s).press();
    preview->BancoDados.close();

    EXPECT_EQ(clientes(*source), (QStringList {u"3 Caio"_s, u"10 Ana Maria"_s}));
}

TEST_F(ScreenPreviewTest, ATableWithoutKeyCanOnlyInsert)
{
    // Without a key column there is no condition to find a row by, so modify, remove and refresh
    // stay empty.
    seed(u"UPDATE CAMPOS SET CHAVEPRIMARIA = NULL"_s);
    openPreview();
    const db::WriteBackSql &sql = preview->Tabela.writeBack();
    EXPECT_FALSE(sql.insert.isEmpty());
    EXPECT_TRUE(sql.modify.isEmpty());
    EXPECT_TRUE(sql.remove.isEmpty());
    EXPECT_TRUE(sql.refresh.isEmpty());
    // Editing is still allowed; the error comes when post finds no statement to write the change
    // with.
    preview->Tabela.edit();
    EXPECT_THROW(preview->Tabela.post(), db::Error);
}

TEST_F(ScreenPreviewTest, ControlsArePlacedByTheLayoutColumns)
{
    openPreview();
    const Placed expected[] = {
        {"vsLabelID", Kind::Label, 10, 24, 36, 18, ""},
        {"vsDbEditID", Kind::Edit, 140, 24, 60, 18, "1"},
        {"vsLabelNOME", Kind::Label, 310, 24, 24, 18, ""},
        {"vsDbEditNOME", Kind::Edit, 440, 24, 200, 18, "3"},
        {"vsLabelEMAIL", Kind::Label, 610, 24, 36, 18, ""},
        {"vsDBLookupComboBoxEMAIL", Kind::LookupComboBox, 740, 24, 150, 18, "5"},
        {"vsDbCheckBoxATIVO", Kind::CheckBox, 140, 48, 50, 17, "0"},
        {"vsDBRadioGroupSEXO", Kind::RadioGroup, 140, 72, 120, 31, "0"},
        {"vsLabelCIDADE", Kind::Label, 310, 72, 36, 36, ""},
        {"vsDBComboBoxCIDADE", Kind::ComboBox, 440, 72, 100, 2, "9"},
        {"vsLabelCPF", Kind::Label, 478, 200, 18, 18, ""},
        {"vsDbImageCPF", Kind::Image, 500, 200, 80, 1, "11"},
    };
    const auto &panel = preview->vsPanelDados();
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(panel.size(), std::size(expected));
    for (size_t i = 0; i < panel.size(); ++i) {
        const PreviewControl &placed = panel[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(placed.name, QLatin1String(expected[i].name));
        EXPECT_EQ(placed.kind, expected[i].kind);
        EXPECT_EQ(placed.left, expected[i].left);
        EXPECT_EQ(placed.top, expected[i].top);
        EXPECT_EQ(placed.width, expected[i].width);
        EXPECT_EQ(placed.height, expected[i].height);
        if (placed.kind != Kind::Label) {
            EXPECT_EQ(placed.hint, QLatin1String(expected[i].hint));
        }
        EXPECT_EQ(placed.tag, 1);
    }

    EXPECT_EQ(control(u"vsDbEditNOME"_s).caption, u"Nome"_s);
    // The stored choices are separated by a carriage return and a line feed, which must not remain
    // in the items.
    EXPECT_EQ(control(u"vsDBRadioGroupSEXO"_s).items, (QStringList {u"F"_s, u"M"_s}));
    EXPECT_EQ(control(u"vsDBRadioGroupSEXO"_s).caption, u"Sexo"_s);
    EXPECT_EQ(control(u"vsDbCheckBoxATIVO"_s).checkedValue, u"S"_s);
    EXPECT_EQ(control(u"vsDbCheckBoxATIVO"_s).uncheckedValue, u"N"_s);
    // The low byte of the stored number is red, so $FF becomes 255, 0, 0.
    EXPECT_EQ(control(u"vsDbImageCPF"_s).colour, shell::Colour(255, 0, 0));
    EXPECT_FALSE(control(u"vsDbEditNOME"_s).colour.has_value());
    EXPECT_EQ(indexOf(u"vsDbEditOBS"_s), -1);
    EXPECT_EQ(indexOf(u"vsLabelATIVO"_s), -1);
}

TEST_F(ScreenPreviewTest, ADisplayMeasureSetsTheLabelsWidths)
{
    // Set before the preview opens, since labels are measured while they are placed. Ten per
    // character makes Nome 40 instead of 24 and CPF 30, which moves the CPF label to 466.
    preview->setTextWidth([](const QString &text) { return int(text.size()) * 10; });
    openPreview();
    EXPECT_EQ(control(u"vsLabelNOME"_s).width, 40);
    EXPECT_EQ(control(u"vsLabelCPF"_s).left, 500 - 30 - 4);
}

TEST_F(ScreenPreviewTest, AnErrorStopsTheBuildingQuietlyAndKeepsWhatWasPlaced)
{
    // The text is no colour, so the build stops at the EMAIL lookup. Two pairs and the EMAIL label
    // stand by then, which makes five controls, and the table was already opened before them.
    seed(u"UPDATE CAMPOS SET COLOR = 'azul' WHERE CAMPO = 'EMAIL'"_s);
    openPreview();
    EXPECT_EQ(preview->vsPanelDados().size(), 5u);
    EXPECT_EQ(preview->vsPanelDados().back().name, u"vsLabelEMAIL"_s);
    EXPECT_TRUE(preview->Tabela.isActive());
    EXPECT_EQ(ui.shown().size(), 1) << "nothing but the form was shown";
}

TEST_F(ScreenPreviewTest, NamesThatCannotBeParametersStopTheBuildingBeforeAnyStatementRuns)
{
    // The name would become part of the SQL text and of a parameter, so it is refused before the
    // statements are set or the table is opened.
    seed(u"UPDATE CAMPOS SET CAMPO = 'NOME) values (1); --' WHERE CAMPO = 'NOME'"_s);
    openPreview();
    EXPECT_TRUE(preview->vsPanelDados().empty());
    EXPECT_FALSE(preview->Tabela.isActive());
    EXPECT_TRUE(preview->Tabela.writeBack().insert.isEmpty());
}

TEST_F(ScreenPreviewTest, AFailedConnectionLeavesAnEmptyPanel)
{
    // Replaces the path that SetUp entered; it is read on activation, so this has to precede
    // openPreview.
    c().edit(u"w_Path"_s).setText(dir.file(u"NAOEXISTE.FDB"_s));
    openPreview();
    EXPECT_TRUE(preview->vsPanelDados().empty());
    EXPECT_EQ(ui.shown().size(), 1);
}

TEST_F(ScreenPreviewTest, CtrlDragMovesTheEditWithItsLabelAndStoresThePlace)
{
    openPreview();
    const int edit = indexOf(u"vsDbEditNOME"_s);
    EXPECT_TRUE(preview->MouseDown(edit, Qt::ControlModifier, {5, 5}, true));
    EXPECT_TRUE(preview->Capturing);
    // The move is measured from the pressed point: 25 - 5 adds 20 to 440, and 81 - 5 adds 76 to
    // 24.
    EXPECT_TRUE(preview->MouseMove(edit, {25, 81}));
    EXPECT_EQ(control(u"vsDbEditNOME"_s).left, 460);
    EXPECT_EQ(control(u"vsDbEditNOME"_s).top, 100);
    // Points are relative to the control, which has moved along with the mouse, so a release at
    // the pressed point adds no further offset.
    EXPECT_TRUE(preview->MouseUp(edit, {5, 5}));
    EXPECT_FALSE(preview->Capturing);

    EXPECT_EQ(control(u"vsLabelNOME"_s).left, 460 - 24 - 4);
    EXPECT_EQ(control(u"vsLabelNOME"_s).top, 100);
    EXPECT_EQ(storedField(u"NOME"_s, u"ESQUERDA"_s), u"460"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"TOPO"_s), u"100"_s);
    // The line is worked out again from the new top: 100 / 24 gives 4.
    EXPECT_EQ(storedField(u"NOME"_s, u"LINHA"_s), u"4"_s);
    EXPECT_EQ(d().Campos.fieldByName(u"CAMPO"_s).asString(), u"NOME"_s);

    openPreview();
    EXPECT_EQ(control(u"vsDbEditNOME"_s).top, 100) << "the next activation places it where it was left";
}

TEST_F(ScreenPreviewTest, ShiftDragResizesTheEditAndStoresTheSize)
{
    openPreview();
    const int edit = indexOf(u"vsDbEditNOME"_s);
    EXPECT_TRUE(preview->MouseDown(edit, Qt::ShiftModifier, {10, 10}, true));
    EXPECT_TRUE(preview->Capturing1);
    // Unlike the Ctrl drag, a move changes nothing yet. The release counts from the press: 40 - 10
    // adds 30 to the width and 42 - 10 adds 32 to the height of 18.
    EXPECT_TRUE(preview->MouseMove(edit, {30, 30}));
    EXPECT_EQ(control(u"vsDbEditNOME"_s).width, 200) << "the size changes on release";
    EXPECT_TRUE(preview->MouseUp(edit, {40, 42}));

    EXPECT_EQ(control(u"vsDbEditNOME"_s).width, 230);
    EXPECT_EQ(control(u"vsDbEditNOME"_s).height, 50);
    // The label is stretched to fill the room up to 4 before the edit, which gives 126.
    EXPECT_EQ(control(u"vsLabelNOME"_s).width, 440 - 4 - 310);
    EXPECT_EQ(control(u"vsLabelNOME"_s).height, 50);
    EXPECT_EQ(storedField(u"NOME"_s, u"COMPRIMENTOEDIT"_s), u"230"_s);
    // Height is stored as a number of rows of 18, and 50 is close to three of them.
    EXPECT_EQ(storedField(u"NOME"_s, u"DROPDOWNCOUNT"_s), u"3"_s);
}

TEST_F(ScreenPreviewTest, APressStartsNothingWithoutItsKeyItsFocusOrOnControlsWithoutHandlers)
{
    openPreview();
    const int edit = indexOf(u"vsDbEditNOME"_s);
    EXPECT_FALSE(preview->MouseDown(edit, Qt::NoModifier, {5, 5}, true));
    EXPECT_FALSE(preview->MouseDown(edit, Qt::ControlModifier, {5, 5}, false));
    EXPECT_FALSE(preview->MouseDown(indexOf(u"vsLabelNOME"_s), Qt::ControlModifier, {5, 5}, true));
    EXPECT_FALSE(preview->MouseDown(indexOf(u"vsDBComboBoxCIDADE"_s), Qt::ShiftModifier, {5, 5}, true));
    // No press was accepted before, so the release has nothing to finish and must not store a
    // place.
    EXPECT_FALSE(preview->MouseUp(edit, {50, 50}));
    EXPECT_EQ(storedField(u"NOME"_s, u"TOPO"_s), QString());
}

TEST_F(ScreenPreviewTest, AMoveOnALockedPageIsRefusedAndTheFieldRowIsUntouched)
{
    seed(u"UPDATE PAGINAS SET TRAVADO = 'S' WHERE INDICE = 1"_s);
    // The page is opened again so that the lock just seeded is known.
    openPage(1);
    openPreview();
    const int edit = indexOf(u"vsDbEditID"_s);
    // The drag may start on a locked page; the refusal comes on release, when the place is to be
    // stored. Even then capturing has to end and Campos must be back in browse state, or the next
    // action would begin inside a half-done one.
    ASSERT_TRUE(preview->MouseDown(edit, Qt::ControlModifier, {0, 0}, true));
    EXPECT_ANY_THROW(preview->MouseUp(edit, {0, 40}));
    EXPECT_FALSE(preview->Capturing);
    EXPECT_EQ(ui.shown().back().text, u"Página Travada. Impossivel alterar"_s);
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
    EXPECT_EQ(storedField(u"ID"_s, u"TOPO"_s), QString());
}

TEST_F(ScreenPreviewTest, AClickOnAnEditMovesTheFieldRows)
{
    openPreview();
    preview->EditClick(indexOf(u"vsDbEditNOME"_s));
    EXPECT_EQ(d().Campos.fieldByName(u"CAMPO"_s).asString(), u"NOME"_s);
    preview->EditClick(indexOf(u"vsDbEditID"_s));
    EXPECT_EQ(d().Campos.fieldByName(u"CAMPO"_s).asString(), u"ID"_s);
}

TEST_F(ScreenPreviewTest, TheButtonsFollowTheTableState)
{
    // Returns the enabled names in the order they were passed, so the expected lists below keep
    // the order of all.
    const auto enabled = [this](std::initializer_list<const char *> names) {
        QStringList on;
        for (const char *name : names) {
            if (preview->controls().button(QLatin1String(name)).isEnabled())
                on << QLatin1String(name);
        }
        return on;
    };
    const auto all = {"Primeiro", "Anterior", "Proximo", "Ultimo", "Incluir", "Alterar", "Excluir", "Confirmar", "NaoConfirmar"};
    const shell::Label &estado = preview->controls().label(u"Estado"_s);
    EXPECT_TRUE(enabled(all).isEmpty()) << "nothing works before the table opens";

    openPreview();
    EXPECT_EQ(estado.caption(), u"Navegando..."_s);
    EXPECT_EQ(enabled(all), (QStringList {u"Primeiro"_s, u"Anterior"_s, u"Proximo"_s, u"Ultimo"_s, u"Incluir"_s,
                                          u"Alterar"_s, u"Excluir"_s}));
    preview->controls().button(u"Proximo"_s).press();
    EXPECT_EQ(preview->Tabela.fieldByName(u"NOME"_s).asString(), u"Bruno"_s);

    preview->controls().button(u"Alterar"_s).press();
    EXPECT_EQ(estado.caption(), u"Editando..."_s);
    // While a row is being edited, moving and starting another change are off, and the two buttons
    // that end the edit are on.
    EXPECT_EQ(enabled(all), (QStringList {u"Confirmar"_s, u"NaoConfirmar"_s}));
    preview->controls().button(u"NaoConfirmar"_s).press();
    preview->controls().button(u"Incluir"_s).press();
    EXPECT_EQ(estado.caption(), u"Incluindo..."_s);
    preview->controls().button(u"NaoConfirmar"_s).press();
    EXPECT_EQ(estado.caption(), u"Navegando..."_s);
    preview->controls().button(u"Primeiro"_s).press();
    EXPECT_EQ(preview->Tabela.fieldByName(u"NOME"_s).asString(), u"Ana"_s);
}

TEST_F(ScreenPreviewTest, AnActivationWhileTheRowIsBeingTypedKeepsIt)
{
    openPreview();
    preview->controls().button(u"Alterar"_s).press();
    preview->Tabela.fieldByName(u"NOME"_s).setValue(u"Ana Paula"_s);
    // A second activation must neither reopen the table, which would lose the typed name, nor add
    // the twelve controls again.
    preview->FormActivate();
    EXPECT_EQ(preview->Tabela.state(), db::DataSetState::Edit);
    EXPECT_EQ(preview->Tabela.fieldByName(u"NOME"_s).asString(), u"Ana Paula"_s);
    EXPECT_EQ(preview->vsPanelDados().size(), 12u);
}

TEST_F(ScreenPreviewTest, ThePhpProjectsOpenTheDatabaseManipulatorInsteadOfThePreview)
{
    seed(u"UPDATE PROJETO SET TIPO = 'PHP' WHERE PROJETO = 1"_s);
    // The project type was changed after SetUp opened the page, so the page is loaded again.
    // openPreview is not used because it would activate the preview by itself.
    openPage(1);
    ui.answerModal(shell::ModalResult::None);
    c().button(u"Casa1"_s).press();
    EXPECT_EQ(ui.shown(), (QList<ScriptedUserInterface::Shown> {{ScriptedUserInterface::Kind::Modal, u"ManipularDados"_s}}));
    EXPECT_TRUE(preview->vsPanelDados().empty());
}

class ScreenPreviewPicturesTest : public ScreenPreviewTest
{
protected:
    void SetUp() override
    {
        // The pictures must be there when the preview is made.
        QDir().mkpath(dir.file(u"figuras"_s));
        // An empty file is enough, since the lookup depends on the file being there and not on its
        // contents.
        QFile picture(dir.file(u"figuras/primeiro.bmp"_s));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.close();
        ScreenPreviewTest::SetUp();
    }
};

TEST_F(ScreenPreviewPicturesTest, ButtonsGetThePicturesFoundBesideTheExecutable)
{
    EXPECT_TRUE(preview->CarregaFigura(u"primeiro.bmp"_s));
    EXPECT_FALSE(preview->CarregaFigura(u"ultimo.bmp"_s));
    // The path is kept under the button's name, and a button whose picture is missing has an empty
    // one.
    EXPECT_EQ(preview->figura(u"Primeiro"_s), folders.executable + u"/figuras/primeiro.bmp"_s);
    EXPECT_TRUE(preview->figura(u"Ultimo"_s).isEmpty());
}
