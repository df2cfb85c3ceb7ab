/*
 * Checks which CAMPOS rows are shown for the current TABELAS row, and which condition their query
 * carries, for different page types, check box states and ways of asking. The fixture seeds a
 * master and a detail table with fields, then startOn() stores the page type and opens the window,
 * page and tables. From there moveTo() or a direct filter call changes the selection, and
 * shownFields() reads it back from the same Campos dataset. Later tests cover detaching the row
 * handler and the question asked when a move meets unwritten edits.
 */
#include "field_builder_fixture.h"

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

// Page 1 with a master table row (EDITAVEL "S") and a detail row (EDITAVEL "N"). The master's field
// rows, by MARCADO, MARCADO1, GRUPO and COMPRIMENTO: A (S, N, G1, 3), AB_X (S, S, G2, 5),
// B (N, S, G2, 4), C (N, N, G1, 1); the detail's: X (S, N) and Y (N, N).
class FieldRowsTest : public FieldDesignTest
{
protected:
    // The tables go in before their fields, because each field row carries its table's key. INDICE
    // is inserted as 0 and the real keys are read back by NOME, so the tests rely on no particular
    // number.
    void SetUp() override
    {
        FieldDesignTest::SetUp();
        seed(u"INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, EDITAVEL) VALUES (0, 1, 1, 'CLIENTE', 'M', 'S');\n"
             "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, EDITAVEL, CAMPOLIGACAO) "
             "VALUES (0, 1, 1, 'PEDIDO', 'D', 'N', 'CLIENTE')"_s);
        master = committed(u"SELECT INDICE FROM TABELAS WHERE NOME = 'CLIENTE'"_s).toInt();
        detail = committed(u"SELECT INDICE FROM TABELAS WHERE NOME = 'PEDIDO'"_s).toInt();
        // Successive arg() calls fill the lowest markers left: the table key takes %1, the four
        // strings take %2 to %5 together and the last number takes %6. Another order of calls
        // would put values in the wrong columns.
        const QString row = u"INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO, MARCADO1, GRUPO, "
                            "COMPRIMENTO) VALUES (0, 1, 1, %1, '%2', '%3', '%4', '%5', %6);\n"_s;
        seed(row.arg(master).arg(u"A"_s, u"S"_s, u"N"_s, u"G1"_s).arg(3)
             + row.arg(master).arg(u"AB_X"_s, u"S"_s, u"S"_s, u"G2"_s).arg(5)
             + row.arg(master).arg(u"B"_s, u"N"_s, u"S"_s, u"G2"_s).arg(4)
             + row.arg(master).arg(u"C"_s, u"N"_s, u"N"_s, u"G1"_s).arg(1)
             + row.arg(detail).arg(u"X"_s, u"S"_s, u"N"_s, u"G1"_s).arg(1)
             + row.arg(detail).arg(u"Y"_s, u"N"_s, u"N"_s, u"G1"_s).arg(1));
    }

    // The type is stored before the window starts, so page 1 already has it when opened.
    // setPageType() is for changes after that.
    void startOn(const QString &tipo)
    {
        seed(u"UPDATE PAGINAS SET TIPO = '%1' WHERE INDICE = 1"_s.arg(tipo));
        start();
        openPage(1);
        openTables();
    }

    // Leaves the Campos cursor at the end, so a caller that edits a row must locate it again.
    // Sorting frees the result from the query's order; expected lists therefore have to be sorted
    // too.
    QStringList shownFields()
    {
        QStringList campos;
        db::Dataset &c = d().Campos;
        for (c.first(); !c.eof(); c.next())
            campos << c.fieldByName(u"CAMPO"_s).asString();
        campos.sort();
        return campos;
    }

    // Edits the current row of the open Paginas dataset, so a running window meets the new type
    // without reopening the page.
    void setPageType(const QString &tipo)
    {
        db::Dataset &paginas = d().Paginas;
        paginas.edit();
        paginas.fieldByName(u"TIPO"_s).setValue(tipo);
        paginas.post();
    }

    bool moveTo(int tabela) { return d().Tabelas.locate(u"INDICE"_s, tabela); }

    // The 0 before the key is literal: a master key of 1 gives TABELA=01.
    QString plain() const { return u"WHERE ((PAGINA=01) AND (TABELA=0%1))"_s.arg(master); }

    shell::CheckBox &box() { return c().checkBox(u"SomenteCamposSelecionados"_s); }

    int master = 0;
    int detail = 0;
};

enum class Form { Click, Move, Group, Name };

