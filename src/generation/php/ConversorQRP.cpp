/*
 * Turns the text form of a banded report layout into the skeleton of a PHP page. BitBtn1Click
 * drives it: leLayout reads and decodes the file into lines, then EsqueletoPHP writes the page
 * around the band names that faixas picks out with ObtemNomeObjeto. One list of names feeds both
 * the CSS classes and the divisions, so the two agree in name and order. Nothing is saved to disk:
 * the result stays in MemoPHP.
 */
#include "generation/php/ConversorQRP.h"

#include "shell/UserInterface.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/SourceText.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QStringDecoder>

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;

namespace {

// The names of the layout's bands, in order.
QStringList faixas(const QStringList &layout)
{
    QStringList nomes;
    for (const QString &linha : layout) {
        // ObtemNomeObjeto accepts only a line that begins with "object ", so the indentation of
        // nested objects has to go first.
        const QString aparada = linha.trimmed();
        if (aparada.toUpper().contains(u"TQRBAND"_s))
            nomes += ObtemNomeObjeto(aparada);
    }
    return nomes;
}

} // namespace

QString BuscaTextoMemo(const QStringList &memo, const QString &texto, bool diferenciaMaiusculas)
{
    // An empty text would be found at position 0 of the first line and give that whole line back.
    if (texto.isEmpty())
        return QString();
    const Qt::CaseSensitivity caso = diferenciaMaiusculas ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const QString &linha : memo) {
        const qsizetype onde = diferenciaMaiusculas ? linha.indexOf(texto, 0, caso) : linha.toUpper().indexOf(texto.toUpper());
        if (onde >= 0)
            return linha.mid(onde);
    }
    return QString();
}

QString ObtemNomeObjeto(const QString &linha)
{
    if (!linha.startsWith(u"object "_s))
        return QString();
    const qsizetype doisPontos = linha.indexOf(u':');
    if (doisPontos < 0)
        return QString();
    // The name is what stands between the last blank before the colon and the colon. In "object
    // QRBand1: TQRBand" the colon is at 14 and the blank at 6, so 7 characters are taken from
    // position 7: "QRBand1".
    const qsizetype branco = linha.lastIndexOf(u' ', doisPontos);
    return linha.mid(branco + 1, doisPontos - branco - 1);
}

const char16_t *const CabecaDoEsqueleto = uR"php(<link rel="icon" href="imagens/icone.png">
<link rel="stylesheet" href="/tabelarel.css">
<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.css">
<script src="/bootstrap-5.1.3-dist/js/jquery.min.js"></script>
<script src="/bootstrap-5.1.3-dist/js/bootstrap.min.js"></script>
<meta name="robots" content="noindex, nofollow">
<style>
 /* Estilos globais - simulando as propriedades do QuickRep */
    body {
        font-family: Arial;
        font-size: 13pt;
        color: black;
        width: 210mm;
        margin: 0 auto;
        padding: 10mm 20mm;
    })php";

QStringList EsqueletoPHP(const QStringList &layout, const QString &autor)
{
    const QStringList nomes = faixas(layout);
    LineBuffer texto;
    texto << u"<!DOCTYPE html>"_s << u"<html lang=\"pt\">"_s << u"<head>"_s << u"<meta charset=\"UTF-8\">"_s
          << u"<title>"_s + htmlEscaped(BuscaTextoMemo(layout, u"ReportTitle = "_s, false)) + u"</title>"_s
          << u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"_s
          << u"<meta name=\"description\" content=\"Listagem de Convênios\">"_s
          << u"<meta name=\"author\" content=\""_s + htmlEscaped(autor) + u"\">"_s
          << QString::fromUtf16(CabecaDoEsqueleto);
    // These rules fall inside the style element that CabecaDoEsqueleto opens and leaves open; it
    // is closed only after the loop.
    for (const QString &nome : nomes)
        texto << u"    ."_s + nome + u" {"_s << u"    }"_s;
    texto << u"</style>"_s << u"</head>"_s << u"<body>"_s << u"<?php"_s << u"if ( ! session_id() ) @ session_start();"_s
          << u"include \"../../conexao.php\";"_s << u"?>"_s;
    for (const QString &nome : nomes)
        texto << u"    <div class=\""_s + htmlEscaped(nome) + u"\">"_s << u"    </div>"_s;
    texto << u"</div>"_s << u"</body>"_s << u"</html>"_s;
    return texto.lines();
}

std::optional<QStringList> leLayout(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = arquivo.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    // The decoder converts when its result is assigned to a QString, so the error state means
    // something only after that assignment. One invalid sequence makes the whole file be read
    // again as Windows-1252.
    if (utf8.hasError())
        texto = platform::fromWindows1252(bytes);
    return LineBuffer::fromText(texto).lines();
}

TQRP_PHP::TQRP_PHP(shell::UserInterface &ui, QString autor)
    : m_ui(ui)
    , m_autor(std::move(autor))
{
}

void TQRP_PHP::BitBtn1Click()
{
    const std::optional<QStringList> layout = leLayout(w_Arquivo);
    if (!layout) {
        m_ui.showMessage(shell::MessageKind::Plain, u"Não foi possível abrir o arquivo: "_s + w_Arquivo);
        return;
    }
    // MemoQRP is replaced first because the skeleton is built from it.
    MemoQRP = *layout;
    MemoPHP = EsqueletoPHP(MemoQRP, m_autor);
}

} // namespace pelmora::generation::php
