/*
 * Tests the command behind the "Enviar via FTP" button against a real FTP server on the loopback
 * interface. The fixture creates the server folders, the project settings and the local files;
 * each test then picks a tab, the "Mandar tudo" box and a page type, and presses the button. What
 * was sent is read from the server's upload log, so order and repeated uploads count as well as
 * names. The tests also check the messages shown and the state in which the window is left.
 * Without the server's environment variables they are skipped.
 */
#include "commands_fixture.h"

#include "shell/UserAction.h"
#include "designer/MainWindowControls.h"
#include "generation/commands/PublicacaoFtp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

const QString Nome = u"Clientes"_s;
// The name joins the page name, "Busca" and the field name, so it has to change together with Nome
// and with the CIDADE field that SetUp adds.
const QString Busca = u"Clientes_Busca_CIDADE.asp"_s;
// The login folder of the test server's second user, below the server's root.
const QString LoginFolder = u"entrada"_s;

// What "Mandar tudo" sends of a classic site, in order, with the project's background "fundo1.gif",
// menu style 2 and logo "logo.png".
QStringList tudoDoSite()
{
    // Kept apart because the six buttons are sent twice, once before and once after the background
    // and two other pictures. The whole list has 44 entries: 9 site files, 23 under figuras, 8
    // under img and 4 at the end.
    const QStringList botoes = {u"copiarde.gif"_s, u"incluir.gif"_s, u"editar.gif"_s,
                                u"editar2.gif"_s,  u"excluir.gif"_s, u"voltar.gif"_s};
    QStringList figuras = QStringList {u"cadeado.jpg"_s, u"chave.jpg"_s, u"entrar.jpg"_s, u"pesquisa.jpg"_s} + botoes
        + QStringList {u"fundo1.gif"_s, u"grafico.jpg"_s, u"cancelarfiltro.jpg"_s} + botoes
        + QStringList {u"mov1.gif"_s, u"mov2.gif"_s, u"mov3.gif"_s, u"mov4.gif"_s};
    QStringList sent = {u"header.html"_s,          u"adovbs.inc"_s, u"common.asp"_s,  u"Footer.asp"_s,
                        u"paginabloqueada.asp"_s, u"paginabloqueada.html"_s, u"inicio.asp"_s, u"inicio.html"_s,
                        u"TemplateObj.asp"_s};
    for (const QString &figura : figuras)
        sent << u"figuras/"_s + figura;
    for (const QString &figura : {u"bg_06.gif"_s, u"bg_20.gif"_s, u"fundo_01.jpg"_s, u"round10.gif"_s,
                                  u"round10a.gif"_s, u"seta_dir.gif"_s, u"topo_100.jpg"_s, u"casa.jpg"_s})
        sent << u"img/"_s + figura;
    return sent + QStringList {u"js/menu.js"_s, u"css/menu.css"_s, u"css/pagina2.css"_s, u"figuras/logo.png"_s};
}

