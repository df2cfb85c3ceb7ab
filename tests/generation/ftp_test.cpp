/*
 * Uploads files through EnviaFiguraFTP or directly through FtpClient to a loopback server, then
 * reads the server's folder on disk to see what arrived. Connection settings come from environment
 * variables and are stored in the project row before openPage() loads it, so a test that changes
 * them must do so earlier. Each test has its own remote folder, named after its temporary
 * directory. After each EnviaFiguraFTP test the client must be disconnected or the uploaded bytes
 * must match.
 */
#include "generation_fixture.h"

#include "generation/support/Figuras.h"
#include "platform/FtpClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

// The project's FTP settings point at the loopback FTP server of the test script.
class GenerationFtp : public GenerationTest
{
protected:
    // The skip comes before any other work and returns from here. The test body is then not run,
    // but TearDown is, and it copes with pointers that were never set.
    void SetUp() override
    {
        if (qEnvironmentVariable("PELMORA_TEST_FTP_HOST").isEmpty())
            GTEST_SKIP() << "no test FTP server (run the tests through scripts/test)";
        GenerationTest::SetUp();
        root = qEnvironmentVariable("PELMORA_TEST_FTP_ROOT");
        password = qEnvironmentVariable("PELMORA_TEST_FTP_PASSWORD");
        update(u"PROJETO"_s, u"PROJETO"_s, 1,
               {{u"FTP"_s, qEnvironmentVariable("PELMORA_TEST_FTP_HOST")},
                {u"PORTAFTP"_s, qEnvironmentVariable("PELMORA_TEST_FTP_PORT").toInt()},
                {u"USUARIOFTP"_s, qEnvironmentVariable("PELMORA_TEST_FTP_USER")},
                {u"SENHAFTP"_s, password}});
        // Each test works in a folder of its own on the shared server.
        folder = QFileInfo(dir.path()).fileName();
        ASSERT_TRUE(QDir().mkpath(root + u'/' + folder + u"/figuras"_s));
        // The blanks and the closing slash are deliberate: " x/ " has to lead to the same folder
        // as "x", which is where remote() looks.
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"PASTADESTINO"_s, u" "_s + folder + u"/ "_s}});
    }

    void writeLocal(const QString &relative, const QByteArray &bytes)
    {
        QFile file(programPath() + u'/' + relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Reads the disk and not the FTP connection. A missing file gives an empty array, just as an
    // empty file does.
    QByteArray remote(const QString &relative) const
    {
        return fileBytes(root + u'/' + folder + u'/' + relative);
    }

    platform::FtpClient ftp;
    QString root;
    QString folder;
    QString password;
};

TEST_F(GenerationFtp, EnviaFiguraFtpUploadsIntoFigurasBelowTheDestinationAndReplaces)
{
    writeLocal(u"figuras/logo.jpg"_s, "primeira");
    openPage();
    EnviaFiguraFTP(*context, ftp, u"logo.jpg"_s);
    EXPECT_EQ(remote(u"figuras/logo.jpg"_s), QByteArray("primeira"));
    EXPECT_FALSE(ftp.connected());

    // "nova" is shorter than "primeira", so bytes left over from the first upload would show in
    // the comparison.
    writeLocal(u"figuras/logo.jpg"_s, "nova");
    EnviaFiguraFTP(*context, ftp, u"logo.jpg"_s);
    EXPECT_EQ(remote(u"figuras/logo.jpg"_s), QByteArray("nova"));
}

TEST_F(GenerationFtp, EnviaFiguraFtpTakesTheGivenFolders)
{
    writeLocal(u"outra/menu.js"_s, "menu();");
    ASSERT_TRUE(QDir().mkpath(root + u'/' + folder + u"/js"_s));
    openPage();
    // The local folder is given with a backslash and must still be found. The remote "js" folder
    // was created above, since an upload into a missing folder fails.
    EnviaFiguraFTP(*context, ftp, u"menu.js"_s, programPath() + u"\\outra"_s, u"js"_s);
    EXPECT_EQ(remote(u"js/menu.js"_s), QByteArray("menu();"));
}

TEST_F(GenerationFtp, AMissingRemoteFolderOrLocalFileFails)
{
    writeLocal(u"figuras/logo.jpg"_s, "x");
    openPage();
    // The remote folder is not created on demand. Both failures arrive as FtpError, and the
    // connection must be closed afterwards.
    EXPECT_THROW(EnviaFiguraFTP(*context, ftp, u"logo.jpg"_s, QString(), u"naoexiste"_s), platform::FtpError);
    EXPECT_THROW(EnviaFiguraFTP(*context, ftp, u"falta.jpg"_s), platform::FtpError);
    EXPECT_FALSE(ftp.connected());
}

TEST_F(GenerationFtp, ANameThatLeavesThePicturesFolderIsRefused)
{
    writeLocal(u"segredo.txt"_s, "segredo");
    openPage();
    // Covers both kinds of separator and an absolute path. Refusal is a message, not an exception,
    // and happens without a connection being left open.
    for (const QString &name : {u"../segredo.txt"_s, u"..\\segredo.txt"_s, u"/etc/passwd"_s}) {
        SCOPED_TRACE(name.toStdString());
        EnviaFiguraFTP(*context, ftp, name);
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_EQ(messages().constLast().text, u"Nome recusado por sair da pasta do projeto: "_s + name);
    }
    EXPECT_FALSE(ftp.connected());
    EXPECT_EQ(remote(u"segredo.txt"_s), QByteArray());
}

TEST_F(GenerationFtp, AWrongPasswordFailsWithAClearErrorThatKeepsThePasswordOut)
{
    // The prefix makes this differ from the right password whatever its length; left(13) returns
    // all of a shorter one.
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"SENHAFTP"_s, u"errada-"_s + password.left(13)}});
    writeLocal(u"figuras/logo.jpg"_s, "x");
    openPage();
    try {
        EnviaFiguraFTP(*context, ftp, u"logo.jpg"_s);
        FAIL() << "logged in with a wrong password";
    } catch (const platform::FtpError &error) {
        EXPECT_TRUE(error.message().startsWith(u"Falha no FTP com "_s + qEnvironmentVariable("PELMORA_TEST_FTP_HOST")))
            << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(password));
    }
    EXPECT_FALSE(ftp.connected());
    EXPECT_FALSE(QFileInfo::exists(root + u'/' + folder + u"/figuras/logo.jpg"_s));
}

TEST_F(GenerationFtp, OneConnectionCarriesSeveralUploads)
{
    writeLocal(u"a.txt"_s, "a");
    writeLocal(u"b.txt"_s, "b");
    ftp.setEndpoint({qEnvironmentVariable("PELMORA_TEST_FTP_HOST"), qEnvironmentVariable("PELMORA_TEST_FTP_PORT").toInt(),
                     qEnvironmentVariable("PELMORA_TEST_FTP_USER"), password});
    ftp.connect();
    ftp.put(programPath() + u"/a.txt"_s, folder + u"/a.txt"_s);
    // A path with a leading slash and one without it reach the same folder, and the blank in the
    // name must arrive unchanged.
    ftp.put(programPath() + u"/b.txt"_s, u'/' + folder + u"/figuras/b b.txt"_s);
    ftp.disconnect();
    EXPECT_EQ(remote(u"a.txt"_s), QByteArray("a"));
    EXPECT_EQ(remote(u"figuras/b b.txt"_s), QByteArray("b"));
}

} // namespace
