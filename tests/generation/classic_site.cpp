#include "classic_site.h"

#include "generation/asp/ArquivosSuporte.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace pelmora;
using namespace Qt::StringLiterals;

QString checkerSays(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return program + u" did not finish"_s;
    return process.exitCode() == 0 ? QString() : QString::fromUtf8(process.readAll());
}

void writeLatin1(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text.toLatin1());
}

void ClassicSiteTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, u"ASP"_s}});
    context->janela = &c();
}

QString ClassicSiteTest::written(const QString &file) const
{
    return QString::fromLatin1(fileBytes(siteFile(file)));
}

void ClassicSiteTest::writeSite()
{
    namespace asp = generation::asp;
    ASSERT_TRUE(QDir().mkpath(siteFile(u"css"_s)));
    asp::BitBtn12Click(*context);
    asp::BotaoGerarPaginasClick(*context);
    writeLatin1(siteFile(u"adovbs.inc"_s), c().memo(u"MemoAdovbs"_s).text());
    writeLatin1(siteFile(u"TemplateObj.asp"_s), c().memo(u"MemoTemplate"_s).text());
    writeLatin1(siteFile(u"Header.html"_s), u"<p>{FormTitle}</p>\r\n"_s);
    const QDir stubs(QStringLiteral(PELMORA_ASP_SITE_DIR));
    QDirIterator it(stubs.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString stub = it.next();
        const QString target = siteFile(stubs.relativeFilePath(stub));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(stub, target)) << target.toStdString();
    }
}

aspshim::Run ClassicSiteTest::render(const QString &page, const QString &setup)
{
    return aspshim::run(sitePath(), page,
                        u"ShimServerVar \"PATH_TRANSLATED\", \"Z:%1\"\r\nShimServerVar \"SCRIPT_NAME\", \"/loja/%2\"\r\n"_s.arg(
                            QString(siteFile(page)).replace(u'/', u'\\'), page)
                            + setup);
}