// The page "Clientes" of a project whose FTP settings point at the loopback FTP server of the test
// script, below a folder of this test's own. Its master table has the "V" field CIDADE and the page
// has three tables. Every file the command may send is there, locally, with its own name as its
// bytes: the site's "Footer.asp" as "footer.asp", the WAP list page without its ".wml".
class PublicacaoFtpTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("PELMORA_TEST_FTP_HOST").isEmpty())
            GTEST_SKIP() << "no test FTP server (run the tests through scripts/test)";
        // A fatal failure in the base SetUp returns only from that function; the macro makes this
        // one stop too, before it uses asp.
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        generation::commands::installPublicacaoFtp(*asp);
        // Resolved to its canonical form because publish compares it with the canonical paths of
        // the uploaded files; a symbolic link in the root would otherwise make every comparison
        // fail.
        root = QFileInfo(qEnvironmentVariable("PELMORA_TEST_FTP_ROOT")).canonicalFilePath();
        password = qEnvironmentVariable("PELMORA_TEST_FTP_PASSWORD");
        // Taking the name of the test's local directory keeps its uploads apart from those of
        // other tests on the same server.
        folder = QFileInfo(dir.path()).fileName();
        // The subfolders must exist beforehand, since a missing remote folder ends the run with an
        // error, as the failure test checks. Both possible destinations get them: the login folder
        // and this test's own folder.
        for (const QString &base : {root + u'/' + LoginFolder, root + u'/' + folder}) {
            for (const QString &sub : {u"figuras"_s, u"img"_s, u"js"_s, u"css"_s})
                ASSERT_TRUE(QDir().mkpath(base + u'/' + sub));
        }
        update(u"PROJETO"_s, u"PROJETO"_s, 1,
               {{u"FTP"_s, qEnvironmentVariable("PELMORA_TEST_FTP_HOST")},
                {u"PORTAFTP"_s, qEnvironmentVariable("PELMORA_TEST_FTP_PORT").toInt()},
                {u"USUARIOFTP"_s, qEnvironmentVariable("PELMORA_TEST_FTP_USER")},
                {u"SENHAFTP"_s, password},
                {u"PASTADESTINO"_s, folder},
                {u"IMAGEM"_s, u"logo.png"_s},
                {u"TIPOMENU"_s, u"2"_s}});
        addField(1, u"ID"_s, u"INTEGER"_s);
        // This is the field whose lookup page is Busca.
        addField(1, u"CIDADE"_s, u"INTEGER"_s, {{u"TIPOCAMPO"_s, u"V"_s}});

        // Files the command takes from the site's own folder. Those in "wap/" reach the server
        // without that prefix: "wap/index.wml" is expected there as "index.wml".
        for (const QString &name : {Nome + u".asp"_s, Nome + u".html"_s, Nome + u"List.asp"_s, Nome + u"List.html"_s,
                                    Busca, u"header.html"_s, u"adovbs.inc"_s, u"common.asp"_s, u"footer.asp"_s,
                                    u"paginabloqueada.asp"_s, u"paginabloqueada.html"_s, u"inicio.asp"_s,
                                    u"inicio.html"_s, u"TemplateObj.asp"_s, u"wap/index.wml"_s, u"wap/Clientes.asp"_s,
                                    u"wap/login.asp"_s, u"wap/login.wml"_s, u"wap/Clienteslist.asp"_s,
                                    u"wap/logo.png"_s})
            write(sitePath() + u'/' + name);
        // Entries with a folder come from the program's figuras directory, whatever their folder
        // on the server: "js/menu.js" is written as "figuras/menu.js". Entries without one were
        // written to the site folder above.
        for (const QString &sent : tudoDoSite()) {
            if (sent.contains(u'/'))
                write(programPath() + u"/figuras/"_s + QFileInfo(sent).fileName());
        }
        write(programPath() + u"/figuras/usuarios/logo.png"_s);
    }

    // Creates missing parent folders and replaces an existing file, which also lets the failure
    // test restore a file it removed. It returns void because the ASSERT macros need that.
    static void write(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QFileInfo(path).fileName().toUtf8());
    }

    void choose(const QString &tab, bool mandaTudo)
    {
        c().pageControl(u"PageControl6"_s).setActiveTab(c().tabSheet(tab));
        c().checkBox(u"MandaTudoFTP"_s).setChecked(mandaTudo);
    }

    // Presses "Enviar via FTP" as the window runs a click and gives the uploads it made below that
    // folder of the server, relative to it.
    QStringList publish(const QString &below)
    {
        QFile log(qEnvironmentVariable("PELMORA_TEST_FTP_UPLOADS"));
        // The log grows across runs, so its size before the click marks where this run's lines
        // begin. It is 0 when the log does not exist yet.
        const qint64 start = log.exists() ? log.size() : 0;
        shell::runUserAction(ui, [this] { button(u"BotaoFTP"_s).press(); });
        QStringList sent;
        if (!log.open(QIODevice::ReadOnly))
            return sent;
        log.seek(start);
        // The closing slash keeps a folder such as "abc" from also matching uploads to "abcd".
        const QString base = root + u'/' + below + u'/';
        for (const QByteArray &line : log.readAll().split('\n')) {
            // A line whose file does not exist gives an empty path and is left out, as is the
            // empty piece after the last newline. The rest keep the order of the log, and a file
            // uploaded three times appears three times.
            const QString path = QFileInfo(QString::fromUtf8(line)).canonicalFilePath();
            if (path.startsWith(base))
                sent << path.mid(base.size());
        }
        return sent;
    }

    // The run left the window as it found it: button enabled, bar hidden, client disconnected.
    void expectCleanedUp()
    {
        EXPECT_TRUE(button(u"BotaoFTP"_s).isEnabled());
        EXPECT_FALSE(c().control<designer::ProgressBar>(u"ProgressBar1"_s).isVisible());
        EXPECT_FALSE(asp->ftp.connected());
    }

    // Canonical path of the server's root folder.
    QString root;
    // Destination below root, also stored as the project's PASTADESTINO.
    QString folder;
    // The valid password, kept so that the failure test can put it back and check that no message
    // shows it.
    QString password;
};

