#include "app/Startup.h"

#include "designer/EditorHandlers.h"
#include "designer/FieldBuilder.h"
#include "tools/TransferWorkbench.h"
#include "designer/FieldPanel.h"
#include "designer/Navigation.h"
#include "designer/Projects.h"
#include "designer/ScreenPreview.h"
#include "designer/VisualLayout.h"
#include "generation/commands/PageCommands.h"
#include "generation/commands/ProjectBuild.h"
#include "repository/Dados.h"

namespace pelmora::app {

Program::Program(shell::UserInterface &ui, designer::FirebirdAsp::Folders folders)
    : m_ui(ui)
    , m_folders(std::move(folders))
{
}

Program::~Program()
{
    // The stamps end with the run.
    repository::IPLocal.clear();
    repository::VersaoSistema.clear();
}

int Program::run(Desktop &desktop)
{
    desktop.setApplicationTitle(ApplicationTitle);
    m_dados = std::make_unique<repository::Dados>(m_ui, m_folders.executable);
    m_firebirdAsp = std::make_unique<designer::FirebirdAsp>(*m_dados, m_ui, m_folders);
    designer::installProjectCommands(*m_firebirdAsp);
    const designer::FieldDesign fieldDesign = designer::installFieldDesign(*m_firebirdAsp);
    designer::FieldBuilder &builder = fieldDesign.builder;
    new tools::TransferWorkbench(m_firebirdAsp->controls(), *m_dados, m_ui, builder.TabelaFireBird(),
                                 [&builder](const QString &tabela) {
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
    generation::commands::installPageCommands(*m_firebirdAsp);
    generation::commands::installProjectBuild(*m_firebirdAsp);
    m_firebirdAsp->FormCreate();
    desktop.createMainWindow(*m_firebirdAsp);
    desktop.showSplash();
    return desktop.runMessageLoop();
}

} // namespace pelmora::app
