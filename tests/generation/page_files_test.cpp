/*
 * Checks the helpers that put files into a project's output folder: picture copies, page folders,
 * page files and JavaScript files. The tests store their rows and then call openPage, so that the
 * helpers find the page and its project through the context. After that they compare the bytes on
 * disk and the messages the user would have seen. Some failures give a message and let the run go
 * on while others end in a GenerationError, and the tests pin down which is which.
 */
#include "generation_fixture.h"

#include "generation/support/Figuras.h"
#include "generation/support/GenerationError.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/PageFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

class GenerationPageFiles : public GenerationTest
{
protected:
    // Makes the folders first, since opening a QFile does not create them. The file closes when
    // the function returns, so its bytes are on disk before the test goes on.
    void writePicture(const QString &relative, const QByteArray &bytes)
    {
        QFile file(programPath() + u'/' + relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(GenerationPageFiles, CopiaFiguraCopiesOnceIntoFigurasByDefault)
{
    writePicture(u"figuras/logo.jpg"_s, "primeira");
    openPage();
    CopiaFigura(*context, u"logo.jpg"_s);
    EXPECT_EQ(fileBytes(siteFile(u"figuras/logo.jpg"_s)), QByteArray("primeira"));

    // Changes the source after the first copy. The target must keep its old bytes, which shows
    // that a picture already there is not overwritten.
    writePicture(u"figuras/logo.jpg"_s, "segunda");
    CopiaFigura(*context, u"logo.jpg"_s);
    EXPECT_EQ(fileBytes(siteFile(u"figuras/logo.jpg"_s)), QByteArray("primeira"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(GenerationPageFiles, CopiaFiguraTakesTheGivenFoldersAsStored)
{
    writePicture(u"figuras/usuarios/Marca.PNG"_s, "marca");
    openPage();
    // Backslashes in the given folders work as separators, and the case of img\Topo and Marca.PNG
    // is kept, whereas page paths are turned to lower case.
    CopiaFigura(*context, u"Marca.PNG"_s, programPath() + u"\\figuras\\usuarios"_s, u"img\\Topo"_s);
    EXPECT_EQ(fileBytes(siteFile(u"img/Topo/Marca.PNG"_s)), QByteArray("marca"));
}

TEST_F(GenerationPageFiles, CopiaFiguraPassesOverAMissingPictureAndRefusesAnEscapingName)
{
    openPage();
    CopiaFigura(*context, u"falta.jpg"_s);
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"figuras/falta.jpg"_s)));
    EXPECT_TRUE(messages().isEmpty());

    writePicture(u"fora.jpg"_s, "fora");
    // The first .. leads from figuras to the project folder and the second out of it. This name is
    // answered with a message, while a missing picture is passed over in silence.
    CopiaFigura(*context, u"..\\..\\fora.jpg"_s);
    EXPECT_EQ(messages(), QList({plain(u"Nome recusado por sair da pasta do projeto: ..\\..\\fora.jpg"_s)}));
    EXPECT_FALSE(QFileInfo::exists(dir.file(u"fora.jpg"_s)));
}

TEST_F(GenerationPageFiles, APageOfAProjectWithoutOutputFolderIsRefused)
{
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"CAMINHO"_s, QVariant()}});
    openPage();
    // The refusal comes back as an empty optional and not as an exception, so callers have to test
    // it before use.
    EXPECT_FALSE(PageFile::forCurrentPage(*context));
    EXPECT_EQ(messages(), QList({plain(u"O projeto não tem pasta de saída: informe o Caminho do projeto."_s)}));
}

