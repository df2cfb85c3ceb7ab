#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

namespace pelmora::designer {
class EditorHandlers;
class FieldBuilder;
class FirebirdAsp;
class Navigation;
}
namespace pelmora::shell {
class Control;
}

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::commands {

class PageCommands;

// The whole-project build ("Construir Todo Projeto", BotaoGerarTudo) and the menu command ("Gerar
// Menu", GerarPaginaMenu).
//
// The build runs the page commands for every page of the page list as it is filtered when it starts
// and ends with the menu command: a "PHP" project builds each page's field rows and presses "Tudo";
// a project of any other type presses the list-page command and, where the page has one, the
// edit-page command. It shows which page it is on and may be cancelled between pages; a cancel ends
// it like a stop, with no final message. Whatever ends it, the build's buttons are enabled again.
class ProjectBuild : public QObject
{
    Q_OBJECT

public:
    ProjectBuild(designer::FirebirdAsp &window, PageCommands &commands, designer::FieldBuilder &builder,
                 designer::EditorHandlers &editor, designer::Navigation &navigation);

    void BotaoGerarTudoClick(shell::Control &sender);
    // The menu files of the open project, by its type.
    void GerarPaginaMenuClick(shell::Control &sender);
    // The Delphi project writers, in their order.
    void GeraMenuDELPHI();

private:
    GenerationContext context() const;
    void runWriter(const QString &id) const;
    // The steps of one page of a "PHP" project, and of a project of any other type.
    void buildPhpPage();
    void buildClassicPage();

    designer::FirebirdAsp &m_window;
    PageCommands &m_commands;
    designer::FieldBuilder &m_builder;
    designer::EditorHandlers &m_editor;
    designer::Navigation &m_navigation;
};

// The closing message of a build that began and ended at those moments: the times as "hh:mm:ss", the
// duration taken as a time of day (it starts again at 00:00:00 after a day), then the titles of the
// pages whose commands showed an error or a writer not available, when there were any.
QString buildFinishedMessage(const QDateTime &inicio, const QDateTime &fim, const QStringList &paginasComAviso = {});

// Attaches the build and the menu command to their buttons, installing the page commands, the
// editor handlers and the navigation they press when they are not there yet, and returns the build.
// The window owns it; a second call returns the build already installed.
ProjectBuild &installProjectBuild(designer::FirebirdAsp &window);

} // namespace pelmora::generation::commands
