#include "generation/php/DadosPHP.h"

#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/PageFile.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceText.h"
#include "generation/support/TextRoutines.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <algorithm>
#include <optional>

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// The width the entries of $campos are laid out in; a longer piece is kept whole.
constexpr int LarguraDaEntrada = 45;

QString alinhado(const QString &text)
{
    return text.size() >= LarguraDaEntrada ? text : CompletaEspacos(text, LarguraDaEntrada);
}

// An edit field of a back end, as the script posts and stores it.
struct CampoEditado
{
    QString campo;
    QString tipo;
    QString valorPopup;
    bool obrigatorio = false;
};

// What a back end writes: the table, its key, its edit fields and, for a detail table, the link to
// the master.
struct TabelaEditada
{
    QString nome;
    QString chave = u"ID"_s;
    QList<CampoEditado> campos;
    QString ligacao;
    bool ligacaoOculta = false;
    QStringList nomesRecusados;
};

bool umDe(const QString &valor, std::initializer_list<QString> valores)
{
    return std::find(valores.begin(), valores.end(), valor) != valores.end();
}

// Field rows that are no column of the table, and pictures, which the edit form does not post.
bool foraDoFormulario(const QString &campo, const QString &tipo)
{
    return campo == voc::TipoCampoVirtual
        || umDe(tipo, {voc::TipoCampoVirtual, voc::TipoCampoInclude, voc::TipoCampoContagem, voc::TipoCampoSoma,
                       voc::TipoCampoFoto, voc::TipoCampoImage});
}

TabelaEditada leTabelaEditada(repository::Dados &dados)
{
    TabelaEditada tabela;
    tabela.nome = texto(dados.Tabelas, u"NOME"_s);
    auto confere = [&tabela](const QString &nome) { anotaSeRecusado(tabela.nomesRecusados, nome); };
    confere(tabela.nome);
    db::Dataset &campos = dados.Campos;
    for (campos.first(); !campos.eof(); campos.next()) {
        CampoEditado campo {texto(campos, u"CAMPO"_s), texto(campos, u"TIPO"_s), texto(campos, u"VALORPOPUP"_s),
                            texto(campos, u"OBRIGATORIO"_s) == voc::Sim};
        if (texto(campos, u"CHAVEPRIMARIA"_s) == voc::Sim) {
            tabela.chave = campo.campo;
            confere(campo.campo);
        }
        if (tabela.ligacao.isEmpty() && !texto(campos, u"LIGACAO"_s).trimmed().isEmpty()) {
            tabela.ligacao = campo.campo;
            tabela.ligacaoOculta = campo.tipo == voc::TipoCampoOculto;
            confere(campo.campo);
        }
        if (texto(campos, u"MARCADO1"_s) != voc::Sim || texto(campos, u"LEITURASOMENTE"_s) == voc::Sim
            || foraDoFormulario(campo.campo, campo.tipo))
            continue;
        confere(campo.campo);
        tabela.campos += campo;
    }
    return tabela;
}

