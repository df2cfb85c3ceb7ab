/*
 * Runs the table of expected captions and visibilities against the MudaBotao overload that takes a
 * registry, then checks once that the overload taking the main window reaches the same result from
 * data. Each row runs twice in a fresh registry, first with every control hidden and then with
 * every control shown, because one run can't tell a control left alone from one set to the value
 * it had.
 */
#include "field_builder_fixture.h"

#include "designer/PageCommandButtons.h"
#include "shell/ControlRegistry.h"

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

// Kept means the visibility after the call equals the one preset before it; Shown and Hidden must
// come out the same for both presets.
enum class State { Kept, Shown, Hidden };

// What MudaBotao does to the commands and the groups of field controls: the captions it gives
// (empty: kept) and whether it shows, hides or keeps each.
struct Case
{
    QString projeto;
    QString pagina;
    QString editavel;
    QString listPage;
    QString editPage;
    // The seven states stand in this order in a row. ASP with Login ends in K, H, K, H, S, S, S:
    // BitBtn16 and BotaoDados kept, BitBtn17 and the Checks group hidden, the other three groups
    // shown.
    State listShown, editShown, dataShown, checks, line, editWidth, exactPosition;
};

const QStringList Checks = {u"BotaoChecado"_s, u"w_CampoCheckBox"_s, u"Label34"_s, u"DBComboBox4"_s};
const QStringList Line = {u"Label47"_s, u"w_Linha"_s};
const QStringList EditWidth = {u"Label53"_s, u"DBEdit14"_s};
const QStringList ExactPosition = {u"GrupoCoordenadaExata"_s};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// a failing row then prints its three inputs.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.projeto.toStdString() << " / " << c.pagina.toStdString() << " / " << c.editavel.toStdString();
}

class MudaBotaoTable : public testing::TestWithParam<Case>
{
};

constexpr State K = State::Kept;
constexpr State S = State::Shown;
constexpr State H = State::Hidden;
const QString Manipulacao = u"Gerar Página de Manipulação"_s;
const QString Consultas = u"Gerar Página de Consultas"_s;
const QString Relatorios = u"Gerar Página de Relatórios"_s;

// The two rows of ASP with Banco de Dados differ in EDITAVEL alone: N hides BitBtn17, S shows it.
// JAVA with Etiqueta shows it even with N, and empty inputs give the same result as that row.
INSTANTIATE_TEST_SUITE_P(
    ByProjectAndPage, MudaBotaoTable,
    testing::Values(
        Case {u"ASP .NET"_s, u"Banco de Dados"_s, u"S"_s, u"Gerar Página .Net"_s, {}, K, H, K, K, K, S, H},
        Case {u"PHP"_s, u"Relatório"_s, u"S"_s, u"Gerar Página PHP"_s, {}, H, H, H, K, K, K, H},
        Case {u"PHP"_s, u"Grafico"_s, u"S"_s, u"Gerar Página PHP"_s, {}, H, H, H, K, K, K, H},
        Case {u"PHP"_s, u"Ficha (BD)"_s, u"S"_s, u"Gerar Página PHP"_s, {}, H, H, H, K, K, K, H},
        Case {u"PHP"_s, u"Banco de Dados"_s, u"N"_s, u"Gerar Página PHP"_s, {}, S, S, S, K, K, K, H},
        Case {u"DELPHI"_s, u"Login"_s, u"S"_s, u"Gera Delphi"_s, {}, K, H, K, K, K, H, S},
        Case {u"ASP"_s, u"Login"_s, u"S"_s, u"Gerar Página de Senha"_s, Manipulacao, K, H, K, H, S, S, S},
        Case {u"ASP"_s, u"Relatório"_s, u"S"_s, Relatorios, Manipulacao, K, H, K, S, K, S, S},
        Case {u"WAP"_s, u"Ficha (BD)"_s, u"S"_s, Relatorios, Manipulacao, K, H, K, S, K, S, S},
        Case {u"ASP"_s, u"Banco de Dados"_s, u"N"_s, Consultas, u"Gerar Ficha BD"_s, K, H, K, S, S, S, S},
        Case {u"ASP"_s, u"Banco de Dados"_s, u"S"_s, Consultas, u"Gerar Ficha BD"_s, K, S, K, S, S, S, S},
        Case {u"ASP"_s, u"Ficha (Banco de Dado"_s, QString(), Consultas, u"Gerar Ficha BD"_s, K, S, K, S, S, S, S},
        Case {u"JAVA"_s, u"Etiqueta"_s, u"N"_s, Consultas, Manipulacao, K, S, K, S, S, S, S},
        Case {QString(), QString(), QString(), Consultas, Manipulacao, K, S, K, S, S, S, S}));

TEST_P(MudaBotaoTable, SetsWhatItsRowNamesAndKeepsTheRest)
{
    const Case &c = GetParam();
    for (const bool preset : {false, true}) {
        SCOPED_TRACE(preset ? "controls shown before" : "controls hidden before");
        shell::ControlRegistry controls;
        for (const QString &name : {u"BitBtn16"_s, u"BitBtn17"_s, u"BotaoDados"_s})
            controls.add<shell::Button>(name).setCaption(u"antes"_s);
        // The presets come after this call, so the controls it adds start hidden or shown like the
        // three buttons above.
        designer::addPageCommandControls(controls);
        for (shell::Control *control : controls.controls())
            control->setVisible(preset);

        designer::MudaBotao(controls, c.projeto, c.pagina, c.editavel);

        const auto expectState = [&](const QStringList &names, State state) {
            for (const QString &name : names)
                EXPECT_EQ(controls.control(name).isVisible(), state == State::Kept ? preset : state == State::Shown)
                    << name.toStdString();
        };
        // There is no fallback for an empty text here, so every row must name the caption of
        // BitBtn16.
        EXPECT_EQ(controls.button(u"BitBtn16"_s).caption(), c.listPage);
        EXPECT_EQ(controls.button(u"BitBtn17"_s).caption(), c.editPage.isEmpty() ? u"antes"_s : c.editPage);
        EXPECT_EQ(controls.button(u"BotaoDados"_s).caption(), u"antes"_s);
        expectState({u"BitBtn16"_s}, c.listShown);
        expectState({u"BitBtn17"_s}, c.editShown);
        expectState({u"BotaoDados"_s}, c.dataShown);
        expectState(Checks, c.checks);
        expectState(Line, c.line);
        expectState(EditWidth, c.editWidth);
        expectState(ExactPosition, c.exactPosition);
    }
}

class MudaBotaoWindowTest : public FieldDesignTest
{
};

TEST_F(MudaBotaoWindowTest, ReadsTheProjectThePageAndTheTableRow)
{
    seed(u"UPDATE PROJETO SET TIPO = 'ASP' WHERE PROJETO = 1;\n"
         "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, EDITAVEL) VALUES (0, 1, 1, 'CLIENTE', 'M', 'N')"_s);
    start();
    openPage(1);
    openTables();

    // The result must match the table row for ASP, Banco de Dados and N; had the N of the table
    // row not been read, BitBtn17 would be shown.
    designer::MudaBotao(*asp);

    EXPECT_EQ(c().button(u"BitBtn16"_s).caption(), Consultas);
    EXPECT_EQ(c().button(u"BitBtn17"_s).caption(), u"Gerar Ficha BD"_s);
    EXPECT_FALSE(c().button(u"BitBtn17"_s).isVisible());
}

} // namespace