// One request and its expected outcome; only the Group and Name forms use argument.
struct FilterCase
{
    QString pagina;
    bool ticked;
    Form form;
    QString argument;
    QString addedCondition; // after the plain form
    QStringList campos;
};

// Field B has MARCADO N and MARCADO1 S, so with the box ticked it stays on a Banco de Dados page
// but drops out of Click and Group on a Relatório page. Move and Name keep it there as well. The
// cases share one window, so each sets page type and box before filtering.
TEST_F(FieldRowsTest, FilterFormsByPageTypeAndCheckBox)
{
    // The trailing space belongs to the compared text; joined with the group condition it leaves
    // two spaces before AND.
    const QString selected = u" AND ((MARCADO='S') OR (MARCADO1='S')) "_s;
    const QString listed = u" AND (MARCADO='S') "_s;
    const QString group = u" AND (GRUPO IS NOT DISTINCT FROM :GRUPO)"_s;
    // Looking for B finds both AB_X and B, so the match may lie inside the name; b finds nothing,
    // so case counts.
    const QString name = u" AND (CAMPO LIKE :CAMPO ESCAPE '\\')"_s;
    const QString banco = u"Banco de Dados"_s;
    const QString relatorio = u"Relatório"_s;
    const QList<FilterCase> cases = {
        {banco, false, Form::Click, {}, {}, {u"A"_s, u"AB_X"_s, u"B"_s, u"C"_s}},
        {banco, true, Form::Click, {}, selected, {u"A"_s, u"AB_X"_s, u"B"_s}},
        {relatorio, true, Form::Click, {}, listed, {u"A"_s, u"AB_X"_s}},
        {u"Grafico"_s, true, Form::Click, {}, listed, {u"A"_s, u"AB_X"_s}},
        {relatorio, false, Form::Click, {}, {}, {u"A"_s, u"AB_X"_s, u"B"_s, u"C"_s}},
        // A move of the table row keeps to listed or edited fields whatever the page type.
        {relatorio, true, Form::Move, {}, selected, {u"A"_s, u"AB_X"_s, u"B"_s}},
        {banco, false, Form::Move, {}, {}, {u"A"_s, u"AB_X"_s, u"B"_s, u"C"_s}},
        {banco, false, Form::Group, u"G1"_s, group, {u"A"_s, u"C"_s}},
        {banco, true, Form::Group, u"G2"_s, selected + group, {u"AB_X"_s, u"B"_s}},
        {relatorio, true, Form::Group, u"G2"_s, listed + group, {u"AB_X"_s}},
        {banco, false, Form::Name, u"B"_s, name, {u"AB_X"_s, u"B"_s}},
        {banco, false, Form::Name, u"b"_s, name, {}},
        {relatorio, true, Form::Name, u"B"_s, selected + name, {u"AB_X"_s, u"B"_s}},
    };
    startOn(banco);
    for (const FilterCase &fc : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(fc.pagina).arg(fc.ticked).arg(int(fc.form)).arg(fc.argument).toStdString());
        setPageType(fc.pagina);
        box().setChecked(fc.ticked);
        switch (fc.form) {
        case Form::Click:
            rows->SomenteCamposSelecionadosClick();
            break;
        case Form::Move:
            // Leaving the master and coming back makes a real row change even when the master is
            // already current.
            ASSERT_TRUE(moveTo(detail));
            ASSERT_TRUE(moveTo(master));
            break;
        case Form::Group:
            rows->filtraPorGrupo(fc.argument);
            break;
        case Form::Name:
            rows->filtraPorNome(fc.argument);
            break;
        }
        EXPECT_EQ(d().Campos.selectSql().line(1), plain() + fc.addedCondition);
        EXPECT_EQ(shownFields(), fc.campos);
    }
}

// The total adds COMPRIMENTO of the MARCADO fields only: on the master 3 + 5 = 8, although B with
// its 4 is also shown. BitBtn17 follows the table's EDITAVEL.
TEST_F(FieldRowsTest, TableRowMovesCarryTheFieldRowsTheEditCommandAndTheListedWidth)
{
    startOn(u"Banco de Dados"_s);
    box().setChecked(true);
    struct Step
    {
        int tabela;
        QStringList campos;
        bool editPage;
        QString total;
    };
    for (const Step &step : {Step {detail, {u"X"_s}, false, u"1"_s}, Step {master, {u"A"_s, u"AB_X"_s, u"B"_s}, true, u"8"_s}}) {
        ASSERT_TRUE(moveTo(step.tabela));
        EXPECT_EQ(shownFields(), step.campos);
        EXPECT_EQ(c().button(u"BitBtn17"_s).isVisible(), step.editPage);
        EXPECT_EQ(c().label(u"w_Total"_s).caption(), step.total);
    }
    EXPECT_TRUE(c().button(u"BotaoTudo"_s).isVisible());
}

