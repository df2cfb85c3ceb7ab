#include "platform/FtpClient.h"

#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

using pelmora::platform::FtpClient;
using pelmora::platform::FtpError;
using namespace Qt::StringLiterals;

namespace {

// A listening socket on a free loopback port.
int listenOnLoopback(int &port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(socket, 1) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (socket >= 0)
            ::close(socket);
        return -1;
    }
    port = ntohs(address.sin_port);
    return socket;
}

// An FTP server that answers the login and a passive upload, then falls silent at the command
// named: it neither answers nor reads any more, as a stalled server does. It lets go of its
// sockets once the test is done with it.
class SilentFtpServer
{
public:
    explicit SilentFtpServer(std::string silentAt)
        : m_silentAt(std::move(silentAt))
    {
        m_control = listenOnLoopback(m_port);
        m_data = listenOnLoopback(m_dataPort);
        if (m_control >= 0 && m_data >= 0)
            m_thread = std::thread([this] { serve(); });
    }
    ~SilentFtpServer()
    {
        ::shutdown(m_control, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        for (const int socket : {m_client, m_dataClient, m_control, m_data})
            if (socket >= 0)
                ::close(socket);
    }
    SilentFtpServer(const SilentFtpServer &) = delete;
    SilentFtpServer &operator=(const SilentFtpServer &) = delete;

    int port() const { return m_thread.joinable() ? m_port : 0; }

private:
    void send(const std::string &line) { ::send(m_client, line.data(), line.size(), MSG_NOSIGNAL); }

    void serve()
    {
        m_client = ::accept(m_control, nullptr, nullptr);
        if (m_client < 0)
            return;
        send("220 pronto\r\n");
        std::string pending;
        char buffer[512];
        for (;;) {
            const ssize_t read = ::recv(m_client, buffer, sizeof buffer, 0);
            if (read <= 0)
                return;
            pending.append(buffer, size_t(read));
            for (size_t end; (end = pending.find("\r\n")) != std::string::npos;) {
                const std::string command = pending.substr(0, pending.find_first_of(" \r"));
                pending.erase(0, end + 2);
                if (command == m_silentAt) {
                    if (command == "STOR")
                        m_dataClient = ::accept(m_data, nullptr, nullptr);
                    return;
                }
                answer(command);
            }
        }
    }

    void answer(const std::string &command)
    {
        if (command == "USER")
            send("331 senha\r\n");
        else if (command == "PASS")
            send("230 entrou\r\n");
        else if (command == "PWD")
            send("257 \"/\"\r\n");
        else if (command == "PASV")
            send("227 passivo (127,0,0,1," + std::to_string(m_dataPort / 256) + ',' + std::to_string(m_dataPort % 256) + ")\r\n");
        else if (command == "TYPE" || command == "CWD")
            send("200 certo\r\n");
        else
            send("502 não\r\n");
    }

    std::string m_silentAt;
    int m_control = -1;
    int m_data = -1;
    int m_port = 0;
    int m_dataPort = 0;
    int m_client = -1;
    int m_dataClient = -1;
    std::thread m_thread;
};

} // namespace

TEST(FtpClientTest, AServerThatFallsSilentFailsWithinTheStallLimit)
{
    TempDir dir;
    const QString local = dir.file(u"pagina.php"_s);
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const struct
    {
        const char *silentAt;
        QString failure;
    } cases[] = {
        {"USER", u"a conexão falhou"_s},
        {"STOR", u"o envio de pagina.php falhou"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.silentAt);
        SilentFtpServer server(c.silentAt);
        ASSERT_NE(server.port(), 0);
        FtpClient ftp;
        ftp.setEndpoint({u"127.0.0.1"_s, server.port(), u"publicador"_s, u"segredo"_s});
        ftp.setTimeouts({5, 1});
        QElapsedTimer timer;
        timer.start();
        QString message;
        try {
            ftp.connect();
            ftp.put(local, u"pagina.php"_s);
        } catch (const FtpError &error) {
            message = error.message();
        }
        EXPECT_LT(timer.elapsed(), 15000);
        EXPECT_TRUE(message.startsWith(u"Falha no FTP com 127.0.0.1:%1: %2"_s.arg(server.port()).arg(c.failure))) << message.toStdString();
        EXPECT_FALSE(message.contains(u"segredo"_s));
    }
}