const auto Sucesso = plain(u"Arquivos enviados com sucesso!"_s);

// Runs all 48 combinations of 2 project types, 4 tabs, the box on or off and 3 page types. They
// share one server folder, so later runs upload over the files of earlier ones.
TEST_F(PublicacaoFtpTest, WhatIsSentFollowsProjectTypeTabMandarTudoAndPageType)
{
    // Hides the fixture's member asp within this test; expectCleanedUp still uses the member.
    const QString asp = Nome + u".asp"_s;
    const QString html = Nome + u".html"_s;
    // A page tab sends the page, its lookup page once per table row, then by page type.
    const QStringList pagina = {asp, html, Busca, Busca, Busca};
    const struct
    {
        const char *tipo;
        QStringList classic; // on "Tela Visual" and "Gerar Tela"
        QStringList wap;
    } pageTypes[] = {
        {"Login", pagina, {u"index.wml"_s, u"login.asp"_s, u"login.wml"_s, u"logo.png"_s}},
        {"Relatório", pagina + QStringList {asp, html}, {u"index.wml"_s, u"Clientes.asp"_s, u"logo.png"_s}},
        {"Banco de Dados", pagina + QStringList {Nome + u"List.asp"_s, Nome + u"List.html"_s},
         {u"index.wml"_s, u"Clienteslist.asp"_s, u"logo.png"_s}},
    };
    const struct
    {
        QString tab;
        // When true, the page type decides which files are sent; when false, the list below
        // applies to every page type.
        bool pageFiles;
        QStringList classic;
    } tabs[] = {
        {u"TelaVisualPaginas"_s, true, {}},
        {u"TabCampos"_s, true, {}},
        {u"TabMenu"_s, false, {u"header.html"_s}},
        {u"TabFuncoes"_s, false, {}},
    };
    designer::ProgressBar &bar = c().control<designer::ProgressBar>(u"ProgressBar1"_s);
    int furthest = 0;
    // The bar is hidden again when a run ends, so its highest position has to be collected while
    // the runs go on.
    QObject::connect(&bar, &designer::ProgressBar::positionChanged,
                     [&furthest](int at) { furthest = qMax(furthest, at); });
    for (const QString projeto : {u"ASP"_s, u"WAP"_s}) {
        for (const auto &tab : tabs) {
            for (const bool mandaTudo : {false, true}) {
                for (const auto &page : pageTypes) {
                    SCOPED_TRACE(u"%1 %2 %3 %4"_s.arg(projeto, tab.tab, mandaTudo ? u"tudo"_s : u"-"_s,
                                                      QString::fromUtf8(page.tipo))
                                     .toStdString());
                    choose(tab.tab, mandaTudo);
                    setPage(projeto, QVariant(), QString::fromUtf8(page.tipo));
                    // For WAP only the page type matters, neither the tab nor the box. For ASP on
                    // TabFuncoes without "Mandar tudo" the list is empty, and the success message
                    // is still expected.
                    QStringList expected = projeto == u"WAP"_s ? page.wap : tab.pageFiles ? page.classic : tab.classic;
                    if (projeto == u"ASP"_s && mandaTudo)
                        expected += tudoDoSite();
                    // Messages pile up over the runs; remembering the count lets the check below
                    // see only those of this run.
                    const qsizetype shown = messages().size();
                    EXPECT_EQ(publish(folder), expected);
                    EXPECT_EQ(messages().mid(shown), QList {Sucesso});
                    expectCleanedUp();
                }
            }
        }
    }
    // The longest run sends 7 page files and the 44 of tudoDoSite, 51 in all, while the bar's
    // highest position must lie between 31 and 50.
    EXPECT_GT(furthest, 30);
    EXPECT_LE(furthest, 50);
    // Each local file holds its own name, so these bytes show that the local "footer.asp" was sent
    // under the name "Footer.asp".
    EXPECT_EQ(fileBytes(root + u'/' + folder + u"/Footer.asp"_s), QByteArray("footer.asp"));
    EXPECT_EQ(fileBytes(root + u'/' + folder + u"/figuras/logo.png"_s), QByteArray("logo.png"));
}

