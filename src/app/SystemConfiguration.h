#pragma once

#include <QList>
#include <QString>

namespace pelmora::db {
class Dataset;
}

namespace pelmora::repository {
class Dados;
}

namespace pelmora::shell {
class ControlRegistry;
class UserInterface;
}

namespace pelmora::app {

// The system configuration form without its display: the paths of the external browsers in the
// first row of the repository's configuration, and the main-window buttons that follow them.
class CadConfiguracao
{
public:
    // The form's name for the desktop.
    static inline const QString FormName = QStringLiteral("Cad_Configuracao");

    // A path edit of the tab "Navegadores": its caption and its column.
    struct Navegador
    {
        QString caption;
        QString column;
    };
    // In the order of the tab.
    static const QList<Navegador> &navegadores();

    // Opens the configuration on its first row; a repository without one gets it.
    CadConfiguracao(repository::Dados &dados, shell::UserInterface &ui, shell::ControlRegistry &mainWindow);

    db::Dataset &Configuracao() const { return m_configuracao; }

    QString caminho(const QString &column) const;
    // Typing into a path edit: the row enters edit and takes the text; "Gravar" posts it.
    void setCaminho(const QString &column, const QString &path);
    // The browse button beside a path edit: the chosen program's file goes into the column and the
    // row is posted. Cancelling the dialog changes nothing.
    void procurar(const QString &column);
    // "Gravar as Configurações": posts a pending change, then enables each browser button of the
    // main window exactly when its path is set.
    void GravarConfiguracoes();

private:
    void editar();

    db::Dataset &m_configuracao;
    shell::UserInterface &m_ui;
    shell::ControlRegistry &m_mainWindow;
};

} // namespace pelmora::app
