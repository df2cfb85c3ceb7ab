/*
 * Runs the page generation commands behind the designer's buttons. The list, edit, data and
 * whole-page handlers stop on a locked page, find the current page's row in a dispatch table and
 * have run carry out its steps, which call writers or press other buttons and so start further
 * commands. They work on the shared datasets Tabelas and Campos, which a command may move or
 * refilter; guard objects put the filter, the rows and the button back when a handler is left. The
 * guards are undone in reverse order of declaration, so that order matters.
 */
#include "generation/commands/PageCommands.h"

#include "db/CurrentRow.h"
#include "designer/FieldBuilder.h"
#include "designer/FieldRows.h"
#include "designer/FirebirdAsp.h"
#include "designer/PageCommandButtons.h"
#include "designer/Projects.h"
#include "generation/commands/BuildScope.h"
#include "generation/support/Figuras.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/OutputFolder.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/Vocabulario.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/SilentStop.h"
#include "shell/UserInterface.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

#include <optional>
#include <stdexcept>

namespace pelmora::generation::commands {

using namespace Qt::StringLiterals;
using db::columnTextOrEmpty;
namespace voc = vocabulario;
namespace filters = repository::filters;
using designer::valorAtual;

namespace {

const QString LockedForGeneration = u"T"_s;

QString now()
{
    return QTime::currentTime().toString(u"HH:mm:ss"_s);
}

// Goes back to a remembered row when the dataset still holds it.
void returnTo(db::Dataset &dataset, db::Bookmark bookmark)
{
    // A dataset with an edit open is left where it is, since moving would take the cursor off the
    // row being edited.
    if (bookmark != 0 && dataset.isActive() && !dataset.isEditing() && dataset.bookmarkValid(bookmark))
        dataset.gotoBookmark(bookmark);
}

// Keeps the field rows' display still while a writer walks them: the views and the line budget hear
// of the row the writer leaves current, once, and not of every row it passes.
class StillFieldRows
{
public:
    // KeptFieldFilter, QuietFieldRows and run can each hold one of these at the same time, so the
    // guards depend on disableControls and enableControls nesting.
    explicit StillFieldRows(db::Dataset &campos)
        : m_campos(campos)
    {
        m_campos.disableControls();
    }
    ~StillFieldRows() { m_campos.enableControls(); }
    StillFieldRows(const StillFieldRows &) = delete;
    StillFieldRows &operator=(const StillFieldRows &) = delete;

private:
    db::Dataset &m_campos;
};

// Keeps the field rows still and the pressed button disabled while a writer runs, and gives both back
// however the writer ends.
class QuietFieldRows
{
public:
    QuietFieldRows(db::Dataset &campos, shell::Control &sender)
        : m_still(campos)
        , m_sender(sender)
    {
        m_sender.setEnabled(false);
    }
    // The button is enabled here first; the field rows follow when the member m_still is destroyed
    // after this body.
    ~QuietFieldRows() { m_sender.setEnabled(true); }
    QuietFieldRows(const QuietFieldRows &) = delete;
    QuietFieldRows &operator=(const QuietFieldRows &) = delete;

private:
    StillFieldRows m_still;
    shell::Control &m_sender;
};

// Gives back, however the command's writers end, the table row, the field filter and order and the
// field row that the designer showed before the command, so that each command finds the field rows
// as the designer keeps them and never the set another command left. The field rows' views stay
// still for the whole command and hear once, of the row given back.
class KeptFieldFilter
{
public:
    explicit KeptFieldFilter(repository::Dados &dados)
        : m_still(dados.Campos)
        , m_tabelas(dados.Tabelas)
        , m_campos(dados.Campos)
        , m_tabela(dados.Tabelas.bookmark())
        , m_filter(dados.Campos.selectSql().line(1))
        , m_runForm(runFormOf(dados.Campos))
        , m_order(dados.Campos.selectSql().line(2))
        , m_wasOpen(dados.Campos.isActive())
        , m_campo(valorAtual(dados.Campos, u"INDICE"_s))
    {
        for (const QString &name : m_campos.params().names())
            m_values.append({name, m_campos.param(name).value()});
    }
    ~KeptFieldFilter()
    {
        // A destructor is noexcept by default, so an exception leaving it would end the program;
        // it may also be running while another exception is already on its way.
        try {
            returnTo(m_tabelas, m_tabela);
            // Rows still open on the filter they had are kept as they are, without a second read.
            if (!m_wasOpen || !m_campos.isActive() || !unchanged()) {
                // Lines first, parameters last: the remembered names belong to the statement that
                // these lines rebuild.
                m_campos.selectSql().setLine(1, m_filter);
                if (m_runForm)
                    m_campos.selectSql().setRunForm(1, *m_runForm);
                m_campos.selectSql().setLine(2, m_order);
                for (const auto &[name, value] : m_values)
                    m_campos.param(name).setValue(value);
            }
            // Rows that were closed before the command get their statement back but are not read.
            if (!m_wasOpen)
                return;
            m_campos.open();
            if (!m_campo.isNull())
                m_campos.locate(u"INDICE"_s, m_campo);
        } catch (const std::exception &) {
            // The rows stay as the command left them; whatever ended it goes on to the caller.
        }
    }
    KeptFieldFilter(const KeptFieldFilter &) = delete;
    KeptFieldFilter &operator=(const KeptFieldFilter &) = delete;

private:
    bool unchanged() const
    {
        if (m_campos.selectSql().line(1) != m_filter || m_campos.selectSql().line(2) != m_order)
            return false;
        const std::optional<db::SqlLines::RunForm> runForm = runFormOf(m_campos);
        if (runForm.has_value() != m_runForm.has_value()
            || (runForm && (runForm->text != m_runForm->text || runForm->values != m_runForm->values)))
            return false;
        for (const auto &[name, value] : m_values) {
            const QVariant now = m_campos.param(name).value();
            // Null is compared on its own because a null variant can equal the default value of
            // its type, such as 0.
            if (now != value || now.isNull() != value.isNull())
                return false;
        }
        return true;
    }

