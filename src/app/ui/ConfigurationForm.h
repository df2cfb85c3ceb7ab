#pragma once

#include <QDialog>
#include <QList>

#include <functional>
#include <utility>

class QLineEdit;

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::app {
class CadConfiguracao;
}

namespace pelmora::app::ui {

// The system configuration form: the tab "Navegadores" with the path of each external browser and
// a browse button beside it, and "Gravar as Configurações".
class ConfigurationForm : public QDialog
{
    Q_OBJECT

public:
    ConfigurationForm(CadConfiguracao &configuracao, shell::UserInterface &ui, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *browseButton(const QString &column, QWidget *parent);
    void refresh();
    void act(const std::function<void()> &action);

    CadConfiguracao &m_configuracao;
    shell::UserInterface &m_ui;
    QList<std::pair<QLineEdit *, QString>> m_paths;
};

// The menu item "&Configuração do Sistema" shows the form, not modally; it is made on first use and
// kept as long as the main window.
void installSystemConfiguration(designer::FirebirdAsp &window, QWidget &mainWindow);

} // namespace pelmora::app::ui
