#pragma once

#include <QObject>

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::generation::commands {

// Two older classic writers that the main window offers and no command of the window runs: the
// record page whose child records are edited in place, and the current field row's library.
class PaginasAntigas : public QObject
{
    Q_OBJECT

public:
    explicit PaginasAntigas(designer::FirebirdAsp &window);

    // showme.asp, <NOMEARQUIVO>.asp and <NOMEARQUIVO>.html of the current page.
    void HTMLAntiga();
    // The include file of the current field row in config.ini's [main] pastalib.
    void criarlib();

private:
    designer::FirebirdAsp &m_window;
};

// The window's older writers; the window owns them. A second call returns those already installed.
PaginasAntigas &installPaginasAntigas(designer::FirebirdAsp &window);

} // namespace pelmora::generation::commands