    static std::optional<db::SqlLines::RunForm> runFormOf(const db::Dataset &campos)
    {
        const db::SqlLines::RunForm *form = campos.selectSql().runForm(1);
        return form ? std::optional(*form) : std::nullopt;
    }

    // Has to stay the first member: it is built before the others read the dataset and destroyed
    // after the destructor's body, so the views do not follow the restoring step by step.
    StillFieldRows m_still;
    db::Dataset &m_tabelas;
    db::Dataset &m_campos;
    db::Bookmark m_tabela;
    QString m_filter;
    std::optional<db::SqlLines::RunForm> m_runForm;
    QString m_order;
    bool m_wasOpen;
    // The INDICE of the field row and not a bookmark, since the value still finds the row after
    // the dataset has been read again.
    QVariant m_campo;
    QList<std::pair<QString, QVariant>> m_values;
};

} // namespace

PageCommands::PageCommands(designer::FirebirdAsp &window, designer::FieldBuilder &builder)
    : QObject(&window)
    , m_window(window)
    , m_builder(builder)
    , m_writers(WriterRegistry::standard())
{
    shell::ControlRegistry &c = window.controls();
    c.button(u"BitBtn16"_s).setOnClick([this](shell::Control &sender) { BotaoConsultaSQLClick(sender); });
    c.button(u"BitBtn17"_s).setOnClick([this](shell::Control &sender) { BitBtn13Click(sender); });
    c.button(u"BotaoDados"_s).setOnClick([this](shell::Control &sender) { BotaoDadosClick(sender); });
    for (const QString &name : {u"BotaoTudo"_s, u"BotaoGeraPagina"_s})
        c.button(name).setOnClick([this](shell::Control &sender) { BotaoTudoClick(sender); });
    c.button(u"GerarPagina1"_s).setOnClick([this](shell::Control &sender) { GerarPagina1Click(sender); });
    // The classic support files, by their handlers' names until their writers exist.
    for (const QString &name : {u"BitBtn12"_s, u"BotaoGerarPaginas"_s})
        c.button(name).setOnClick([this, name](shell::Control &) {
            GenerationContext generation = context();
            m_writers.run(name + u"Click"_s, generation);
        });
    c.button(u"GerarPaginaWeb1"_s).setOnClick([this](shell::Control &) {
        GerarPaginaWeb1Click();
    });
}

void PageCommands::GerarPaginaWeb1Click()
{
    shell::ControlRegistry &c = m_window.controls();
    const shell::TabSheet *ativa = c.pageControl(u"PaginaControleWeb"_s).activeTab();
    if (ativa == &c.tabSheet(u"Tab_Funcoes"_s))
        c.button(u"BitBtn12"_s).press();
    else if (ativa == &c.tabSheet(u"Tab_TopBottom"_s))
        c.button(u"BotaoGerarPaginas"_s).press();
}

PageKey PageCommands::pageKey() const
{
    const repository::Dados &dados = m_window.dados();
    return {columnTextOrEmpty(dados.Projeto, u"TIPO"_s), columnTextOrEmpty(dados.Paginas, u"LINGUAGEM"_s),
            columnTextOrEmpty(dados.Paginas, u"TIPO"_s)};
}

GenerationContext PageCommands::context() const
{
    GenerationContext generation(m_window.dados(), m_window.controls().memo(u"Memoasp"_s), m_window.ui(),
                                 m_window.folders().executable);
    generation.shownMessages = m_messageLog;
    generation.janela = &m_window.controls();
    // The path is copied at this moment, so a context serves one command and does not follow later
    // edits of the box.
    generation.w_Path = m_window.controls().edit(u"w_Path"_s).text();
    return generation;
}

void PageCommands::checkLock() const
{
    // Callers test no result and rely on silentStop to leave the command. Any text other than T,
    // the empty one included, lets the command go on.
    if (columnTextOrEmpty(m_window.dados().Paginas, u"TRAVADO"_s) != LockedForGeneration)
        return;
    m_window.ui().showMessage(shell::MessageKind::Plain, u"Página Travada para Gerar Codigo. Impossivel alterar"_s);
    shell::silentStop();
}

void PageCommands::run(const QList<Step> &steps, GenerationContext &context) const
{
    shell::ControlRegistry &c = m_window.controls();
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Kind::Writer: {
            // Held for one writer at a time. A press needs none here, as the page buttons named in
            // the tables run handlers that hold their own guards.
            const StillFieldRows still(m_window.dados().Campos);
            m_writers.run(step.name, context);
            break;
        }
        case Step::Kind::Press:
            c.button(step.name).press();
            break;
        case Step::Kind::Tick:
            c.checkBox(step.name).setChecked(true);
            break;
        }
    }
}

