/*
 * Builds a classic ASP site in the test's site folder and runs its pages under the shim; writeSite
 * has to come before render, which only runs what is already in that folder.
 */
#include "classic_site.h"

#include "generation/asp/ArquivosSuporte.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"

#include <QDir>

using namespace pelmora;
using namespace Qt::StringLiterals;

void ClassicSiteTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, u"ASP"_s}});
    context->janela = &c();
}

QString ClassicSiteTest::written(const QString &file) const
{
    return ansiText(siteFile(file));
}

void ClassicSiteTest::writeSite()
{
    namespace asp = generation::asp;
    // mkpath also creates the site folder above css, so this comes before the writes.
    ASSERT_TRUE(QDir().mkpath(siteFile(u"css"_s)));
    asp::BitBtn12Click(*context);
    asp::BotaoGerarPaginasClick(*context);
    writeFile(siteFile(u"adovbs.inc"_s), c().memo(u"MemoAdovbs"_s).text());
    writeFile(siteFile(u"TemplateObj.asp"_s), c().memo(u"MemoTemplate"_s).text());
    writeFile(siteFile(u"Header.html"_s), u"<p>{FormTitle}</p>\r\n"_s);
    copySiteFramework(sitePath());
}

aspshim::Run ClassicSiteTest::render(const QString &page, const QString &setup)
{
    // Page "x.asp" gets SCRIPT_NAME "/loja/x.asp"; setup follows both variables.
    return aspshim::run(sitePath(), page,
                        u"ShimServerVar \"PATH_TRANSLATED\", \"%1\"\r\nShimServerVar \"SCRIPT_NAME\", \"/loja/%2\"\r\n"_s.arg(
                            windowsPath(siteFile(page)), page)
                            + setup);
}
