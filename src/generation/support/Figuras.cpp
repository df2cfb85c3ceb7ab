/*
 * Places the pictures a generated page uses, either in the project's output folder or on its FTP
 * server. Both routes first build the target with OutputFolder, which refuses a bad file name with
 * an exception shown here as a message, and only then work out the source path. The server
 * settings and the remote base folder come from the current Projeto row.
 */
#include "generation/support/Figuras.h"

#include "generation/support/GenerationContext.h"
#include "generation/support/GenerationError.h"
#include "generation/support/OutputFolder.h"
#include "platform/FtpClient.h"
#include "repository/Dados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace pelmora::generation {

using namespace Qt::StringLiterals;

namespace {

// An empty folder means the figuras folder beside the program. Both callers have already passed
// arquivo through OutputFolder::below when they get here.
QString pictureSource(const GenerationContext &context, const QString &arquivo, const QString &pastaLocal)
{
    const QString folder = pastaLocal.isEmpty() ? context.executableDir + u"/figuras"_s : localPath(pastaLocal);
    return folder + u'/' + localPath(arquivo);
}

} // namespace

platform::FtpEndpoint servidorFtp(const db::Dataset &projeto)
{
    // The values are positional: host, port, user, password.
    return {texto(projeto, u"FTP"_s), inteiro(projeto, u"PORTAFTP"_s), texto(projeto, u"USUARIOFTP"_s),
            texto(projeto, u"SENHAFTP"_s)};
}

QString naPastaDestino(const db::Dataset &projeto, const QString &nome)
{
    QString pastaDestino = localPath(texto(projeto, u"PASTADESTINO"_s).trimmed());
    while (pastaDestino.size() > 1 && pastaDestino.endsWith(u'/'))
        pastaDestino.chop(1);
    return pastaDestino.isEmpty() ? nome : pastaDestino + u'/' + nome;
}

void CopiaFigura(GenerationContext &context, const QString &arquivo, const QString &pastaOrigem, const QString &subpasta)
{
    QString target;
    try {
        const OutputFolder output(texto(context.dados.Projeto, u"CAMINHO"_s));
        target = output.below({subpasta.isEmpty() ? u"figuras"_s : subpasta, arquivo});
    } catch (const GenerationError &refused) {
        context.mensagem(refused.message());
        return;
    }
    // The existence test comes first, so no folder is created for a picture that is already there.
    if (QFileInfo::exists(target) || !QDir().mkpath(QFileInfo(target).path()))
        return;
    QFile::copy(pictureSource(context, arquivo, pastaOrigem), target);
}

void EnviaFiguraFTP(GenerationContext &context, platform::FtpClient &ftp, const QString &arquivo,
                    const QString &pastaLocal, const QString &pastaRemota)
{
    const db::Dataset &projeto = context.dados.Projeto;
    QString remoto;
    try {
        remoto = OutputFolder(pastaRemota.isEmpty() ? u"figuras"_s : pastaRemota).below({arquivo});
    } catch (const GenerationError &refused) {
        context.mensagem(refused.message());
        return;
    }
    remoto = naPastaDestino(projeto, remoto);

    ftp.setEndpoint(servidorFtp(projeto));
    if (!ftp.connected())
        ftp.connect();
    // Set up after connect, so it also closes the connection when put throws, including one the
    // caller had already opened.
    const auto disconnect = qScopeGuard([&ftp] { ftp.disconnect(); });
    ftp.put(pictureSource(context, arquivo, pastaLocal), remoto);
}

} // namespace pelmora::generation
