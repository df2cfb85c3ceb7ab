#include "support/HttpStub.h"
#include "tools_fixture.h"

#include "tools/ManipularIA.h"

#include <QJsonArray>

#include <stdexcept>

using namespace pelmora;
using namespace Qt::StringLiterals;
using tools::TManipularIA;
using Kind = ScriptedUserInterface::Kind;
using Shown = ScriptedUserInterface::Shown;

namespace {

const QString Key = u"AIzaTeste_chave_de_39_caracteres_123456"_s;

QString answer(const QString &text)
{
    return uR"({"candidates":[{"content":{"parts":[{"text":%1}],"role":"model"}}]})"_s.arg(text);
}

// The text the call gives, or the error it throws prefixed with "throws: ".
QString outcome(const QString &pergunta, const QString &key, const tools::ServicoIA &servico)
{
    try {
        return TManipularIA::ConsultarGemini(pergunta, key, servico);
    } catch (const std::runtime_error &error) {
        return u"throws: "_s + QString::fromUtf8(error.what());
    }
}

} // namespace

class ManipularIATest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(stub.baseAddress().isEmpty()) << "the stub server did not start"; }

    tools::ServicoIA servico() const { return {stub.baseAddress(), 5000, 5000}; }

    HttpStub stub;
};

TEST_F(ManipularIATest, PostsTheQuestionWithTheKeyInItsHeaderOnly)
{
    stub.setReply(200, answer(u"\"Brasília\""_s));
    EXPECT_EQ(TManipularIA::ConsultarGemini(u"Qual a capital do Brasil? Ação"_s, Key, servico()), u"Brasília"_s);
    const QList<QJsonObject> requests = stub.requests();
    ASSERT_EQ(requests.size(), 1);
    const QJsonObject &request = requests.first();
    EXPECT_EQ(request.value("method"_L1).toString(), u"POST"_s);
    EXPECT_EQ(request.value("path"_L1).toString(), u"/v1beta/models/gemini-2.0-flash:generateContent"_s);
    const QJsonObject headers = request.value("headers"_L1).toObject();
    EXPECT_EQ(headers.value("content-type"_L1).toString(), u"application/json"_s);
    EXPECT_EQ(headers.value("accept"_L1).toString(), u"application/json"_s);
    EXPECT_EQ(headers.value("x-goog-api-key"_L1).toString(), Key);
    const QByteArray expected =
        "{\"contents\":[{\"role\":\"user\",\"parts\":[{\"text\":\"Qual a capital do Brasil? A\xc3\xa7\xc3\xa3o\"}]}],"
        "\"safetySettings\":[{\"category\":\"HARM_CATEGORY_DANGEROUS_CONTENT\",\"threshold\":\"BLOCK_ONLY_HIGH\"},"
        "{\"category\":\"HARM_CATEGORY_HARASSMENT\",\"threshold\":\"BLOCK_NONE\"}],"
        "\"generationConfig\":{\"temperature\":0.9,\"topP\":1,\"maxOutputTokens\":2048}}";
    EXPECT_EQ(HttpStub::body(request), expected);
    for (auto header = headers.begin(); header != headers.end(); ++header) {
        if (header.key() != "x-goog-api-key"_L1) {
            EXPECT_FALSE(header.value().toString().contains(Key)) << header.key().toStdString();
        }
    }
}

