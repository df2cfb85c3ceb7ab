#include "platform/HttpClient.h"

#include "support/HttpStub.h"
#include "support/TempDir.h"

#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using pelmora::platform::HttpClient;
using pelmora::platform::HttpError;
using namespace Qt::StringLiterals;

TEST(HttpClientTest, GoesToHttpsAndToPlainHttpOnThisComputerOnly)
{
    const QList<std::pair<QString, bool>> cases = {
        {u"https://generativelanguage.example.com/v1beta/x"_s, true},
        {u"http://127.0.0.1:8080/x"_s, true},
        {u"http://localhost/x"_s, true},
        {u"http://[::1]:99/x"_s, true},
        {u"http://example.com/x"_s, false},
        {u"http://127.0.0.1.example.com/x"_s, false},
        {u"ftp://127.0.0.1/x"_s, false},
        {u"https://user:senha@example.com/x"_s, false},
        {u"https:///x"_s, false},
        {u"127.0.0.1/x"_s, false},
    };
    for (const auto &[address, accepted] : cases)
        EXPECT_EQ(HttpClient::acceptsAddress(address), accepted) << address.toStdString();
}

TEST(HttpClientTest, PostsTheBodyWithTheHeadersAndGivesStatusAndBody)
{
    HttpStub stub;
    ASSERT_FALSE(stub.baseAddress().isEmpty());
    stub.setReply(404, u"não há"_s);
    const pelmora::platform::HttpResponse response =
        HttpClient().post(stub.baseAddress() + u"/caminho"_s, "{\"a\":1}", {{"Content-Type", "application/json"}, {"X-Teste", "valor"}});
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(QString::fromUtf8(response.body), u"não há"_s);
    ASSERT_EQ(stub.requests().size(), 1);
    const QJsonObject request = stub.requests().first();
    EXPECT_EQ(request.value("method"_L1).toString(), u"POST"_s);
    EXPECT_EQ(request.value("path"_L1).toString(), u"/caminho"_s);
    EXPECT_EQ(request.value("headers"_L1).toObject().value("x-teste"_L1).toString(), u"valor"_s);
    EXPECT_EQ(HttpStub::body(request), QByteArray("{\"a\":1}"));

    // A value that would start another header is refused before anything is sent.
    EXPECT_THROW(HttpClient().post(stub.baseAddress(), "", {{"X-Teste", "a\r\nX-Outro: b"}}), HttpError);
    EXPECT_THROW(HttpClient().post(u"http://example.com/"_s, "", {}), HttpError);
    EXPECT_EQ(stub.requests().size(), 1);
}

TEST(HttpClientTest, RefusesAServerWhoseCertificateIsNotTrusted)
{
    TempDir dir;
    QProcess openssl;
    openssl.start(u"openssl"_s, {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s, u"1"_s,
                                 u"-subj"_s, u"/CN=127.0.0.1"_s, u"-keyout"_s, dir.file(u"key.pem"_s), u"-out"_s,
                                 dir.file(u"cert.pem"_s)});
    ASSERT_TRUE(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
    HttpStub stub(dir.file(u"cert.pem"_s), dir.file(u"key.pem"_s));
    ASSERT_TRUE(stub.baseAddress().startsWith(u"https://"_s));
    try {
        HttpClient().post(stub.baseAddress() + u"/x"_s, "", {});
        FAIL() << "a self-signed certificate was accepted";
    } catch (const HttpError &error) {
        EXPECT_TRUE(error.message().contains(u"certificate"_s, Qt::CaseInsensitive)) << error.message().toStdString();
    }
    EXPECT_TRUE(stub.requests().isEmpty());
}
