/*
 * Small string helpers that return a new text and leave their arguments as they are.
 */
#include "generation/support/TextRoutines.h"

namespace pelmora::generation {

QString SubstituiPrimeira(const QString &texto, const QString &antigo, const QString &novo)
{
    // indexOf finds an empty text at position 0, so an empty antigo is ruled out first.
    const qsizetype posicao = antigo.isEmpty() ? -1 : texto.indexOf(antigo);
    if (posicao < 0)
        return texto;
    return texto.left(posicao) + novo + texto.mid(posicao + antigo.size());
}

QString SubstituiTodas(const QString &texto, const QString &antigo, const QString &novo)
{
    QString resultado = texto;
    if (antigo.isEmpty())
        return resultado;
    // The bound ends the loop even when novo contains antigo: "a" with a replaced by aa stops
    // after two rounds as "aaa".
    const qsizetype rodadas = texto.size() + 1;
    for (qsizetype rodada = 0; rodada < rodadas; ++rodada) {
        const qsizetype posicao = resultado.indexOf(antigo);
        if (posicao < 0)
            break;
        resultado.replace(posicao, 1, novo);
    }
    return resultado;
}

QString CompletaEspacos(const QString &texto, int largura)
{
    if (largura <= 0)
        return {};
    // leftJustified pads but does not cut, hence left first: at width 4, "abcdef" gives "abcd" and
    // "ab" gets two blanks.
    return texto.left(largura).leftJustified(largura, u' ');
}

} // namespace pelmora::generation