// The posted value of an edit field, as the text the script stores ("null" for none).
QString linhaDoValor(const CampoEditado &campo, const QString &sufixo, bool detalhe)
{
    const QString nome = campo.campo + sufixo;
    const QString posto = u"$_POST['%1']"_s.arg(nome);
    const QString lista = u"$_POST['cp%1']"_s.arg(nome);
    const QString variavel = u"$vl"_s + campo.campo;
    auto preenchido = [](const QString &valor) { return u"(%1 ?? '') !== ''"_s.arg(valor); };
    const QString &tipo = campo.tipo;

    if (tipo == voc::TipoCampoOnOff) {
        const QString ligado = detalhe || campo.valorPopup.isEmpty() ? u"'S'"_s : phpSingleQuoted(campo.valorPopup.left(1));
        const QString desligado = detalhe || campo.valorPopup.isEmpty() ? u"'N'"_s : u"'null'"_s;
        return u"%1 = isset(%2) ? %3 : %4;"_s.arg(variavel, posto, ligado, desligado);
    }
    if (umDe(tipo, {voc::TipoCampoTelefone, voc::TipoCampoTelefoneFixo, voc::TipoCampoCpf, voc::TipoCampoCnpj,
                    voc::TipoCampoCep}))
        return u"%1 = trim(remover_simbolos(%2 ?? ''));"_s.arg(variavel, posto);
    const bool listaDoMestre = !detalhe && umDe(tipo, {voc::TipoCampoCombo, voc::TipoCampoRange});
    if (listaDoMestre
        || umDe(tipo, {voc::TipoCampoLista, voc::TipoCampoSelectPicker, voc::TipoCampoListaProc,
                       voc::TipoCampoListaProc2, voc::TipoCampoListaPac, voc::TipoCampoSexo, voc::TipoCampoSexoMFA}))
        return u"%1 = %2 ? %3 : 'null';"_s.arg(variavel, preenchido(lista), lista);
    if (tipo == voc::TipoCampoTimestamp)
        return u"%1 = %2 ? str_replace('T', ' ', %3) : \"null\";"_s.arg(variavel, preenchido(posto), posto);
    if (detalhe)
        return u"%1 = trim(%2 ?? '') !== '' ? %2 : \"null\";"_s.arg(variavel, posto);
    if (campo.obrigatorio)
        return u"%1 = %2 ?? '';"_s.arg(variavel, posto);
    return u"%1 = %2 ? %3 : \"null\";"_s.arg(variavel, preenchido(posto), posto);
}

class BackEnd
{
public:
    BackEnd(GenerationContext &context, const TabelaEditada &tabela)
        : m_context(context)
        , m_tabela(tabela)
        , m_titulo(texto(context.dados.Paginas, u"TITULO"_s))
        , m_nomeArquivo(texto(context.dados.Paginas, u"NOMEARQUIVO"_s).toLower())
    {
    }

    // The master's back end.
    LineBuffer dados()
    {
        cabeca(u"ISO-8859-1"_s, m_titulo, m_titulo);
        sessaoEInclusoes(phpSingleQuoted(u"location:"_s + m_nomeArquivo + u"_tela.php"_s));
        valores(QString(), false);
        comando(u"OPCAO"_s, true);
        m_texto << u"\t$stmt = $pdo->prepare($sql);"_s << u"\t$stmt->execute($valores);"_s
                << u"\tif (%1) {"_s.arg(novoRegistro(u"OPCAO"_s)) << u"\t\t$novo = $stmt->fetch(PDO::FETCH_ASSOC);"_s
                << u"\t\t$retorno = $retorno . \"?atitude=\" . urlencode((string) $novo['%1']) . \"&sucesso=I\";"_s.arg(
                       m_tabela.chave)
                << u"\t} else {"_s
                << u"\t\t$retorno = $retorno . \"?atitude=\" . urlencode((string) $_POST['OPCAO']) . \"&sucesso=A\";"_s
                << u"\t}"_s << u"\theader($retorno);"_s;
        fim();
        return m_texto;
    }

