#pragma once

#include <QObject>

namespace pelmora::designer {
class FirebirdAsp;
}
namespace pelmora::shell {
class Control;
}

namespace pelmora::generation::commands {

// "Enviar via FTP" (BotaoFTP): uploads over the window's client `ftp` the generated files of the
// current page, of the menu or of the whole classic site to the project's FTP server, below
// Projeto.PASTADESTINO when that is set. What goes depends on the project's type, on the active tab
// of PageControl6 and on "Mandar tudo" (MandaTudoFTP). ProgressBar1 shows the run.
//
// A local file is taken from the output folder; when the exact name is not there, a file whose
// name differs only in letter case is sent in its place. The first failure ends the run with its
// own message; the files sent before stay on the server. However the run ends, the button is
// enabled again, the bar hidden and the client disconnected. The client waits for the server no
// longer than config.ini's [main] ftptempoconexao seconds for the connection and ftptempoespera
// seconds on a stalled answer or transfer.
class PublicacaoFtp : public QObject
{
    Q_OBJECT

public:
    explicit PublicacaoFtp(designer::FirebirdAsp &window);

    void BotaoFTPClick(shell::Control &sender);

private:
    designer::FirebirdAsp &m_window;
};

// Attaches the command to BotaoFTP; a second call returns the command already installed.
PublicacaoFtp &installPublicacaoFtp(designer::FirebirdAsp &window);

} // namespace pelmora::generation::commands
