#include "generation/commands/PageCommands.h"

#include "app/shell/SilentStop.h"
#include "app/shell/UserInterface.h"
#include "designer/FieldBuilder.h"
#include "designer/FirebirdAsp.h"
#include "designer/PageCommandButtons.h"
#include "designer/Projects.h"
#include "generation/support/Figuras.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/OutputFolder.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/Vocabulario.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTime>

#include <stdexcept>

namespace pelmora::generation::commands {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
namespace filters = repository::filters;
using designer::valorAtual;

namespace {

const QString LockedForGeneration = u"T"_s;

QString currentText(const db::Dataset &dataset, const QString &coluna)
{
    return valorAtual(dataset, coluna).toString();
}

QString now()
{
    return QTime::currentTime().toString(u"HH:mm:ss"_s);
}

// Goes back to a remembered row when the dataset still holds it.
void returnTo(db::Dataset &dataset, db::Bookmark bookmark)
{
    if (bookmark != 0 && dataset.isActive() && !dataset.isEditing() && dataset.bookmarkValid(bookmark))
        dataset.gotoBookmark(bookmark);
}

// Keeps the field rows' display still while a writer walks them: the views and the line budget hear
// of the row the writer leaves current, once, and not of every row it passes.
class StillFieldRows
{
public:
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
    ~QuietFieldRows() { m_sender.setEnabled(true); }
    QuietFieldRows(const QuietFieldRows &) = delete;
    QuietFieldRows &operator=(const QuietFieldRows &) = delete;

private:
    StillFieldRows m_still;
    shell::Control &m_sender;
};

// Goes back to the current row of a dataset however the work in between ends.
class RememberedRow
{
public:
    explicit RememberedRow(db::Dataset &dataset)
        : m_dataset(dataset)
        , m_bookmark(dataset.bookmark())
    {
    }
    ~RememberedRow()
    {
        try {
            returnTo(m_dataset, m_bookmark);
        } catch (const std::exception &) {
            // The rows stay where the work left them; whatever ended it goes on to the caller.
        }
    }
    RememberedRow(const RememberedRow &) = delete;
    RememberedRow &operator=(const RememberedRow &) = delete;

private:
    db::Dataset &m_dataset;
    db::Bookmark m_bookmark;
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
}

PageKey PageCommands::pageKey() const
{
    const repository::Dados &dados = m_window.dados();
    return {currentText(dados.Projeto, u"TIPO"_s), currentText(dados.Paginas, u"LINGUAGEM"_s),
            currentText(dados.Paginas, u"TIPO"_s)};
}

GenerationContext PageCommands::context() const
{
    return GenerationContext(m_window.dados(), m_window.controls().memo(u"Memoasp"_s), m_window.ui(),
                             m_window.folders().executable);
}

void PageCommands::checkLock() const
{
    if (currentText(m_window.dados().Paginas, u"TRAVADO"_s) != LockedForGeneration)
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
    QString fundo = currentText(dados.Paginas, u"PANODEFUNDO"_s);
    if (fundo.isEmpty())
        fundo = currentText(dados.Projeto, u"PANODEFUNDO"_s);
    if (fundo.isEmpty())
        fundo = u"fundo1.gif"_s;
    CopiaFigura(context, fundo, QString(), u"figuras"_s);
}

void PageCommands::ensureClassicSupportFiles() const
{
    const QDir caminho(OutputFolder(currentText(m_window.dados().Projeto, u"CAMINHO"_s)).path());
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
    if (key.projeto == voc::LinguagemPhp && key.linguagem != voc::LinguagemPhp)
        copyBackground(generation);
    const DispatchRow &row = rowFor(listPageTable(), key);
    if (!row.classicSupport) {
        run(row.steps, generation);
        return;
    }
    ensureClassicSupportFiles();
    m_window.controls().tabSheet(u"TabSheet9"_s).setVisible(true);
    const QuietFieldRows quiet(m_window.dados().Campos, sender);
    const RememberedRow back(m_window.dados().Campos);
    run(row.steps, generation);
}

void PageCommands::openEditFieldSet() const
{
    repository::Dados &dados = m_window.dados();
    dados.Tabelas.first();
    dados.Campos.selectSql().setLine(2, filters::editPageFieldOrder().text);
    filters::refilter(dados.Campos, 1,
                      filters::editedFieldRowsForEditPage(valorAtual(dados.Paginas, u"INDICE"_s),
                                                          valorAtual(dados.Tabelas, u"INDICE"_s)));
}

void PageCommands::BitBtn13Click(shell::Control &sender)
{
    checkLock();
    openEditFieldSet();
    const QuietFieldRows quiet(m_window.dados().Campos, sender);
    // However the writer ends, the field set is opened again on the first table row.
    const auto reopen = qScopeGuard([this] {
        try {
            openEditFieldSet();
        } catch (const std::exception &) {
            // A failure to reopen leaves the rows closed; what stopped the writer goes on.
        }
    });
    m_window.controls().tabSheet(u"TabSheet9"_s).setVisible(true);
    GenerationContext generation = context();
    run(rowFor(editPageTable(), pageKey()).steps, generation);
}

void PageCommands::BotaoDadosClick(shell::Control &)
{
    checkLock();
    GenerationContext generation = context();
    run(rowFor(dataScriptTable(), pageKey()).steps, generation);
}

void PageCommands::BotaoTudoClick(shell::Control &)
{
    shell::ControlRegistry &c = m_window.controls();
    shell::Label &tempo = c.label(u"w_Tempo"_s);
    tempo.setCaption(u"Inicio:"_s + now());
    checkLock();

    repository::Dados &dados = m_window.dados();
    const db::Bookmark tabela = dados.Tabelas.bookmark();
    const db::Bookmark campo = dados.Campos.bookmark();
    c.pageControl(u"PageControl6"_s).setActiveTab(c.tabSheet(u"TabCampos"_s));

    dados.Tabelas.open();
    dados.Tabelas.first();
    m_builder.MontaCampos(true);
    shell::PageControl &propriedades = c.pageControl(u"PageControl2"_s);
    propriedades.setActiveTab(*propriedades.tabs().constFirst());
    designer::MudaBotao(m_window);
    dados.Campos.close();
    dados.Campos.open();

    GenerationContext generation = context();
    run(rowFor(wholePageTable(), pageKey()).steps, generation);

    returnTo(dados.Tabelas, tabela);
    returnTo(dados.Campos, campo);
    tempo.setCaption(tempo.caption() + u"  Fim:"_s + now());
}

void PageCommands::GerarPagina1Click(shell::Control &)
{
    shell::ControlRegistry &c = m_window.controls();
    shell::PageControl &designer = c.pageControl(u"PageControl6"_s);
    designer.setActiveTab(c.tabSheet(u"TabCampos"_s));
    for (const QString &command : {u"BitBtn16"_s, u"BitBtn17"_s, u"BotaoDados"_s})
        c.button(command).press();
    designer.setActiveTab(c.tabSheet(u"TelaVisualPaginas"_s));
}

PageCommands &installPageCommands(designer::FirebirdAsp &window)
{
    if (auto *installed = window.findChild<PageCommands *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    auto *builder = window.findChild<designer::FieldBuilder *>(QString(), Qt::FindDirectChildrenOnly);
    if (!builder)
        throw std::logic_error("the page commands need the field design installed first");
    shell::ControlRegistry &c = window.controls();
    if (!c.contains(u"w_Tempo"_s))
        c.add<shell::Label>(u"w_Tempo"_s);
    if (!c.contains(u"GerarPagina1"_s))
        c.add<shell::Button>(u"GerarPagina1"_s).setCaption(u"Gerar Páginas"_s);
    return *new PageCommands(window, *builder);
}

} // namespace pelmora::generation::commands