TEST_F(PublicacaoFtpTest, ABlankDestinationSendsEveryFileIntoTheLoginFolder)
{
    // Spaces alone must count as no destination. The suffix on the user name selects the server's
    // second user, whose session starts in LoginFolder.
    update(u"PROJETO"_s, u"PROJETO"_s, 1,
           {{u"PASTADESTINO"_s, u"  "_s},
            {u"USUARIOFTP"_s, qEnvironmentVariable("PELMORA_TEST_FTP_USER") + u'-' + LoginFolder}});
    choose(u"TabCampos"_s, true);
    setPage(u"ASP"_s, QVariant(), u"Login"_s);
    EXPECT_EQ(publish(LoginFolder),
              QStringList({Nome + u".asp"_s, Nome + u".html"_s, Busca, Busca, Busca}) + tudoDoSite());
    // publish leaves out uploads outside the folder it is given, so the server's root is checked
    // directly.
    EXPECT_FALSE(QFileInfo::exists(root + u'/' + Busca)) << "a lookup page went to the server's root";

    // The box is still checked from the ASP run, yet a WAP project sends only its own four files.
    setPage(u"WAP"_s, QVariant(), u"Login"_s);
    EXPECT_EQ(publish(LoginFolder), QStringList({u"index.wml"_s, u"login.asp"_s, u"login.wml"_s, u"logo.png"_s}));
    EXPECT_EQ(messages().constLast(), Sucesso);
}

TEST_F(PublicacaoFtpTest, WithoutAHostNothingIsSentAndNoButtonChanges)
{
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"FTP"_s, QVariant()}});
    choose(u"TabCampos"_s, true);
    setPage(u"ASP"_s, QVariant(), u"Banco de Dados"_s);
    // The button has to be disabled before the press, or a run that wrongly enabled it could not
    // be noticed below. The message expected afterwards shows that press() reaches the command
    // even so.
    ASSERT_FALSE(button(u"BotaoFTP"_s).isEnabled());
    const qsizetype shown = messages().size();
    EXPECT_EQ(publish(folder), QStringList());
    EXPECT_EQ(messages().mid(shown), QList {plain(u"Não existe servidor de ftp configurado no Projeto\r"
                                      "Favor configurar no projeto o site ftp destino"_s)});
    // expectCleanedUp does not fit here, as it requires an enabled button.
    EXPECT_FALSE(button(u"BotaoFTP"_s).isEnabled());
    EXPECT_FALSE(c().control<designer::ProgressBar>(u"ProgressBar1"_s).isVisible());
}

