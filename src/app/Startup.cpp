/*
 * Brings the program up in one fixed sequence and then hands control to the desktop's message
 * loop. Program owns the data module and the main window's members, and the install functions each
 * attach one area's behaviour to that window. Only after they have all run does the window's own
 * creation step follow, and then a sweep that gives the buttons still without a click handler a
 * "not available yet" message. The desktop builds the visible window from the finished result.
 */
#include "app/Startup.h"

#include "platform/InstallationSettings.h"
#include "designer/EditorHandlers.h"
#include "designer/FieldBuilder.h"
#include "tools/TransferWorkbench.h"
#include "designer/FieldPanel.h"
#include "designer/Navigation.h"
#include "designer/Projects.h"
#include "designer/ScreenPreview.h"
#include "designer/VisualLayout.h"
#include "generation/commands/ConversorQRPMenu.h"
#include "generation/commands/MenuAcesso.h"
#include "generation/commands/MenuVertical.h"
#include "generation/commands/PaginasAntigas.h"
#include "generation/commands/PageCommands.h"
#include "generation/commands/ProjectBuild.h"
#include "generation/commands/PublicacaoFtp.h"
#include "repository/Dados.h"
#include "tools/CadGenerator.h"
#include "tools/Container.h"
#include "tools/ConversorLG.h"
#include "tools/ManipularDados.h"
#include "shell/ApplicationTitle.h"

namespace pelmora::app {

namespace {

// Every command left without behaviour once all are installed says so when it is clicked, rather
// than doing nothing: a generator as such, any other command as a function.
void announceUnbuiltCommands(shell::ControlRegistry &controls, shell::UserInterface &ui)
{
    for (shell::Control *control : controls.controls()) {
        auto *button = qobject_cast<shell::Button *>(control);
        // The cast gives null for a control that is not a button. A button that already has a
        // handler is left alone, so the sweep cannot replace a real command.
        if (!button || button->hasOnClick())
            continue;
        // A button without a caption, such as one that shows only a picture, is judged by its hint
        // instead.
        const QString caption = button->caption().isEmpty() ? button->hint() : button->caption();
        // The prefix test is case-sensitive: "Gerar Menu" gets the generator message, while
        // "Abrir" or "gerar" gets the function message.
        const QString text = caption.startsWith(QStringLiteral("Gera")) ? QStringLiteral("Gerador ainda não disponível")
                                                                        : QStringLiteral("Função ainda não disponível");
        // The text is copied into the handler because it is local to this pass of the loop. The
        // user interface is held by reference and must outlive the buttons.
        button->setOnClick([&ui, text](shell::Control &) { ui.showMessage(shell::MessageKind::Information, text); });
    }
}

} // namespace

Program::Program(shell::UserInterface &ui, designer::FirebirdAsp::Folders folders)
    : m_ui(ui)
    , m_folders(std::move(folders))
{
}

Program::~Program()
{
    // The stamps end with the run.
    repository::IPLocal.clear();
    // Members are destroyed after this body, so the stamps are already empty while the window and
    // the data module go down.
    repository::VersaoSistema.clear();
}

int Program::run(Desktop &desktop)
{
    desktop.setApplicationTitle(shell::ApplicationTitle);
    // The data module comes first because the window is constructed on a reference to it.
    m_dados = std::make_unique<repository::Dados>(m_ui, m_folders.executable);
    m_firebirdAsp = std::make_unique<designer::FirebirdAsp>(*m_dados, m_ui, m_folders);
    designer::installProjectCommands(*m_firebirdAsp);
    const designer::FieldDesign fieldDesign = designer::installFieldDesign(*m_firebirdAsp);
    // The callback below keeps this reference after run() has moved on, so it must name the
    // builder itself and not a copy local to this function.
    designer::FieldBuilder &builder = fieldDesign.builder;
    new tools::TransferWorkbench(m_firebirdAsp->controls(), *m_dados, m_ui, builder.TabelaFireBird(),
                                 [&builder](const QString &tabela) {
                                     // Arquivo is set before the table is opened, so the builder's
                                     // current table and the opened one agree.
                                     builder.Arquivo = tabela;
                                     builder.AbrirArquivoFirebird(tabela, QString());
                                 },
                                 m_firebirdAsp.get());
    designer::installEditorHandlers(*m_firebirdAsp);
    // The bulk commands first: the table grid's popup lists "Apagar Todos os Campos da Tabela" before
    // the panel's "Criar Campos".
    designer::installLayoutDesign(*m_firebirdAsp);
    designer::installFieldPanel(*m_firebirdAsp);
    designer::installNavigation(*m_firebirdAsp);
    designer::installScreenPreview(*m_firebirdAsp);
    tools::installManipularDados(*m_firebirdAsp, {platform::generativeAiBaseAddress()}, platform::generativeAiPresetKey());
    generation::commands::installPageCommands(*m_firebirdAsp);
    generation::commands::installProjectBuild(*m_firebirdAsp);
    generation::commands::installMenuAcesso(*m_firebirdAsp);
    generation::commands::installMenuVertical(*m_firebirdAsp);
    generation::commands::installPaginasAntigas(*m_firebirdAsp);
    generation::commands::installPublicacaoFtp(*m_firebirdAsp);
    generation::commands::installConversorQRP(*m_firebirdAsp);
    tools::installContainer(*m_firebirdAsp, {platform::templateDatabaseServer(), platform::templateDatabasePort(), platform::templateDatabasePath(),
                                             platform::templateDatabaseUser(), platform::templateDatabasePassword()});
    tools::installCadGenerator(*m_firebirdAsp);
    tools::installConversorLG(*m_firebirdAsp);
    m_firebirdAsp->FormCreate();
    // The sweep goes by hasOnClick(), so it has to follow every install call and FormCreate(). A
    // command installed later would still look unbuilt here.
    announceUnbuiltCommands(m_firebirdAsp->controls(), m_ui);
    desktop.createMainWindow(*m_firebirdAsp);
    desktop.showSplash();
    return desktop.runMessageLoop();
}

} // namespace pelmora::app