TEST_F(ManipularIATest, RepliesGiveTheAnswerOrTheirErrorText)
{
    struct Case
    {
        int status;
        QString body;
        QString result; // "throws" for an error raised to the caller
    };
    const QList<Case> cases = {
        {200, answer(u"\"linha 1\\nlinha \\\"2\\\"\""_s), u"linha 1\nlinha \"2\""_s},
        {200, answer(u"42"_s), u"42"_s},
        {200, u"não é json"_s, u"Erro: Não foi possível fazer o parsing da resposta JSON."_s},
        {200, u"[1, 2]"_s, u"Erro: Não foi possível fazer o parsing da resposta JSON."_s},
        {200, u"{}"_s, u"Erro: Array \"candidates\" vazio ou não encontrado na resposta do Gemini."_s},
        {200, uR"({"candidates":[]})"_s, u"Erro: Array \"candidates\" vazio ou não encontrado na resposta do Gemini."_s},
        {200, uR"({"candidates":[null]})"_s, u"Erro: Objeto \"candidate\" não encontrado na resposta do Gemini."_s},
        {200, uR"({"candidates":[{"finishReason":"SAFETY"}]})"_s,
         u"Erro: Objeto \"content\" não encontrado na resposta do Gemini."_s},
        {200, uR"({"candidates":[{"content":{}}]})"_s, u"Erro: Array \"parts\" vazio ou não encontrado na resposta do Gemini."_s},
        {200, uR"({"candidates":[{"content":{"parts":[]}}]})"_s,
         u"Erro: Array \"parts\" vazio ou não encontrado na resposta do Gemini."_s},
        {200, uR"({"candidates":[{"content":{"parts":[null]}}]})"_s,
         u"Erro: Objeto \"part\" não encontrado na resposta do Gemini."_s},
        {200, uR"({"candidates":[{"content":{"parts":[{}]}}]})"_s,
         u"Erro: Campo \"text\" não encontrado na resposta do Gemini."_s},
        {200, uR"({"candidates":{"content":{}}})"_s, u"throws"_s},
        {200, uR"({"candidates":[{"content":[]}]})"_s, u"throws"_s},
        {200, uR"({"candidates":[{"content":{"parts":{"text":"x"}}}]})"_s, u"throws"_s},
        {200, uR"({"candidates":["texto"]})"_s, u"throws"_s},
        {400, uR"({"error":{"code":400,"message":"API key not valid"}})"_s,
         uR"(Erro HTTP 400: {"error":{"code":400,"message":"API key not valid"}})"_s},
        {500, QString(), u"Erro HTTP 500: "_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        stub.setReply(c.status, c.body);
        const QString result = outcome(u"pergunta"_s, Key, servico());
        if (c.result == u"throws"_s)
            EXPECT_TRUE(result.startsWith(u"throws: "_s)) << result.toStdString();
        else
            EXPECT_EQ(result, c.result);
    }
}

TEST_F(ManipularIATest, NothingIsSentWithoutKeyOrWithoutASoundAddress)
{
    EXPECT_EQ(outcome(u"pergunta"_s, QString(), servico()), u"Erro: Chave de API não fornecida."_s);
    for (const QString &base : {QString(), u"http://example.com"_s, u"ftp://127.0.0.1"_s,
                                stub.baseAddress() + u"/?key=x"_s, u"http://user:senha@127.0.0.1"_s}) {
        SCOPED_TRACE(base.toStdString());
        const QString result = outcome(u"pergunta"_s, Key, {base, 5000, 5000});
        EXPECT_TRUE(result.startsWith(u"throws: O endereço do serviço de I.A."_s)) << result.toStdString();
    }
    EXPECT_TRUE(stub.requests().isEmpty());
}

TEST_F(ManipularIATest, FailedRequestsRaiseAnErrorWithoutTheKey)
{
    stub.setReply(200, answer(u"\"tarde\""_s), 3);
    const QString late = outcome(u"pergunta"_s, Key, {stub.baseAddress(), 300, 300});
    EXPECT_TRUE(late.startsWith(u"throws: A requisição a 127.0.0.1 falhou: "_s)) << late.toStdString();
    EXPECT_FALSE(late.contains(Key));

    const tools::ServicoIA closed = servico();
    stub.stop();
    const QString refused = outcome(u"pergunta"_s, Key, closed);
    EXPECT_TRUE(refused.startsWith(u"throws: A requisição a 127.0.0.1 falhou: "_s)) << refused.toStdString();
    EXPECT_FALSE(refused.contains(Key));
}

class EnviarTest : public ToolsTest
{
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        ASSERT_FALSE(stub.baseAddress().isEmpty());
        m().servicoIA = {stub.baseAddress(), 5000, 5000};
    }

    void send(const QString &pergunta, const QString &key)
    {
        mc().edit(u"Pergunta"_s).setText(pergunta);
        mc().edit(u"apiKey"_s).setText(key);
        mc().button(u"Button2"_s).press();
    }
    shell::Memo &memo() { return mc().memo(u"MemoResposta"_s); }

    HttpStub stub;
};

TEST_F(EnviarTest, TheAnswerReplacesTheMemoWhenItComes)
{
    EXPECT_TRUE(mc().edit(u"apiKey"_s).isPassword());
    EXPECT_EQ(mc().edit(u"apiKey"_s).text(), TManipularIA::ChaveNaoPreenchida);
    memo().setText(u"anterior"_s);
    stub.setReply(200, answer(u"\"Brasília\""_s), 0.3);
    send(u"Qual a capital do Brasil"_s, Key);
    EXPECT_EQ(memo().lines(), (QStringList {u"anterior"_s, QString(), QString(), u"Consultando Gemini... Por favor, aguarde."_s}));
    EXPECT_FALSE(mc().button(u"Button2"_s).isEnabled());
    ASSERT_TRUE(waitUntil([this] { return !m().consultando(); }));
    EXPECT_EQ(memo().text(), u"Brasília"_s);
    EXPECT_TRUE(mc().button(u"Button2"_s).isEnabled());

    stub.setReply(200, answer(u"\"x\""_s), 3);
    m().servicoIA = {stub.baseAddress(), 200, 200};
    send(u"demora"_s, Key);
    ASSERT_TRUE(waitUntil([this] { return !m().consultando(); }));
    EXPECT_TRUE(memo().text().startsWith(u"Ocorreu um erro ao consultar o Gemini: A requisição a 127.0.0.1 falhou: "_s))
        << memo().text().toStdString();
    EXPECT_FALSE(memo().text().contains(Key));
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(EnviarTest, NoQuestionOrThePlaceholderKeySendNothing)
{
    send(QString(), Key);
    send(u"pergunta"_s, TManipularIA::ChaveNaoPreenchida);
    send(u"pergunta"_s, QString());
    ASSERT_TRUE(waitUntil([this] { return !m().consultando(); }));
    EXPECT_EQ(ui.shown(), (QList<Shown> {{Kind::Plain, u"Por favor, digite uma pergunta no campo \"Pergunta\"."_s},
                                         {Kind::Plain, u"Por favor, substitua \"SUA_CHAVE_DE_API_AQUI\" pela sua chave de API real."_s}}));
    EXPECT_EQ(memo().text(), u"Erro: Chave de API não fornecida."_s);
    EXPECT_TRUE(stub.requests().isEmpty());
}