TEST_F(PublicacaoFtpTest, AFailureEndsTheRunWithItsOwnMessageAndKeepsWhatWasSent)
{
    const QStringList pagina = {Nome + u".asp"_s, Nome + u".html"_s, Busca, Busca, Busca};
    // Every failure message has to begin with this text; what follows it depends on the case.
    const QString server = u"Falha no FTP com %1:%2"_s.arg(qEnvironmentVariable("PELMORA_TEST_FTP_HOST"),
                                                          qEnvironmentVariable("PELMORA_TEST_FTP_PORT"));
    const struct
    {
        const char *name;
        // Breaks one thing, after the loop has put the settings and the file back in order.
        std::function<void()> prepare;
        // The uploads made before the failure. The missing adovbs.inc comes right after the five
        // page files and header.html, so six remain on the server; the other two cases fail before
        // the first upload is complete.
        QStringList sent;
        QString names; // what the message names
    } cases[] = {
        {"a wrong password",
         [this] { update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"SENHAFTP"_s, u"errada-"_s + password.left(13)}}); },
         {}, server},
        {"a missing local file", [this] { QFile::remove(sitePath() + u"/adovbs.inc"_s); },
         pagina + QStringList {u"header.html"_s},
         QDir::toNativeSeparators(sitePath() + u"/adovbs.inc"_s)},
        {"a missing remote folder",
         [this] { update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"PASTADESTINO"_s, folder + u"/naoexiste"_s}}); }, {},
         folder + u"/naoexiste/Clientes.asp"_s},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // Undoes what the previous case broke, so that each case fails for its own reason only.
        // This has to come before prepare.
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"SENHAFTP"_s, password}, {u"PASTADESTINO"_s, folder}});
        write(sitePath() + u"/adovbs.inc"_s);
        test.prepare();
        choose(u"TabCampos"_s, true);
        setPage(u"ASP"_s, QVariant(), u"Login"_s);
        const qsizetype shown = messages().size();
        EXPECT_EQ(publish(folder), test.sent);
        // Exactly one message may appear. The assertion also stops the test before constLast is
        // used on a list that could be empty.
        ASSERT_EQ(messages().size(), shown + 1);
        const QString message = messages().constLast().text;
        EXPECT_EQ(messages().constLast().kind, ScriptedUserInterface::Kind::ErrorDialog);
        EXPECT_TRUE(message.startsWith(server) && message.contains(test.names)) << message.toStdString();
        EXPECT_FALSE(message.contains(password));
        expectCleanedUp();
    }
}

TEST_F(PublicacaoFtpTest, AServerThatNeverAnswersFailsWithinTheTimeOut)
{
    // The socket listens but never accepts. The kernel still completes the TCP handshake, so the
    // client connects and then waits for a greeting that does not come.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), length), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    // The address was bound with port 0, so the port the kernel chose is read back here for the
    // project settings and the expected message.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
    const int port = ntohs(address.sin_port);

    QFile settings(dir.file(u"ftp.ini"_s));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[main]\r\nftptempoconexao=2\r\nftptempoespera=2\r\n");
    // Closing writes the buffered text to disk before IniFile is given the path.
    settings.close();
    dados->Configx = platform::IniFile(dir.file(u"ftp.ini"_s));
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"FTP"_s, u"127.0.0.1"_s}, {u"PORTAFTP"_s, port}});
    choose(u"TabCampos"_s, false);
    setPage(u"ASP"_s, QVariant(), u"Login"_s);

    QElapsedTimer clock;
    clock.start();
    shell::runUserAction(ui, [this] { button(u"BotaoFTP"_s).press(); });
    // Measured in milliseconds: the run must give up well within 15 seconds under the short limits
    // set in ftp.ini.
    EXPECT_LT(clock.elapsed(), 15000);
    ::close(listener);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().constLast().kind, ScriptedUserInterface::Kind::ErrorDialog);
    EXPECT_TRUE(messages().constLast().text.startsWith(u"Falha no FTP com 127.0.0.1:%1"_s.arg(port)))
        << messages().constLast().text.toStdString();
    expectCleanedUp();
}

} // namespace
