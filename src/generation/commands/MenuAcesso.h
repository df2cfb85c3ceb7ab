#pragma once

#include <QObject>

namespace pelmora::designer {
class FirebirdAsp;
}
namespace pelmora::shell {
class Control;
}

namespace pelmora::generation::commands {

// "Gerar Menu Acesso" (SpeedButton45 on the page board): gives every page of the page list, as it is
// filtered, a row in the application database's table MENU for the current system, unless the
// system has one for that file name already, so that access to the page can be granted there.
// Nothing is updated or deleted. A database that cannot be read (not connected, no table MENU)
// ends the command with its message; the rows posted before stay.
class MenuAcesso : public QObject
{
    Q_OBJECT

public:
    explicit MenuAcesso(designer::FirebirdAsp &window);

    void SpeedButton45Click(shell::Control &sender);

private:
    designer::FirebirdAsp &m_window;
};

// Attaches the command to "Gerar Menu Acesso" (SpeedButton45); a second call returns the
// command already installed.
MenuAcesso &installMenuAcesso(designer::FirebirdAsp &window);

} // namespace pelmora::generation::commands
