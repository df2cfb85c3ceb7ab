#pragma once

#include <QString>

namespace pelmora::db {
class Dataset;
}
namespace pelmora::platform {
class FtpClient;
struct FtpEndpoint;
}

namespace pelmora::generation {

struct GenerationContext;

// The picture step of the writers: copies <source folder>\<file> (by default the program's
// figuras\<file>) to <Projeto.CAMINHO>\<sub-folder>\<file> (by default figuras\<file>), creating the
// target folder with its parents. A file already there is left as it is. A missing source or a
// failed copy is passed over in silence; a name that would leave the project's folder is refused
// with a message.
void CopiaFigura(GenerationContext &context, const QString &arquivo, const QString &pastaOrigem = QString(),
                 const QString &subpasta = QString());

// The project's FTP server and login: Projeto.FTP, PORTAFTP, USUARIOFTP and SENHAFTP.
platform::FtpEndpoint servidorFtp(const db::Dataset &projeto);

// The remote path of a name on the project's FTP server: below Projeto.PASTADESTINO when that is
// set, else the name alone, which lies in the login folder.
QString naPastaDestino(const db::Dataset &projeto, const QString &nome);

// Uploads <local folder>\<file> (by default the program's figuras\<file>) to <remote folder>/<file>
// (by default figuras/<file>), below Projeto.PASTADESTINO when that is set, over the project's FTP
// settings. The client is connected when it is not yet and disconnected at the end; a failure
// throws platform::FtpError. A name that would leave the pictures folder is refused with a
// message, and nothing is read or sent.
void EnviaFiguraFTP(GenerationContext &context, platform::FtpClient &ftp, const QString &arquivo,
                    const QString &pastaLocal = QString(), const QString &pastaRemota = QString());

} // namespace pelmora::generation