TEST_F(FieldRowsTest, RecordSheetPageHidesTudoAndLeavesTheEditCommand)
{
    startOn(u"Ficha (BD)"_s);
    // Shown by hand first, because the detail's EDITAVEL N would hide it on a Banco de Dados page;
    // here it must stay.
    c().button(u"BitBtn17"_s).setVisible(true);
    ASSERT_TRUE(moveTo(detail));
    EXPECT_FALSE(c().button(u"BotaoTudo"_s).isVisible());
    EXPECT_TRUE(c().button(u"BitBtn17"_s).isVisible());
    EXPECT_EQ(shownFields(), QStringList({u"X"_s, u"Y"_s}));
}

TEST_F(FieldRowsTest, WriterWalkingTheTableRowsSeesEachTablesFieldRows)
{
    startOn(u"Banco de Dados"_s);
    QMap<int, QStringList> seen;
    db::Dataset &tabelas = d().Tabelas;
    for (tabelas.first(); !tabelas.eof(); tabelas.next())
        seen.insert(tabelas.fieldByName(u"INDICE"_s).asInteger(), shownFields());
    EXPECT_EQ(seen, (QMap<int, QStringList> {{master, {u"A"_s, u"AB_X"_s, u"B"_s, u"C"_s}}, {detail, {u"X"_s, u"Y"_s}}}));
}

TEST_F(FieldRowsTest, DetachedHandlerLeavesCamposAlone)
{
    startOn(u"Banco de Dados"_s);
    ASSERT_TRUE(moveTo(master));
    {
        // The handler is detached for this scope only, so the move to the detail leaves the
        // master's fields in place.
        const designer::FieldRows::Detachment detached(*rows);
        ASSERT_TRUE(moveTo(detail));
        EXPECT_EQ(shownFields(), QStringList({u"A"_s, u"AB_X"_s, u"B"_s, u"C"_s}));
    }
    // The cursor already stands on the detail, so it has to leave before a move there can
    // refilter.
    ASSERT_TRUE(moveTo(master));
    ASSERT_TRUE(moveTo(detail));
    EXPECT_EQ(shownFields(), QStringList({u"X"_s, u"Y"_s}));
}

TEST_F(FieldRowsTest, WithCacheGravarTudoWritesTheEditsAndAMoveAsksFirst)
{
    startOn(u"Banco de Dados"_s);
    c().checkBox(u"Cache"_s).click();
    ASSERT_TRUE(moveTo(detail));
    ASSERT_TRUE(moveTo(master));
    db::Dataset &campos = d().Campos;
    ASSERT_TRUE(campos.cachedUpdates());
    // A failed ASSERT_TRUE in here ends only the lambda, not the test. The posted title stays in
    // the cache until it is written.
    const auto retitle = [&campos](const QString &titulo) {
        ASSERT_TRUE(campos.locate(u"CAMPO"_s, u"A"_s));
        campos.edit();
        campos.fieldByName(u"TITULO"_s).setValue(titulo);
        campos.post();
    };
    const QString titleOfA = u"SELECT TITULO FROM CAMPOS WHERE CAMPO = 'A'"_s;

    retitle(u"Primeiro"_s);
    c().button(u"BotaoRun"_s).press();
    EXPECT_EQ(committed(titleOfA), u"Primeiro"_s);

    // Refusing comes first: the database must still hold the title written by the button. Each
    // round uses a new title, so an old value cannot pass for a fresh write.
    for (const bool gravar : {false, true}) {
        SCOPED_TRACE(gravar ? "Sim" : "Não");
        const QString titulo = gravar ? u"Terceiro"_s : u"Segundo"_s;
        retitle(titulo);
        // The answer has to be ready before the move, which asks the question while it runs.
        ui.answerConfirm(gravar);
        ASSERT_TRUE(moveTo(detail));
        EXPECT_EQ(ui.shown().constLast().text, u"Existem alterações não gravadas nos campos. Gravar agora?"_s);
        EXPECT_EQ(committed(titleOfA), gravar ? titulo : u"Primeiro"_s);
        ASSERT_TRUE(moveTo(master));
    }
}

} // namespace