TEST_F(GenerationPageFiles, APageFolderIsMadeWithItsParentsInsideTheProjectFolderOnly)
{
    struct Case
    {
        QString caminho;
        bool projectFolderThere;
        // The folder expected below the project folder, or null where none may be made.
        QString made;
        QList<ScriptedUserInterface::Shown> shown;
    };
    const QString site = sitePath();
    const QList<Case> cases = {
        {u"Novos\\Cadastros"_s, true, u"novos/cadastros/cliente"_s, {}},
        {u"Cadastros"_s, false, QString(),
         {plain(u"Não foi possível criar o diretório: "_s + QDir::toNativeSeparators(site))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caminho.toStdString());
        // Clears what the case before has made, so that leftover folders cannot satisfy the
        // checks.
        ASSERT_TRUE(QDir(site).removeRecursively());
        if (c.projectFolderThere)
            ASSERT_TRUE(QDir().mkpath(site));
        // Messages add up over the cases, so the earlier ones are cut off in the comparison below.
        const qsizetype before = messages().size();
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"CAMINHO"_s, c.caminho}});
        openPage();
        const std::optional<PageFile> files = PageFile::forCurrentPage(*context);
        ASSERT_TRUE(files);
        files->createFolder(*context);
        EXPECT_EQ(messages().mid(before), c.shown);
        if (!c.made.isEmpty())
            EXPECT_TRUE(QFileInfo(siteFile(c.made)).isDir());
        // Parents below the project folder may be made, but a project folder that is gone must not
        // be brought back.
        EXPECT_EQ(QFileInfo::exists(site), c.projectFolderThere);
    }
}

TEST_F(GenerationPageFiles, TheOutputMemoHoldsWhatIsSaved)
{
    // This old line has to be replaced, not added to.
    memo.setLines({u"anterior"_s});
    LineBuffer text;
    text << u"<?php"_s << u"echo 1;"_s;
    EXPECT_EQ(passaPeloMemo(*context, text), text.lines());
    EXPECT_EQ(memo.lines(), text.lines());
}

TEST_F(GenerationPageFiles, JavaScriptFilesGoToTheProjectsJavascriptFolder)
{
    openPage();
    GravaArquivosJavaScript(*context);
    // The literal is split behind the byte order mark because \xBF would otherwise take the f of
    // "function" as a further hex digit.
    EXPECT_EQ(fileBytes(siteFile(u"javascript/valida.js"_s)),
              QByteArray("\xEF\xBB\xBF" "function valida(campo) {\r\n    return campo !== '';\r\n}\r\n"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(GenerationPageFiles, AJavaScriptNameThatWouldLeaveTheProjectStopsTheWriter)
{
    // Without a WHERE, whichever row the writer takes carries the bad name. Here the refusal is an
    // exception, unlike that of a picture name.
    seed(u"UPDATE FUNCOESPADROES SET ARQUIVO = '..\\fora.js';\n"_s);
    openPage();
    EXPECT_THROW(GravaArquivosJavaScript(*context), GenerationError);
    EXPECT_FALSE(QFileInfo::exists(dir.file(u"fora.js"_s)));
}

TEST_F(GenerationPageFiles, AJavascriptFolderThatCannotBeMadeIsReported)
{
    // An ordinary file under the folder's name keeps the folder from being made.
    QFile blocker(siteFile(u"javascript"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    openPage();
    EXPECT_THROW(GravaArquivosJavaScript(*context), GenerationError);
    EXPECT_EQ(messages(), QList({plain(u"Não foi possível criar o diretório: "_s + sitePath() + u"\\JAVASCRIPT"_s)}));
}

TEST_F(GenerationPageFiles, APageFileWritesThroughTheMemoInItsTargetsEncoding)
{
    openPage();
    LineBuffer text;
    // The line feed inside this one string splits it, so the memo and the file get two lines.
    text << u"<% Response.Write \"Ação\" %>\nfim"_s;
    const std::optional<PageFile> ansi = PageFile::forCurrentPage(*context, FileEncoding::Ansi);
    ASSERT_TRUE(ansi);
    EXPECT_TRUE(ansi->write(*context, u"Clientes.ASP"_s, text, mensagens::ListagemNaoCriada));
    EXPECT_EQ(memo.lines(), QStringList({u"<% Response.Write \"Ação\" %>"_s, u"fim"_s}));
    // In the ANSI encoding ç and ã take one byte each, E7 and E3, and no byte order mark is
    // written. The file name goes to lower case, and the last line ends in CR LF too.
    EXPECT_EQ(fileBytes(siteFile(u"cadastros/cliente/clientes.asp"_s)),
              QByteArray("<% Response.Write \"A\xE7\xE3o\" %>\r\nfim\r\n"));
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