    // The back end of detail table number `numero`.
    LineBuffer subDados(int numero)
    {
        const QString n = QString::number(numero);
        cabeca(u"UTF-8"_s, u"Sub_"_s + m_titulo, u"Gravação de Sub-Detalhe "_s + m_titulo);
        sessaoEInclusoes(phpSingleQuoted(u"location:"_s + m_nomeArquivo + u"_tela.php?atitude="_s)
                         + u" . urlencode((string) ($_POST['MASTER'] ?? ''))"_s);
        valores(n, true);
        comando(u"OPCAO"_s + n, false);
        m_texto << u"\ttry {"_s << u"\t\t$stmt = $pdo->prepare($sql);"_s << u"\t\t$stmt->execute($valores);"_s
                << u"\t\theader($retorno);"_s << u"\t} catch (PDOException $e) {"_s
                << u"\t\t$_SESSION['error'] = handleFirebirdException($e);"_s
                << u"\t\techo '<div class=\"container\" style=\"text-align:center\">';"_s
                << u"\t\techo '<img src=\"/imagens/nofind.png\" width=\"64\" height=\"64\" alt=\"Erro ao Logar\">';"_s
                << u"\t\techo '<div class=\"alert alert-info\">Erro capturado: ' . htmlspecialchars((string) "
                   "$_SESSION['error'], ENT_QUOTES) . '</div>';"_s
                << u"\t\techo '<button class=\"btn btn-primary\" onclick=\"history.back()\">Retornar</button>';"_s
                << u"\t\techo '</div>';"_s << u"\t}"_s;
        fim();
        return m_texto;
    }

private:
    void cabeca(const QString &charset, const QString &titulo, const QString &descricao)
    {
        m_texto << u"<!DOCTYPE html>"_s << u"<html lang=\"pt\">"_s << u"<head>"_s
                << u"<meta charset=\"%1\">"_s.arg(charset) << u"<title>"_s + htmlEscaped(titulo) + u"</title>"_s
                << u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"_s
                << u"<meta name=\"description\" content=\""_s + htmlEscaped(descricao) + u"\">"_s
                << u"<meta name=\"author\" content=\""_s + htmlEscaped(m_context.autor) + u"\">"_s
                << u"<link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/css/bootstrap.css\">"_s
                << u"<script src=\"/bootstrap-5.1.3-dist/js/bootstrap.min.js\"></script>"_s << u"</head>"_s
                << u"<body>"_s;
    }

    void sessaoEInclusoes(const QString &retorno)
    {
        m_texto << u"<?php"_s << u"\tif ( ! session_id() ) @ session_start();"_s
                << u"\tif (empty($_SESSION['IDUSUARIO'])) {"_s << u"\t\theader(\"Location: index.html\");"_s
                << u"\t\texit;"_s << u"\t}"_s << u"\tinclude '../../conexao.php';"_s
                << u"\tinclude '../../funcoesbanco.php';"_s
                << u"\t$nometabela = "_s + phpSingleQuoted(m_tabela.nome) + u';'
                << u"\t$retorno = "_s + retorno + u';';
    }

    void valores(const QString &sufixo, bool detalhe)
    {
        for (const CampoEditado &campo : m_tabela.campos)
            m_texto << u'\t' + linhaDoValor(campo, sufixo, detalhe);
        m_texto << u"\t$campos = ["_s;
        for (qsizetype i = 0; i < m_tabela.campos.size(); ++i) {
            const CampoEditado &campo = m_tabela.campos.at(i);
            m_texto << QString(16, u' ') + alinhado(u"['NOME'=>'%1'"_s.arg(campo.campo)) + u','
                           + alinhado(u"'VALOR'=>$vl%1"_s.arg(campo.campo)) + u", 'TIPO'=>"_s
                           + phpSingleQuoted(campo.tipo) + (i + 1 < m_tabela.campos.size() ? u"],"_s : u"]"_s);
        }
        m_texto << u"\t];"_s << u"\t$datauser = date('m-d-y H:i:s');"_s << u"\t$usuario = $_SESSION['IDUSUARIO'];"_s
                << u"\t$ip = $_SESSION['IP'] ?? '';"_s << u"\t$versao = $_SESSION['VERSAO'] ?? '';"_s;
    }

    static QString novoRegistro(const QString &opcao)
    {
        return u"($_POST['%1'] ?? '0') === '0'"_s.arg(opcao);
    }

