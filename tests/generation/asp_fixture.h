#pragma once

#include "asp_files.h"
#include "commands_fixture.h"

#include "generation/asp/ArquivosSuporte.h"
#include "generation/model/PageModel.h"

#include "support/AspShim.h"

#include <QDir>
#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;
namespace asp = pelmora::generation::asp;

// The customer page of the commands fixture, with the project's database settings, the window's
// members in the writers' context and a source CLIENTE that also has a picture blob.
class AspTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        update(u"PROJETO"_s, u"PROJETO"_s, 1,
               {{u"USUARIO"_s, u" SYSDBA "_s}, {u"SENHA"_s, u"se;nha}"_s}, {u"BANCO"_s, u"/dados/loja.fdb"_s}});
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"LARGURATAB"_s, 600}});
        addCustomerFields();
        context->janela = &c();
    }

    void openCustomer()
    {
        openPage();
        dados->Campos.first();
    }

    // Moves to the field row of the column.
    void toField(const QString &campo)
    {
        ASSERT_TRUE(dados->Campos.locate(u"CAMPO"_s, campo)) << campo.toStdString();
    }
    // The field row Campos stands on.
    pelmora::generation::model::Field campoAtual() const { return pelmora::generation::model::readField(dados->Campos); }

    // The files the template pages include from the site that no writer of this suite makes.
    void writeSiteHeader() { writeFile(siteFile(u"Header.html"_s), u"<p>{FormTitle}</p>\r\n"_s); }

    // The support files as a site holds them: the two texts the user copies from the memos too.
    void writeSupportFiles()
    {
        ASSERT_TRUE(QDir().mkpath(siteFile(u"css"_s)));
        asp::BitBtn12Click(*context);
        asp::BotaoGerarPaginasClick(*context);
        writeFile(siteFile(u"adovbs.inc"_s), c().memo(u"MemoAdovbs"_s).text());
        writeFile(siteFile(u"TemplateObj.asp"_s), c().memo(u"MemoTemplate"_s).text());
        writeSiteHeader();
    }
};

class AspSite : public AspTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AspTest::SetUp());
        if (!aspshim::available())
            GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
        openCustomer();
        ASSERT_NO_FATAL_FAILURE(writeSupportFiles());
    }

    // Runs a page of the test's own that includes common.asp; the line breaks that the include
    // lines leave before the page's own output are cut.
    aspshim::Run runWithCommon(const QString &code, const QString &setup = QString())
    {
        writeFile(siteFile(u"teste.asp"_s), u"<!-- #INCLUDE FILE=\"Common.asp\" -->\r\n<%\r\n"_s + code + u"\r\n%>"_s);
        aspshim::Run run = aspshim::run(sitePath(), u"teste.asp"_s, setup);
        while (run.response.startsWith(u"\r\n"_s))
            run.response.remove(0, 2);
        return run;
    }

    QString pathSetup(const QString &page)
    {
        return u"ShimServerVar \"PATH_TRANSLATED\", \"%1\"\r\nShimServerVar \"SCRIPT_NAME\", \"/loja/%2\""_s.arg(
            windowsPath(siteFile(page)), page);
    }
};
