/*
 * Builds a whole project by pressing the window's own page buttons for one row of Paginas after
 * another, then the menu button. The current row of Paginas is the shared state: the commands work
 * on the page it stands on, so the loop depends on that row staying put until its own next().
 * Messages from each page are collected through the page commands' log and become a list of titles
 * in the closing message. The menu command also works alone and picks its writers by the project's
 * TIPO.
 */
#include "generation/commands/ProjectBuild.h"

#include "db/CurrentRow.h"
#include "designer/EditorHandlers.h"
#include "designer/FieldBuilder.h"
#include "designer/FieldRows.h"
#include "designer/FirebirdAsp.h"
#include "designer/Navigation.h"
#include "designer/PageCommandButtons.h"
#include "designer/Projects.h"
#include "generation/commands/BuildScope.h"
#include "generation/commands/PageCommands.h"
#include "generation/support/GenerationContext.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"
#include "shell/SilentStop.h"
#include "shell/UserInterface.h"

#include <QScopeGuard>
#include <QTime>

#include <stdexcept>

namespace pelmora::generation::commands {

using namespace Qt::StringLiterals;
using db::columnTextOrEmpty;
namespace voc = vocabulario;
using designer::valorAtual;

namespace {

constexpr qint64 SecondsPerDay = 24 * 60 * 60;

const QString TimeFormat = u"HH:mm:ss"_s;

// The page types whose classic build writes no edit page.
const QStringList &withoutEditPage()
{
    static const QStringList types = {voc::TipoPaginaLogin,   voc::TipoPaginaGrafico, voc::TipoPaginaRelatorio,
                                      voc::TipoPaginaFichaBD, voc::TipoPaginaVazia,   voc::TipoPaginaMenuVertical};
    return types;
}

// Keeps the build's buttons disabled while it runs and enables them again however it ends, so that
// a page that stops the build does not leave them off for the rest of the session.
class BuildButtonsDisabled
{
public:
    // Both buttons are enabled at the end whatever their state was before. Only pointers are kept,
    // so the registry's buttons must outlive this object.
    explicit BuildButtonsDisabled(shell::ControlRegistry &controls)
        : m_buttons {&controls.button(u"BotaoGerarTudo"_s), &controls.button(u"BotaoGeraPagina"_s)}
    {
        for (shell::Button *button : m_buttons)
            button->setEnabled(false);
    }
    ~BuildButtonsDisabled()
    {
        for (shell::Button *button : m_buttons)
            button->setEnabled(true);
    }
    BuildButtonsDisabled(const BuildButtonsDisabled &) = delete;
    BuildButtonsDisabled &operator=(const BuildButtonsDisabled &) = delete;

private:
    shell::Button *m_buttons[2];
};

} // namespace

QString buildFinishedMessage(const QDateTime &inicio, const QDateTime &fim, const QStringList &paginasComAviso)
{
    // secsTo is negative when the clock was set back during the build, and % keeps that sign, so a
    // day is added before the second %. An end 60 seconds before the start gives -60, then 86340,
    // shown as 23:59:00; a build of 25 hours gives 90000, then 3600, shown as 01:00:00.
    const qint64 seconds = ((inicio.secsTo(fim) % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
    const QString duracao = QTime(0, 0).addSecs(int(seconds)).toString(TimeFormat);
    const QString sucesso = u"Páginas Geradas com Sucesso!: \rInicio: "_s + inicio.time().toString(TimeFormat)
        + u"\rFinal:  "_s + fim.time().toString(TimeFormat) + u"\rDuração: "_s + duracao;
    if (paginasComAviso.isEmpty())
        return sucesso;
    return sucesso + u"\r\rPáginas com erro ou gerador não disponível:\r"_s + paginasComAviso.join(u'\r');
}

ProjectBuild::ProjectBuild(designer::FirebirdAsp &window, PageCommands &commands, designer::FieldBuilder &builder,
                           designer::EditorHandlers &editor, designer::Navigation &navigation)
    : QObject(&window)
    , m_window(window)
    , m_commands(commands)
    , m_builder(builder)
    , m_editor(editor)
    , m_navigation(navigation)
{
    shell::ControlRegistry &c = window.controls();
    c.button(u"BotaoGerarTudo"_s).setOnClick([this](shell::Control &sender) { BotaoGerarTudoClick(sender); });
    c.button(u"GerarPaginaMenu"_s).setOnClick([this](shell::Control &sender) { GerarPaginaMenuClick(sender); });
}

GenerationContext ProjectBuild::context() const
{
    return GenerationContext(m_window.dados(), m_window.controls().memo(u"Memoasp"_s), m_window.ui(),
                             m_window.folders().executable);
}

void ProjectBuild::runWriter(const QString &id) const
{
    // Every writer starts with its own context, so a value one writer sets on the context object
    // does not carry over to the next.
    GenerationContext generation = context();
    m_commands.writers().run(id, generation);
}

void ProjectBuild::buildPhpPage()
{
    repository::Dados &dados = m_window.dados();
    dados.Tabelas.close();
    // The table rows are closed first so that they are opened afresh for the page that is now
    // current, and the first row is selected before MontaCampos runs.
    designer::abreTabelasDaPagina(dados);
    dados.Tabelas.first();
    m_builder.MontaCampos(true);
    shell::ControlRegistry &c = m_window.controls();
    shell::PageControl &propriedades = c.pageControl(u"PageControl2"_s);
    // constFirst() requires a non-empty list, so PageControl2 must have at least one tab.
    propriedades.setActiveTab(*propriedades.tabs().constFirst());
    designer::MudaBotao(m_window);
    // The page command builds the field rows again: the rows just built stay as they are.
    const designer::FieldBuilder::KeptRows kept(m_builder);
    // The press has to stay inside this function's scope: kept ends when the function returns, and
    // with it the hold on the rows.
    c.button(u"BotaoTudo"_s).press();
}

void ProjectBuild::buildClassicPage()
{
    shell::ControlRegistry &c = m_window.controls();
    shell::PageControl &designer = c.pageControl(u"PageControl6"_s);
    designer.setActiveTab(c.tabSheet(u"TelaVisualPaginas"_s));
    designer.setActiveTab(c.tabSheet(u"TabCampos"_s));
    // Entering "Gerar Tela" opens the page's table rows and labels the commands.
    m_editor.TabCamposEnter();
    c.button(u"BitBtn16"_s).press();
    shell::Button &editPage = c.button(u"BitBtn17"_s);
    // The enabled state is read only after the list page command has run. A login page, for
    // example, is in the list above, so it gets BitBtn16 alone even when BitBtn17 is enabled.
    if (!withoutEditPage().contains(columnTextOrEmpty(m_window.dados().Paginas, u"TIPO"_s)) && editPage.isEnabled())
        editPage.press();
}

void ProjectBuild::BotaoGerarTudoClick(shell::Control &)
{
    const QDateTime inicio = QDateTime::currentDateTime();
    shell::ControlRegistry &c = m_window.controls();
    repository::Dados &dados = m_window.dados();
    db::Dataset &paginas = dados.Paginas;
    c.panel(u"PanelWeb"_s).setVisible(false);
    c.pageControl(u"PageControl1"_s).setVisible(true);
    paginas.first();
    // Both objects live until the handler returns or is left by a stop inside a page command. They
    // end in reverse order: the build scope first, then the buttons come back.
    const BuildButtonsDisabled disabled(c);
    const BuildScope scope;

    const bool php = columnTextOrEmpty(dados.Projeto, u"TIPO"_s) == voc::LinguagemPhp;
    if (php) {
        // The project type is read once, before the loop, and only the "PHP" path has these three
        // datasets opened up front.
        dados.Tabelas.open();
        dados.Campos.open();
        dados.Menu.open();
    }
    const int total = paginas.recordCount();
    std::unique_ptr<shell::Progress> progress = m_window.ui().startProgress(u"Construir Todo Projeto"_s, total);
    QStringList paginasComAviso;
    for (int feitas = 0; !paginas.eof(); ++feitas) {
        const QString titulo = columnTextOrEmpty(paginas, u"TITULO"_s);
        // report() returning true means the user cancelled. The bar counts finished pages while
        // the text names the one about to start: with 3 pages the first pass reports 0 and "Página
        // 1 de 3", the last reports 2 and "Página 3 de 3".
        if (progress->report(feitas, u"Página %1 de %2: %3"_s.arg(feitas + 1).arg(total).arg(titulo)))
            shell::silentStop();
        QStringList avisos;
        m_commands.setMessageLog(&avisos);
        // The log points at a local list, so it must be cleared before that list is destroyed.
        // Being declared after avisos, the guard runs first, also when a page stops the build.
        const auto stopLogging = qScopeGuard([this] { m_commands.setMessageLog(nullptr); });
        php ? buildPhpPage() : buildClassicPage();
        // A noted message does not end the build; the page's title is added once, however many
        // messages it caused, and the loop goes on.
        if (!avisos.isEmpty())
            paginasComAviso << titulo;
        paginas.next();
    }
    // The menu is the step after the last page, so the bar stands at total here and the user can
    // still cancel before the menu is written.
    if (progress->report(total, u"Menu do Sistema"_s))
        shell::silentStop();
    c.button(u"GerarPaginaMenu"_s).press();
    // Ends the progress display before the closing message appears; the end time is taken after
    // the menu command, so the duration includes it.
    progress.reset();

    m_window.ui().showMessage(shell::MessageKind::Plain, buildFinishedMessage(inicio, QDateTime::currentDateTime(), paginasComAviso));
}

void ProjectBuild::GerarPaginaMenuClick(shell::Control &)
{
    const QString tipo = columnTextOrEmpty(m_window.dados().Projeto, u"TIPO"_s);
    if (tipo == voc::LinguagemPhp) {
        shell::Edit &pesquisa = m_window.controls().edit(u"w_pesquisaPag"_s);
        // A leftover page search is emptied before the PHP menu writer runs, and the change
        // handler is called after the text is set so that it works with the empty search.
        if (!pesquisa.text().isEmpty()) {
            pesquisa.setText(QString());
            m_navigation.w_pesquisaPagChange();
        }
        runWriter(u"GeraMenuPHP"_s);
    } else if (tipo == voc::LinguagemAsp) {
        runWriter(u"GeraMenuASP"_s);
    } else if (tipo == voc::LinguagemDelphi) {
        GeraMenuDELPHI();
    } else if (tipo == voc::LinguagemWap) {
        runWriter(u"GeraMenuWAP"_s);
    }
}

void ProjectBuild::GeraMenuDELPHI()
{
    for (const QString &id : {u"GeraProjetoDPR"_s, u"GeraPrincipalDFM"_s, u"GeraPrincipalPAS"_s, u"GeraGlobalPAS"_s,
                              u"GeraArquivosPAS"_s, u"GeraArquivosDFM"_s})
        runWriter(id);
}

ProjectBuild &installProjectBuild(designer::FirebirdAsp &window)
{
    if (auto *installed = window.findChild<ProjectBuild *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    PageCommands &commands = installPageCommands(window);
    // The field builder is only looked up, not created, because the build cannot run without one;
    // the page commands, editor handlers and navigation are installed on demand.
    auto *builder = window.findChild<designer::FieldBuilder *>(QString(), Qt::FindDirectChildrenOnly);
    if (!builder)
        throw std::logic_error("the project build needs the field design installed first");
    designer::EditorHandlers &editor = designer::installEditorHandlers(window);
    designer::Navigation &navigation = designer::installNavigation(window);
    return *new ProjectBuild(window, commands, *builder, editor, navigation);
}

} // namespace pelmora::generation::commands