    // $sql and $valores: the insert of a new record (which gives back its key when asked to) or
    // the update of the posted one.
    void comando(const QString &opcao, bool devolveChave)
    {
        const QString ligacao = m_tabela.ligacaoOculta ? QString() : m_tabela.ligacao;
        m_texto << u"\t$colunas = [];"_s << u"\t$valores = [];"_s;
        m_texto << u"\tforeach ($campos as $campo) {"_s;
        if (!ligacao.isEmpty())
            m_texto << u"\t\tif (%1 && $campo['NOME'] === '%2') {"_s.arg(novoRegistro(opcao), ligacao) << u"\t\t\tcontinue;"_s
                    << u"\t\t}"_s;
        m_texto << u"\t\t$colunas[] = $campo['NOME'];"_s
                << u"\t\t$valores[] = $campo['VALOR'] === \"null\" ? null : $campo['VALOR'];"_s << u"\t}"_s
                << u"\tif (%1) {"_s.arg(novoRegistro(opcao));
        if (!ligacao.isEmpty())
            m_texto << u"\t\tarray_unshift($colunas, '%1');"_s.arg(ligacao)
                    << u"\t\tarray_unshift($valores, $_POST['MASTER'] ?? '');"_s;
        m_texto << u"\t\tarray_push($colunas, 'USER1', 'DATAUSER1', 'VERSAO1', 'IP1');"_s
                << u"\t\tarray_push($valores, $usuario, $datauser, $versao, $ip);"_s
                << u"\t\t$sql = \"INSERT INTO \" . $nometabela . \" (\" . implode(\", \", $colunas) . \") VALUES (\" . "
                   "implode(\", \", array_fill(0, count($colunas), \"?\")) . \")%1\";"_s.arg(
                       devolveChave ? u" RETURNING "_s + m_tabela.chave : QString())
                << u"\t} else {"_s << u"\t\tarray_push($colunas, 'USER2', 'DATAUSER2', 'VERSAO2', 'IP2');"_s
                << u"\t\tarray_push($valores, $usuario, $datauser, $versao, $ip, $_POST['%1']);"_s.arg(opcao)
                << u"\t\t$sql = \"UPDATE \" . $nometabela . \" SET \" . implode(\" = ?, \", $colunas) . \" = ? WHERE %1 = ?\";"_s
                       .arg(m_tabela.chave)
                << u"\t}"_s;
    }

    void fim()
    {
        m_texto << u"?>"_s << u"</body>"_s << u"</html>"_s;
    }

    GenerationContext &m_context;
    const TabelaEditada &m_tabela;
    QString m_titulo;
    QString m_nomeArquivo;
    LineBuffer m_texto;
};

// The table's back end, or the message that stands in for it.
std::optional<QString> recusa(const TabelaEditada &tabela, const QString &arquivo, bool detalhe)
{
    if (!tabela.nomesRecusados.isEmpty())
        return recusaNomes(arquivo, tabela.nomesRecusados);
    if (detalhe && tabela.ligacao.isEmpty())
        return refusals::fileNotWritten(arquivo, refusals::noLink(u"a tabela detalhe "_s + tabela.nome));
    return std::nullopt;
}

} // namespace

void GeraDadosPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const TabelaEditada tabela = leTabelaEditada(dados);
    const QString arquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s).toLower() + u"_dados.php"_s;
    if (const std::optional<QString> motivo = recusa(tabela, arquivo, false)) {
        context.mensagem(*motivo);
        return;
    }
    const std::optional<PageFile> files = PageFile::forCurrentPage(context);
    if (!files)
        return;
    const LineBuffer script = BackEnd(context, tabela).dados();
    files->write(context, arquivo, script, mensagens::DadosNaoCriada);
}

void GeraSubDadosPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    std::optional<PageFile> files;
    db::Dataset &tabelas = dados.Tabelas;
    int numero = 1;
    for (tabelas.first(); !tabelas.eof(); tabelas.next()) {
        if (texto(tabelas, u"TIPO"_s) != voc::TabelaDetalhe)
            continue;
        ++numero;
        const TabelaEditada tabela = leTabelaEditada(dados);
        const QString arquivo = tabela.nome.toLower() + u"_sub_dados.php"_s;
        if (const std::optional<QString> motivo = recusa(tabela, arquivo, true)) {
            context.mensagem(*motivo);
            continue;
        }
        if (!files && !(files = PageFile::forCurrentPage(context)))
            return;
        const LineBuffer script = BackEnd(context, tabela).subDados(numero);
        files->write(context, arquivo, script, mensagens::SubDadosNaoCriada);
    }
}

} // namespace pelmora::generation::php
