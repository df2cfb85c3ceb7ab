/*
 * Turns fields and tables of the page model into pieces of PHP text that the page writers join
 * into larger lines. chavesDoCampo builds the common part of a $campos entry with numeroPhp and
 * expects its last three arguments to be PHP expressions already. Nothing here writes a file or
 * keeps state between calls.
 */
#include "generation/php/TelaDetalhesModelo.h"

#include "generation/support/SourceText.h"
#include "repository/Vocabulario.h"

namespace pelmora::generation::php::tela {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

bool caixaDeSelecao(const QString &tipo)
{
    return umDe(tipo, {voc::TipoCampoSelectPicker, voc::TipoCampoSexo, voc::TipoCampoSexoMFA});
}

QString registroNaUrl(const model::Table &tabela)
{
    // A text key is percent-encoded for the address and then HTML-escaped for the attribute around
    // it. The form value skips the first step, or a space would be posted as %20.
    return tabela.chaveDeTexto ? u"<?php echo htmlspecialchars(rawurlencode((string) $atitude), ENT_QUOTES); ?>"_s
                               : u"<?php echo (int) $atitude; ?>"_s;
}

QString registroNoFormulario(const model::Table &tabela)
{
    return tabela.chaveDeTexto ? u"<?php echo htmlspecialchars((string) $atitude, ENT_QUOTES); ?>"_s
                               : u"<?php echo (int) $atitude; ?>"_s;
}

QString numeroPhp(const QString &valor)
{
    bool ok = false;
    // "007" gives 7; "" and "3,5" do not convert and give null, so the PHP array stays valid.
    const int n = valor.toInt(&ok);
    return ok ? QString::number(n) : u"null"_s;
}

QString chavesDoCampo(const model::Field &c, const QString &origem, const QString &chave, const QString &listar)
{
    const auto q = phpSingleQuoted;
    // One arg call fills the eight places in a single pass, so a caption that holds %2 is not
    // filled in again.
    return u"'GRUPO'=>%1, 'LINHA'=>%2, 'COLUNA'=>%3, 'CAMPO'=>%4, 'TIPO'=>%5, 'CAPTION'=>%6, 'TAMANHO'=>%7, "
           "'OBRIGATORIO'=>%8, "_s
               .arg(q(c.grupo), numeroPhp(c.linha), numeroPhp(c.comprimento), q(c.campo), q(c.tipo), q(c.titulo),
                    numeroPhp(c.tamanho), q(c.obrigatorio))
        + u"'TABELAORIGEM'=>%1, 'CHAVE'=>%2, 'LISTAR'=>%3"_s.arg(origem, chave, listar);
}

QStringList avisosDeListaIncompleta(const model::Field &c)
{
    const QString fim = u"\nImpossivel Prosseguir"_s;
    QStringList avisos;
    if (c.tabelaOrigem.isEmpty())
        avisos += u"Tabela Origem para o campo "_s + c.campo + u" está vazia."_s + fim;
    if (c.campoChave.isEmpty())
        avisos += u"O Campo chave para o campo "_s + c.campo + u" está vazio."_s + fim;
    if (c.mostrarCampo.isEmpty())
        avisos += u"Os valores a seres listado para o campo "_s + c.campo + u" está vazio."_s + fim;
    return avisos;
}

} // namespace pelmora::generation::php::tela
