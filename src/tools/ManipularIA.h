#pragma once

#include <QString>

namespace pelmora::tools {

// Where the generative-AI service is and how long a request may wait. The base address is the
// scheme and host (and port) of the service, with no path: https, or http to this computer.
struct ServicoIA
{
    QString enderecoBase;
    int tempoConexaoMs = 60000;
    int tempoRespostaMs = 60000;
};

// The request to the generative-AI service: the question goes as the user's one text part, and the
// answer is the text of the first part of the first candidate.
class TManipularIA
{
public:
    // The marker of an API key that was not filled in.
    inline static const QString ChaveNaoPreenchida = QStringLiteral("SUA_CHAVE_DE_API_AQUI");
    // The path of the operation, after the base address.
    inline static const QString Operacao = QStringLiteral("/v1beta/models/gemini-2.0-flash:generateContent");

    // The answer's text, or a text beginning "Erro" for a missing key, a reply without the answer
    // or a status other than 200. A failed request, an unset or refused base address and a reply
    // member of an unexpected kind throw std::runtime_error; no text it returns or throws holds the
    // key. The key travels in the request's API-key header only.
    static QString ConsultarGemini(const QString &Pergunta, const QString &ApiKey, const ServicoIA &servico);

    // The request's body: compact JSON in UTF-8, its members in the service's order.
    static QByteArray corpoDaRequisicao(const QString &Pergunta);
    // What the reply's body says: the answer's text or an "Erro" text.
    static QString leResposta(const QByteArray &corpo);
};

} // namespace pelmora::tools
