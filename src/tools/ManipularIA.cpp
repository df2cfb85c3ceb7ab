/*
 * Sends one question to the generative-AI service and turns the reply into text. ConsultarGemini
 * drives the path: enderecoDaOperacao checks the configured base address, corpoDaRequisicao builds
 * the JSON, the HTTP client posts it and leResposta digs the answer out of a 200 reply. Problems
 * come back in two ways, as a returned text beginning "Erro" or as std::runtime_error, so a caller
 * has to handle both. The body of an error status and the messages of exceptions go through
 * semChave, which masks the key.
 */
#include "tools/ManipularIA.h"

#include "platform/HttpClient.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace pelmora::tools {

using namespace Qt::StringLiterals;
using nlohmann::ordered_json;

namespace {

using Json = nlohmann::json;

// A member the reply holds with another kind than the one the answer needs.
[[noreturn]] void tipoInesperado(const char *membro)
{
    throw std::runtime_error(u"O membro \"%1\" da resposta do Gemini não é do tipo esperado"_s.arg(QLatin1StringView(membro))
                                 .toStdString());
}

// Returns a pointer into `objeto`, valid as long as that value lives. Null means the member is
// absent; a member holding JSON null still gives a pointer.
const Json *membro(const Json &objeto, const char *nome)
{
    const auto found = objeto.find(nome);
    return found == objeto.end() ? nullptr : &*found;
}

QString semChave(QString texto, const QString &chave)
{
    // An empty search text matches at every position in QString::replace, which would scatter
    // asterisks through the message.
    if (!chave.isEmpty())
        texto.replace(chave, u"***"_s);
    return texto;
}

QString enderecoDaOperacao(const ServicoIA &servico)
{
    QString base = servico.enderecoBase.trimmed();
    // Operacao begins with a slash, so trailing ones are dropped here. Doing it before the empty
    // test makes a base of blanks or bare slashes count as not configured.
    while (base.endsWith(u'/'))
        base.chop(1);
    if (base.isEmpty())
        throw std::runtime_error(
            "O endereço do serviço de I.A. não está configurado (PELMORA_GEMINI_BASE_URL); nada foi enviado.");
    // After a "?" or "#" the appended operation would land in the query or fragment instead of the
    // path.
    if (!platform::HttpClient::acceptsAddress(base) || base.contains(u'?') || base.contains(u'#'))
        throw std::runtime_error(u"O endereço do serviço de I.A. \"%1\" não é aceito: use https; nada foi enviado."_s.arg(base)
                                     .toStdString());
    return base + TManipularIA::Operacao;
}

} // namespace

QByteArray TManipularIA::corpoDaRequisicao(const QString &Pergunta)
{
    // ordered_json writes members in insertion order; plain nlohmann::json would sort them by
    // name.
    ordered_json corpo;
    corpo["contents"] = ordered_json::array(
        {ordered_json {{"role", "user"}, {"parts", ordered_json::array({ordered_json {{"text", Pergunta.toStdString()}}})}}});
    corpo["safetySettings"] = ordered_json::array({
        ordered_json {{"category", "HARM_CATEGORY_DANGEROUS_CONTENT"}, {"threshold", "BLOCK_ONLY_HIGH"}},
        ordered_json {{"category", "HARM_CATEGORY_HARASSMENT"}, {"threshold", "BLOCK_NONE"}},
    });
    corpo["generationConfig"] = ordered_json {{"temperature", 0.9}, {"topP", 1}, {"maxOutputTokens", 2048}};
    return QByteArray::fromStdString(corpo.dump());
}

QString TManipularIA::leResposta(const QByteArray &corpo)
{
    const Json resposta = Json::parse(corpo.constData(), corpo.constData() + corpo.size(), nullptr, false);
    if (resposta.is_discarded() || !resposta.is_object())
        return u"Erro: Não foi possível fazer o parsing da resposta JSON."_s;
    // An absent or empty list returns an "Erro" text, but a wrong kind throws: {"candidates": []}
    // gives the text, while {"candidates": null} throws, because null is present and is not an
    // array.
    const Json *candidates = membro(resposta, "candidates");
    if (candidates && !candidates->is_array())
        tipoInesperado("candidates");
    if (!candidates || candidates->empty())
        return u"Erro: Array \"candidates\" vazio ou não encontrado na resposta do Gemini."_s;
    const Json &candidate = candidates->front();
    if (candidate.is_null())
        return u"Erro: Objeto \"candidate\" não encontrado na resposta do Gemini."_s;
    if (!candidate.is_object())
        tipoInesperado("candidates");
    const Json *content = membro(candidate, "content");
    if (!content)
        return u"Erro: Objeto \"content\" não encontrado na resposta do Gemini."_s;
    if (!content->is_object())
        tipoInesperado("content");
    const Json *parts = membro(*content, "parts");
    if (parts && !parts->is_array())
        tipoInesperado("parts");
    if (!parts || parts->empty())
        return u"Erro: Array \"parts\" vazio ou não encontrado na resposta do Gemini."_s;
    const Json &part = parts->front();
    if (part.is_null())
        return u"Erro: Objeto \"part\" não encontrado na resposta do Gemini."_s;
    if (!part.is_object())
        tipoInesperado("parts");
    const Json *text = membro(part, "text");
    if (!text)
        return u"Erro: Campo \"text\" não encontrado na resposta do Gemini."_s;
    // A "text" that is not a string is returned as its JSON, so the number 42 gives "42".
    return QString::fromStdString(text->is_string() ? text->get<std::string>() : text->dump());
}

QString TManipularIA::ConsultarGemini(const QString &Pergunta, const QString &ApiKey, const ServicoIA &servico)
{
    if (ApiKey.isEmpty())
        return u"Erro: Chave de API não fornecida."_s;
    try {
        const QString endereco = enderecoDaOperacao(servico);
        platform::HttpClient http;
        http.setConnectTimeout(servico.tempoConexaoMs);
        // The overall limit is the sum of both waits, 120000 ms with the defaults.
        http.setTimeout(servico.tempoConexaoMs + servico.tempoRespostaMs);
        const platform::HttpResponse resposta = http.post(endereco, corpoDaRequisicao(Pergunta),
                                                          {{"Content-Type", "application/json"},
                                                           {"Accept", "application/json"},
                                                           {"x-goog-api-key", ApiKey.toUtf8()}});
        if (resposta.status != 200)
            return semChave(u"Erro HTTP %1: %2"_s.arg(resposta.status).arg(QString::fromUtf8(resposta.body)), ApiKey);
        return leResposta(resposta.body);
    } catch (const platform::HttpError &erro) {
        throw std::runtime_error(semChave(erro.message(), ApiKey).toStdString());
    } catch (const std::exception &erro) {
        // The messages thrown above were made with toStdString, hence the decoding as UTF-8 before
        // the key is masked.
        throw std::runtime_error(semChave(QString::fromUtf8(erro.what()), ApiKey).toStdString());
    }
}

} // namespace pelmora::tools
