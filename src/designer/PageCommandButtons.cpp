/*
 * Decides by a table of rules which captions and visibility the page commands and field-property
 * controls get for a project type and a page type. The window overload of MudaBotao reads both
 * types and EDITAVEL from the current rows and hands them to the registry overload, which walks
 * the rules in order and applies each match until one ends the walk. Controls are looked up by
 * name, so addPageCommandControls has to declare the field-property ones before MudaBotao runs.
 */
#include "designer/PageCommandButtons.h"

#include "designer/FirebirdAsp.h"
#include "designer/Projects.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"
#include "shell/ControlRegistry.h"

#include <QList>
#include <QStringList>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// ShowWhenEditable alone reads the editavel argument; the others depend only on the rule.
enum class Action { Caption, Show, Hide, ShowWhenEditable };

struct Setting
{
    QStringList controls;
    Action action;
    // Read only by Action::Caption.
    QString caption = {};
};

// A row applies when the project's and the page's types are among its types (an empty list takes
// any type). The rows are tried in order; the first that applies is the last one applied, unless it
// lets the rows after it apply too.
struct Row
{
    QStringList projetos;
    QStringList paginas;
    // True for the general row alone, which sets a baseline that the page-type row after it then
    // overrides.
    bool continues;
    // Applied in list order, so a later setting for the same control wins.
    QList<Setting> settings;
};

const QString ListPage = u"BitBtn16"_s;
const QString EditPage = u"BitBtn17"_s;
const QString DataScript = u"BotaoDados"_s;
const QStringList CheckControls = {u"BotaoChecado"_s, u"w_CampoCheckBox"_s, u"Label34"_s, u"DBComboBox4"_s};
const QStringList LineEditor = {u"Label47"_s, u"w_Linha"_s};
const QStringList EditWidth = {u"Label53"_s, u"DBEdit14"_s};
const QStringList ExactPosition = {u"GrupoCoordenadaExata"_s};

// The order carries meaning: the PHP row for reports must precede the PHP row for any page, and
// the last row, which takes every type, must stay last.
const QList<Row> &rows()
{
    const QStringList reports = {voc::TipoPaginaRelatorio, voc::TipoPaginaGrafico, voc::TipoPaginaFichaBD};
    static const QList<Row> table = {
        {{voc::LinguagemAspNet}, {}, false,
         {{{ListPage}, Action::Caption, u"Gerar Página .Net"_s}, {{EditPage}, Action::Hide}, {EditWidth, Action::Show},
          {ExactPosition, Action::Hide}}},
        {{voc::LinguagemPhp}, reports, false,
         {{{ListPage}, Action::Caption, u"Gerar Página PHP"_s}, {{DataScript, EditPage, ListPage}, Action::Hide},
          {ExactPosition, Action::Hide}}},
        {{voc::LinguagemPhp}, {}, false,
         {{{ListPage}, Action::Caption, u"Gerar Página PHP"_s}, {{DataScript, EditPage, ListPage}, Action::Show},
          {ExactPosition, Action::Hide}}},
        {{voc::LinguagemDelphi}, {}, false,
         {{{ListPage}, Action::Caption, u"Gera Delphi"_s}, {{EditPage}, Action::Hide}, {EditWidth, Action::Hide},
          {ExactPosition, Action::Show}}},
        {{}, {}, true,
         {{ExactPosition + EditWidth, Action::Show}, {{EditPage}, Action::Show},
          {{EditPage}, Action::Caption, u"Gerar Página de Manipulação"_s}}},
        {{}, {voc::TipoPaginaLogin}, false,
         {{{ListPage}, Action::Caption, u"Gerar Página de Senha"_s}, {{EditPage}, Action::Hide},
          {CheckControls, Action::Hide}, {LineEditor, Action::Show}}},
        {{}, reports, false,
         {{{ListPage}, Action::Caption, u"Gerar Página de Relatórios"_s}, {{EditPage}, Action::Hide},
          {CheckControls, Action::Show}}},
        {{}, {voc::TipoPaginaBancoDeDados, voc::TipoPaginaFichaBancoDeDado}, false,
         {{{ListPage}, Action::Caption, u"Gerar Página de Consultas"_s},
          {{EditPage}, Action::Caption, u"Gerar Ficha BD"_s}, {{EditPage}, Action::ShowWhenEditable},
          {CheckControls + LineEditor, Action::Show}}},
        {{}, {}, false,
         {{{ListPage}, Action::Caption, u"Gerar Página de Consultas"_s}, {{EditPage}, Action::Show},
          {CheckControls + LineEditor, Action::Show}}},
    };
    return table;
}

bool among(const QStringList &types, const QString &type)
{
    return types.isEmpty() || types.contains(type);
}

} // namespace

void MudaBotao(shell::ControlRegistry &controls, const QString &tipoProjeto, const QString &tipoPagina,
               const QString &editavel)
{
    // For a login page in a project of none of the three named languages, the general row first
    // shows BitBtn17 and the login row then hides it, so it ends hidden while BitBtn16 reads
    // "Gerar Página de Senha".
    for (const Row &row : rows()) {
        if (!among(row.projetos, tipoProjeto) || !among(row.paginas, tipoPagina))
            continue;
        for (const Setting &setting : row.settings) {
            for (const QString &name : setting.controls) {
                shell::Control &control = controls.control(name);
                switch (setting.action) {
                case Action::Caption:
                    control.setCaption(setting.caption);
                    break;
                case Action::Show:
                case Action::Hide:
                    control.setVisible(setting.action == Action::Show);
                    break;
                case Action::ShowWhenEditable:
                    // Any text other than voc::Nao shows the control.
                    control.setVisible(editavel != voc::Nao);
                    break;
                }
            }
        }
        // Without this return an ASP .NET project would run on into the general and last rows,
        // which would relabel its BitBtn16 and show BitBtn17 again.
        if (!row.continues)
            return;
    }
}

// Takes the values of the rows the datasets stand on now, so it has to be called again after the
// project, page or table row changes.
void MudaBotao(FirebirdAsp &window)
{
    repository::Dados &dados = window.dados();
    MudaBotao(window.controls(), valorAtual(dados.Projeto, u"TIPO"_s).toString(),
              valorAtual(dados.Paginas, u"TIPO"_s).toString(), valorAtual(dados.Tabelas, u"EDITAVEL"_s).toString());
}

void addPageCommandControls(shell::ControlRegistry &controls)
{
    controls.add<shell::Panel>(u"BotaoChecado"_s).setCaption(u"Campo Checado?"_s);
    controls.add<shell::CheckBox>(u"w_CampoCheckBox"_s);
    controls.add<shell::Label>(u"Label34"_s).setCaption(u"Leitura Somente"_s);
    controls.add<shell::ComboBox>(u"DBComboBox4"_s);
    controls.add<shell::Label>(u"Label47"_s).setCaption(u"Linha"_s);
    controls.add<shell::Edit>(u"w_Linha"_s);
    controls.add<shell::Label>(u"Label53"_s).setCaption(u"Comprimento Edição"_s);
    controls.add<shell::Edit>(u"DBEdit14"_s);
    controls.add<shell::Panel>(u"GrupoCoordenadaExata"_s).setCaption(u"Coordena Exata (CSS)"_s);
}

} // namespace pelmora::designer