void PageCommands::copyBackground(GenerationContext &context) const
{
    const repository::Dados &dados = m_window.dados();
    // The page's own background wins, then the project's, then fundo1.gif: a page with an empty
    // PANODEFUNDO in a project that has mar.gif copies mar.gif.
    QString fundo = columnTextOrEmpty(dados.Paginas, u"PANODEFUNDO"_s);
    if (fundo.isEmpty())
        fundo = columnTextOrEmpty(dados.Projeto, u"PANODEFUNDO"_s);
    if (fundo.isEmpty())
        fundo = u"fundo1.gif"_s;
    CopiaFigura(context, fundo, QString(), u"figuras"_s);
}

void PageCommands::ensureClassicSupportFiles() const
{
    // Only the presence of a file is tested, not its content. One missing file of a group is
    // enough to press that group's button: with footer.asp there and showme.asp gone,
    // BotaoGerarPaginas is still pressed.
    const QDir caminho(OutputFolder(columnTextOrEmpty(m_window.dados().Projeto, u"CAMINHO"_s)).path());
    const auto missing = [&caminho](const QString &file) { return !QFileInfo::exists(caminho.filePath(file)); };
    shell::ControlRegistry &c = m_window.controls();
    if (missing(u"common.asp"_s))
        c.button(u"BitBtn12"_s).press();
    if (missing(u"footer.asp"_s) || missing(u"showme.asp"_s))
        c.button(u"BotaoGerarPaginas"_s).press();
    if (missing(u"header.html"_s) || missing(u"inicio.asp"_s) || missing(u"inicio.html"_s))
        c.button(u"GerarPaginaMenu"_s).press();
}

void PageCommands::BotaoConsultaSQLClick(shell::Control &sender)
{
    checkLock();
    const PageKey key = pageKey();
    GenerationContext generation = context();
    // The project type and the language are compared with the same constant. The copy does not
    // depend on the row found below, so a WAP page whose row has no steps still gets its
    // background.
    if (key.projeto == voc::LinguagemPhp && key.linguagem != voc::LinguagemPhp)
        copyBackground(generation);
    const DispatchRow &row = rowFor(listPageTable(), key);
    // Taken before the support files are made, since the buttons pressed for them may move the
    // field rows too.
    const KeptFieldFilter kept(m_window.dados());
    if (!row.classicSupport) {
        run(row.steps, generation);
        return;
    }
    ensureClassicSupportFiles();
    m_window.controls().tabSheet(u"TabSheet9"_s).setVisible(true);
    // Declared after kept, so it ends first: the button is enabled, then the filter and the row go
    // back while kept still holds the views.
    const QuietFieldRows quiet(m_window.dados().Campos, sender);
    run(row.steps, generation);
}

