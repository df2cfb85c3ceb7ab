/*
 * Holds the fixed vocabularies of the designer: the texts offered for choice, the values stored
 * for them, and small rules about those values. Plain lists are used where text and value are the
 * same; Opcoes pairs a shown text with its stored value, and valorDe() and textoDe() translate
 * between the two. Each list is a function-local static, built at the first call and returned by
 * const reference, so callers share one copy. The order of entries is part of a list's content,
 * and lists on the same subject may differ in it.
 */
#include "repository/Vocabulario.h"

#include <algorithm>

namespace pelmora::vocabulario {

namespace {

// The width of PAGINAS.TIPO.
constexpr qsizetype LarguraTipoPagina = 20;

// Options whose stored value is the first character of the shown text.
Opcoes porPrimeiroCaractere(const QStringList &textos)
{
    // "T-Pesquisa Campo Texto" is stored as "T", and an empty text is stored as an empty value.
    // The first characters within one list must differ, or textoDe() would find only the first of
    // the texts that share one.
    Opcoes opcoes;
    for (const QString &texto : textos)
        opcoes.append({texto, texto.left(1)});
    return opcoes;
}

} // namespace

// Compares the whole text, case included, and takes the first match. No value means the text isn't
// in the list, which differs from a found entry whose value is empty, as pesquisas() has.
std::optional<QString> valorDe(const Opcoes &opcoes, const QString &texto)
{
    const auto it = std::find_if(opcoes.cbegin(), opcoes.cend(),
                                 [&](const Opcao &opcao) { return opcao.texto == texto; });
    if (it == opcoes.cend())
        return std::nullopt;
    return it->valor;
}

// The reverse of valorDe(), with the same exact comparison; a stored value outside the list gives
// no value rather than a default text.
std::optional<QString> textoDe(const Opcoes &opcoes, const QString &valor)
{
    const auto it = std::find_if(opcoes.cbegin(), opcoes.cend(),
                                 [&](const Opcao &opcao) { return opcao.valor == valor; });
    if (it == opcoes.cend())
        return std::nullopt;
    return it->texto;
}

const QStringList &simNao()
{
    static const QStringList lista{Sim, Nao};
    return lista;
}

QString simOuNao(bool sim)
{
    return sim ? Sim : Nao;
}

const QStringList &tiposPaginaAssistente()
{
    static const QStringList lista{
        TipoPaginaBancoDeDados,   TipoPaginaFichaBD,    TipoPaginaFicha,
        TipoPaginaLogin,          TipoPaginaRelatorio,  TipoPaginaGrafico,
        TipoPaginaFichaRelatorio, TipoPaginaVazia,      TipoPaginaMenuVertical,
        TipoPaginaEtiqueta,       TipoPaginaFichaForms, TipoPaginaLinhaDoTempo,
    };
    return lista;
}

// Not the same set as tiposPaginaAssistente(): it has TipoPaginaRelatorioMD, leaves out
// TipoPaginaFicha, and writes its database form entry as a literal in place of TipoPaginaFichaBD.
const QStringList &tiposPaginaGrade()
{
    static const QStringList lista{
        TipoPaginaBancoDeDados,   QStringLiteral("Ficha (Banco de Dados)"),
        TipoPaginaLogin,          TipoPaginaRelatorio,
        TipoPaginaRelatorioMD,    TipoPaginaGrafico,
        TipoPaginaFichaRelatorio, TipoPaginaVazia,
        TipoPaginaMenuVertical,   TipoPaginaEtiqueta,
        TipoPaginaFichaForms,     TipoPaginaLinhaDoTempo,
    };
    return lista;
}

QString tipoPaginaGravado(const QString &tipoEscolhido)
{
    // Cuts the chosen text to the column's width. "Ficha (Banco de Dados)" has 22 characters and
    // is stored as "Ficha (Banco de Dado", so a stored type can't be compared directly with the
    // longer shown text.
    return tipoEscolhido.left(LarguraTipoPagina);
}

const QStringList &linguagensProjetoNovo()
{
    static const QStringList lista{LinguagemAsp,    LinguagemWap,  LinguagemAspNet, LinguagemCpp,
                                   LinguagemDelphi, LinguagemJava, LinguagemPhp};
    return lista;
}

// The same seven languages as linguagensProjetoNovo() in another order, so an index into one list
// is wrong in the other: position 2 is LinguagemDelphi here and LinguagemAspNet there.
const QStringList &linguagensListaProjetos()
{
    static const QStringList lista{LinguagemAsp,  LinguagemWap, LinguagemDelphi, LinguagemCpp,
                                   LinguagemJava, LinguagemPhp, LinguagemAspNet};
    return lista;
}

const QStringList &tiposCampoGrade()
{
    static const QStringList lista{
        TipoCampoCalendario, TipoCampoCep,          TipoCampoCombo,         TipoCampoCpf,
        TipoCampoCnpj,       TipoCampoData,         TipoCampoDinheiro,      TipoCampoEmail,
        TipoCampoFoto,       TipoCampoHora,         TipoCampoInteiro,       TipoCampoInclude,
        TipoCampoLista,      TipoCampoMemo,         TipoCampoMemoFormatado, TipoCampoNumero,
        TipoCampoPassword,   TipoCampoOculto,       TipoCampoOnOff,         TipoCampoRadio,
        TipoCampoRange,      TipoCampoSelectPicker, TipoCampoSenha,         TipoCampoSexo,
        TipoCampoSexoMFA,    TipoCampoTelefone,     TipoCampoTelefoneFixo,  TipoCampoTexto,
        TipoCampoTimestamp,  TipoCampoContagem,     TipoCampoSoma,          TipoCampoVirtual,
    };
    return lista;
}

const QStringList &colunasDeAuditoria()
{
    static const QStringList colunas = {QStringLiteral("USER1"),   QStringLiteral("USER2"), QStringLiteral("DATAUSER1"),
                                        QStringLiteral("DATAUSER2"), QStringLiteral("IP1"),   QStringLiteral("IP2"),
                                        QStringLiteral("VERSAO1"),   QStringLiteral("VERSAO2")};
    return colunas;
}

bool colunaDeAuditoria(const QString &campo)
{
    // An exact match: "IP1" is found, while "ip1" or a name with padding blanks is not.
    return colunasDeAuditoria().contains(campo);
}

const QStringList &tiposCampoPainel()
{
    // Derived from the grid's list, so a type added there appears here too. The extra type goes
    // right behind TipoCampoLista, which is at 12, so it lands at 13. If TipoCampoLista were
    // absent, indexOf() would give -1 and the extra type would come first.
    static const QStringList lista = [] {
        QStringList tipos = tiposCampoGrade();
        tipos.insert(tipos.indexOf(TipoCampoLista) + 1, TipoCampoListaProc);
        return tipos;
    }();
    return lista;
}

// A subset of tiposCampoGrade() kept by hand: 24 of its 32 types. Calendario, Combo, Include,
// MemoFormatado, Oculto, Range, SelectPicker and Virtual are left out, and a type added to the
// grid's list doesn't appear here by itself.
const QStringList &tiposCampoDominio()
{
    static const QStringList lista{
        TipoCampoCep,      TipoCampoCpf,       TipoCampoCnpj,     TipoCampoData,
        TipoCampoDinheiro, TipoCampoEmail,     TipoCampoFoto,     TipoCampoHora,
        TipoCampoInteiro,  TipoCampoLista,     TipoCampoMemo,     TipoCampoNumero,
        TipoCampoPassword, TipoCampoOnOff,     TipoCampoRadio,    TipoCampoSenha,
        TipoCampoSexo,     TipoCampoSexoMFA,   TipoCampoTelefone, TipoCampoTelefoneFixo,
        TipoCampoTexto,    TipoCampoTimestamp, TipoCampoContagem, TipoCampoSoma,
    };
    return lista;
}

const Opcoes &controlesCampo()
{
    static const Opcoes lista{
        {QStringLiteral("Combo"), ControleCombo},
        {QStringLiteral("Radio"), ControleRadio},
        {QStringLiteral("Imagem"), ControleImagem},
        {QStringLiteral("Memo (Blob de Texto)"), ControleMemo},
        {QStringLiteral("Validação - Campo Texto"), ControleValidacao},
    };
    return lista;
}

const Opcoes &pesquisas()
{
    // The stored value is the leading letter, so the text behind it can be reworded freely but its
    // first character can't change without losing the match with stored rows. The last, empty
    // entry lets an empty stored value be found by textoDe().
    static const Opcoes lista = porPrimeiroCaractere({
        QStringLiteral("T-Pesquisa Campo Texto"),
        QStringLiteral("N-Não Pesquisa"),
        QStringLiteral("D-Pesq. por Intervalo de Data"),
        QStringLiteral("I -Intervalo do Banco"),
        QStringLiteral("U -Unica opção do Banco"),
        QStringLiteral("O-Liga/Desliga"),
        QStringLiteral("M-Multipla Seleção Check"),
        QStringLiteral("S--Multipla Seleção Select"),
        QString(),
    });
    return lista;
}

const QStringList &mascaras()
{
    static const QStringList lista{MascaraCpf,  MascaraCnpj,          MascaraCep,     MascaraData,
                                   MascaraHora, MascaraDinheiroReais, MascaraDinheiro};
    return lista;
}

std::optional<int> digitosMascara(const QString &mascara)
{
    // The two money masks of mascaras() are left out because an amount has no fixed number of
    // digits. They give no value, just as an unknown or empty mask does, so callers must be ready
    // for an answer without a count.
    static const QList<std::pair<QString, int>> digitos{
        {MascaraCpf, 11}, {MascaraCnpj, 14}, {MascaraCep, 8}, {MascaraData, 8}, {MascaraHora, 6},
    };
    for (const auto &[nome, quantidade] : digitos) {
        if (nome == mascara)
            return quantidade;
    }
    return std::nullopt;
}

const Opcoes &alinhamentos()
{
    static const Opcoes lista{
        {QStringLiteral("Esquerda"), AlinhamentoEsquerda},
        {QStringLiteral("Centro"), AlinhamentoCentro},
        {QStringLiteral("Direita"), AlinhamentoDireita},
    };
    return lista;
}

// Anything other than left or right, an empty or unknown value included, comes out as "Center".
QString alinhamentoHtml(const QString &alinhamento)
{
    if (alinhamento == AlinhamentoEsquerda)
        return QStringLiteral("Left");
    if (alinhamento == AlinhamentoDireita)
        return QStringLiteral("Right");
    return QStringLiteral("Center");
}

const QStringList &funcoesAgregacao()
{
    static const QStringList lista{FuncaoSoma, FuncaoMedia, FuncaoContador, FuncaoMinimo,
                                   FuncaoMaximo};
    return lista;
}

const QStringList &tiposGrafico()
{
    // The first entry is an empty text, so the charts start at position 1.
    static const QStringList lista{QString(), GraficoPizza, GraficoBarras, GraficoLinha};
    return lista;
}

const QStringList &conexoesAsp()
{
    static const QStringList lista{ConexaoAspRs,      ConexaoAspFin,    ConexaoAspIm,
                                   ConexaoAspStok,    ConexaoAspPatrim, ConexaoAspSgrh,
                                   ConexaoAspContabil};
    return lista;
}

const QStringList &estilosTabela()
{
    static const QStringList lista{
        EstiloTabelaDisplay,
        QStringLiteral("cell-border"),
        QStringLiteral("display compact"),
        QStringLiteral("hover"),
        QStringLiteral("order-column"),
        QStringLiteral("row-border"),
        QStringLiteral("striped"),
    };
    return lista;
}

// Only an empty style is replaced, by the first entry of estilosTabela(). Other texts pass through
// without being looked up in that list.
QString estiloTabelaEfetivo(const QString &estilo)
{
    return estilo.isEmpty() ? EstiloTabelaDisplay : estilo;
}

const Opcoes &tiposTabela()
{
    // The stored values are "M" and "D".
    static const Opcoes lista =
        porPrimeiroCaractere({QStringLiteral("Master"), QStringLiteral("Detalhe")});
    return lista;
}

const Opcoes &estilosMenuListaProjetos()
{
    static const Opcoes lista =
        porPrimeiroCaractere({QStringLiteral("1-Horizontal"), QStringLiteral("2-Vertical")});
    return lista;
}

const QStringList &estilosMenuProjetoNovo()
{
    // The first entry is a single space, not an empty text, so isEmpty() is false for it. Unlike
    // estilosMenuListaProjetos(), this list has no separate shown texts.
    static const QStringList lista{QStringLiteral(" "), EstiloMenuHorizontal, EstiloMenuVertical,
                                   QStringLiteral("3")};
    return lista;
}

const Opcoes &travas()
{
    static const Opcoes lista{
        {QStringLiteral("Desbloquear"), TravaNenhuma},
        {QStringLiteral("Bloquear"), TravaEdicao},
        {QStringLiteral("Bloquear Total, nem gera"), TravaTotal},
    };
    return lista;
}

// Both locks stop editing, but only TravaTotal also stops generation in impedeGeracao(), so a page
// under TravaEdicao is still generated. An empty or unknown value stops neither.
bool impedeEdicao(const QString &trava)
{
    return trava == TravaEdicao || trava == TravaTotal;
}

bool impedeGeracao(const QString &trava)
{
    return trava == TravaTotal;
}

const Opcoes &estadosUsuario()
{
    static const Opcoes lista{
        {QStringLiteral("Ativo"), UsuarioAtivo},
        {QStringLiteral("Bloqueado"), UsuarioBloqueado},
        {QStringLiteral("Cancelado"), UsuarioCancelado},
    };
    return lista;
}

const QStringList &acessosMenu()
{
    static const QStringList lista{MenuAcessoS, MenuAcessoC};
    return lista;
}

} // namespace pelmora::vocabulario