void PageCommands::openEditFieldSet() const
{
    repository::Dados &dados = m_window.dados();
    // The first table must be current before its INDICE is read for the filter below.
    dados.Tabelas.first();
    // The order goes in before refilter, which reopens the rows, so that one read serves both.
    dados.Campos.selectSql().setLine(2, filters::editPageFieldOrder().text);
    filters::refilter(dados.Campos, 1,
                      filters::editedFieldRowsForEditPage(valorAtual(dados.Paginas, u"INDICE"_s),
                                                          valorAtual(dados.Tabelas, u"INDICE"_s)));
}

void PageCommands::BitBtn13Click(shell::Control &sender)
{
    checkLock();
    // Must come before openEditFieldSet, or the edit page's own filter would be remembered as the
    // designer's.
    const KeptFieldFilter kept(m_window.dados());
    openEditFieldSet();
    const QuietFieldRows quiet(m_window.dados().Campos, sender);
    m_window.controls().tabSheet(u"TabSheet9"_s).setVisible(true);
    GenerationContext generation = context();
    run(rowFor(editPageTable(), pageKey()).steps, generation);
}

void PageCommands::BotaoDadosClick(shell::Control &)
{
    checkLock();
    const KeptFieldFilter kept(m_window.dados());
    GenerationContext generation = context();
    run(rowFor(dataScriptTable(), pageKey()).steps, generation);
}

void PageCommands::BotaoTudoClick(shell::Control &)
{
    shell::ControlRegistry &c = m_window.controls();
    shell::Label &tempo = c.label(u"w_Tempo"_s);
    tempo.setCaption(u"Inicio:"_s + now());
    checkLock();
    // Lives until the handler returns, so the commands that run presses share what has been read.
    const BuildScope scope;

    repository::Dados &dados = m_window.dados();
    const db::Bookmark tabela = dados.Tabelas.bookmark();
    const db::Bookmark campo = dados.Campos.bookmark();
    c.pageControl(u"PageControl6"_s).setActiveTab(c.tabSheet(u"TabCampos"_s));

    designer::abreTabelasDaPagina(dados);
    dados.Tabelas.first();
    m_builder.MontaCampos(true);
    shell::PageControl &propriedades = c.pageControl(u"PageControl2"_s);
    propriedades.setActiveTab(*propriedades.tabs().constFirst());
    designer::MudaBotao(m_window);
    // Closed and opened again so that the writers see the rows as MontaCampos left them.
    dados.Campos.close();
    dados.Campos.open();

    GenerationContext generation = context();
    // For a page type without a row of its own this presses BitBtn16, BitBtn17 and BotaoDados in
    // turn; each handler checks the lock and looks up its own row again.
    run(rowFor(wholePageTable(), pageKey()).steps, generation);

    returnTo(dados.Tabelas, tabela);
    returnTo(dados.Campos, campo);
    tempo.setCaption(tempo.caption() + u"  Fim:"_s + now());
}

void PageCommands::GerarPagina1Click(shell::Control &)
{
    shell::ControlRegistry &c = m_window.controls();
    // The page picked on the board is the one written, as entering "Gerar Tela" makes it.
    if (designer::abreTabelasDaPagina(m_window.dados()))
        designer::MudaBotao(m_window);
    shell::PageControl &designer = c.pageControl(u"PageControl6"_s);
    designer.setActiveTab(c.tabSheet(u"TabCampos"_s));
    // Unlike BotaoTudo, this presses all three whatever the page type; for a report page of a php
    // project BotaoDados then finds a row without steps and writes nothing.
    for (const QString &command : {u"BitBtn16"_s, u"BitBtn17"_s, u"BotaoDados"_s})
        c.button(command).press();
    designer.setActiveTab(c.tabSheet(u"TelaVisualPaginas"_s));
}

PageCommands &installPageCommands(designer::FirebirdAsp &window)
{
    if (auto *installed = window.findChild<PageCommands *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    // The builder is looked for among the window's direct children, so it has to be installed
    // before these commands, which keep a reference to it.
    auto *builder = window.findChild<designer::FieldBuilder *>(QString(), Qt::FindDirectChildrenOnly);
    if (!builder)
        throw std::logic_error("the page commands need the field design installed first");
    return *new PageCommands(window, *builder);
}

} // namespace pelmora::generation::commands
