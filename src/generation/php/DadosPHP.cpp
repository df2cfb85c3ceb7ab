/*
 * Writes the PHP scripts that store what a page's edit form posts, one for the master table and
 * one for each detail table that is not refused. tabelaEditada reduces a table's model to what a
 * script needs, recusa decides whether a script can be written at all, and BackEnd then composes
 * it piece by piece into one text buffer. The order of the pieces is the order in which the PHP
 * runs: each uses variables set by an earlier one, from $opcao and $campos to $sql, $valores and
 * $retorno. Column and table names go into the SQL text as they are, which is why they are checked
 * beforehand, while posted values are bound as parameters.
 */
#include "generation/php/DadosPHP.h"

#include "generation/model/PageModel.h"
#include "generation/php/Login.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/PageFile.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceText.h"
#include "generation/support/SourceTable.h"
#include "generation/support/TextRoutines.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

using model::umDe;

// The width the entries of $campos are laid out in; a longer piece is kept whole.
constexpr int LarguraDaEntrada = 45;

QString alinhado(const QString &text)
{
    // The 13 characters of "['NOME'=>'ID'" are filled up to 45; a piece of 45 or more skips
    // CompletaEspacos.
    return text.size() >= LarguraDaEntrada ? text : CompletaEspacos(text, LarguraDaEntrada);
}

// An edit field of a back end, as the script posts and stores it.
struct CampoEditado
{
    QString campo;
    QString tipo;
    // For a check box of the master, its first character is the value stored when checked.
    QString valorPopup;
    // On the master, makes an ordinary field left empty be stored as '' instead of null.
    bool obrigatorio = false;
};

// What a back end writes: the table, its key, its edit fields and, for a detail table, the link to
// the master; the audit columns the table has.
struct TabelaEditada
{
    QString nome;
    // Stays "ID" when no field of the table is marked as primary key.
    QString chave = u"ID"_s;
    SourceTable::KeyKind tipoDaChave = SourceTable::KeyKind::Integer;
    bool chaveComposta = false;
    QList<CampoEditado> campos;
    // Empty when the table has no link field; recusa then refuses a detail table.
    QString ligacao;
    // A hidden link is neither filled from MASTER nor required in the request.
    bool ligacaoOculta = false;
    QStringList auditoriaInsercao;
    QStringList auditoriaAlteracao;
    // Names that anotaSeRecusado turned down; a single one is enough for no script to be written.
    QStringList nomesRecusados;
};

// A field the edit form posts under "cp" and its name: lists, and on the master ranges and combos.
bool postaComoLista(const QString &tipo, bool detalhe)
{
    // linhaDoValor and postado both ask this, so that the name a value is read from and the name
    // tested for presence are the same. Combos and ranges count as lists only on the master; in a
    // detail they are read under their plain name.
    return (!detalhe && umDe(tipo, {voc::TipoCampoCombo, voc::TipoCampoRange}))
        || umDe(tipo, {voc::TipoCampoLista, voc::TipoCampoSelectPicker, voc::TipoCampoListaProc,
                       voc::TipoCampoListaProc2, voc::TipoCampoListaPac, voc::TipoCampoSexo, voc::TipoCampoSexoMFA});
}

// Field rows that are no column of the table, and pictures, which the edit form does not post.
bool foraDoFormulario(const QString &campo, const QString &tipo)
{
    return campo == voc::TipoCampoVirtual
        || umDe(tipo, {voc::TipoCampoVirtual, voc::TipoCampoInclude, voc::TipoCampoContagem, voc::TipoCampoSoma,
                       voc::TipoCampoFoto, voc::TipoCampoImage});
}

TabelaEditada tabelaEditada(const model::Table &modelo)
{
    TabelaEditada tabela;
    tabela.nome = modelo.nome;
    auto confere = [&tabela](const QString &nome) { anotaSeRecusado(tabela.nomesRecusados, nome); };
    confere(tabela.nome);
    tabela.chaveComposta = modelo.chaveComposta;
    tabela.auditoriaInsercao = modelo.origem.auditColumns(SourceTable::Stamp::Insert);
    tabela.auditoriaAlteracao = modelo.origem.auditColumns(SourceTable::Stamp::Update);
    QString tipoDaChave = voc::TipoCampoInteiro;
    const model::Field *ligacao = modelo.ligacao();
    // A field can be key, link and edit field at once, so the three tests are independent. Key and
    // link are noted before the filter below, because the script needs them even when the form
    // cannot edit them.
    for (const model::Field &c : modelo.campos) {
        if (c.chavePrimaria) {
            tabela.chave = c.campo;
            tipoDaChave = c.tipo;
            confere(c.campo);
        }
        // Compares addresses, so the loop must go by reference; with a copy of each field the link
        // would never be recognised.
        if (&c == ligacao) {
            tabela.ligacao = c.campo;
            tabela.ligacaoOculta = c.tipo == voc::TipoCampoOculto;
            confere(c.campo);
        }
        if (!c.marcado1 || c.somenteLeitura() || foraDoFormulario(c.campo, c.tipo) || !modelo.origem.writable(c.campo))
            continue;
        confere(c.campo);
        tabela.campos += CampoEditado {c.campo, c.tipo, c.valorPopup, c.obrigatorio == voc::Sim};
    }
    // Only after the loop are the final key name and its declared type known. Without a marked key
    // it asks about "ID" as an integer.
    tabela.tipoDaChave = modelo.origem.keyKind(tabela.chave, tipoDaChave);
    return tabela;
}

// The posted value of an edit field, as the text the script stores ("null" for none).
QString linhaDoValor(const CampoEditado &campo, const QString &sufixo, bool detalhe)
{
    // The suffix belongs only to the posted name, not to the PHP variable. Field NOME of detail 2
    // is read from $_POST['NOME2'] into $vlNOME.
    const QString nome = campo.campo + sufixo;
    const QString posto = u"$_POST['%1']"_s.arg(nome);
    const QString lista = u"$_POST['cp%1']"_s.arg(nome);
    const QString variavel = u"$vl"_s + campo.campo;
    auto preenchido = [](const QString &valor) { return u"(%1 ?? '') !== ''"_s.arg(valor); };
    const QString &tipo = campo.tipo;

    // A browser sends nothing for an unchecked box, so presence alone decides. The master's
    // valorPopup "SIM" gives 'S' when checked and 'null' otherwise; a detail, or an empty
    // valorPopup, gives 'S' or 'N'.
    if (tipo == voc::TipoCampoOnOff) {
        const QString ligado = detalhe || campo.valorPopup.isEmpty() ? u"'S'"_s : phpSingleQuoted(campo.valorPopup.left(1));
        const QString desligado = detalhe || campo.valorPopup.isEmpty() ? u"'N'"_s : u"'null'"_s;
        return u"%1 = isset(%2) ? %3 : %4;"_s.arg(variavel, posto, ligado, desligado);
    }
    // These types have no "null" branch, unlike the lists and timestamps that follow.
    if (umDe(tipo, {voc::TipoCampoTelefone, voc::TipoCampoTelefoneFixo, voc::TipoCampoCpf, voc::TipoCampoCnpj,
                    voc::TipoCampoCep}))
        return u"%1 = trim(remover_simbolos(%2 ?? ''));"_s.arg(variavel, posto);
    if (postaComoLista(tipo, detalhe))
        return u"%1 = %2 ? %3 : 'null';"_s.arg(variavel, preenchido(lista), lista);
    if (tipo == voc::TipoCampoTimestamp)
        return u"%1 = %2 ? str_replace('T', ' ', %3) : \"null\";"_s.arg(variavel, preenchido(posto), posto);
    // A value of blanks only counts as none here, but one that is kept is stored untrimmed. This
    // comes before the obrigatorio test, so in a detail a required field left empty becomes null
    // too.
    if (detalhe)
        return u"%1 = trim(%2 ?? '') !== '' ? %2 : \"null\";"_s.arg(variavel, posto);
    if (campo.obrigatorio)
        return u"%1 = %2 ?? '';"_s.arg(variavel, posto);
    return u"%1 = %2 ? %3 : \"null\";"_s.arg(variavel, preenchido(posto), posto);
}

// Whether the request carried the field, so that an update changes it: a check box is carried by
// the whole form (its absence is its value), any other field by its own name.
QString postado(const CampoEditado &campo, const QString &sufixo, bool detalhe)
{
    // Asking for the box's own name would drop an unchecked box from the update, and it could then
    // never be cleared. The posted 'registro' stands for the whole form instead.
    if (campo.tipo == voc::TipoCampoOnOff)
        return u"isset($_POST['registro'])"_s;
    // The name is put together as in linhaDoValor. A field posted empty still counts as carried,
    // so an update can clear it; one that was not posted keeps its stored value.
    const QString nome = (postaComoLista(campo.tipo, detalhe) ? u"cp"_s : QString()) + campo.campo + sufixo;
    return u"array_key_exists('%1', $_POST)"_s.arg(nome);
}

// The failure answer of a back end: its status and the message, escaped, in the error box; nothing
// was written.
const char *const falhaDoBackEnd = R"php(	function falha($status, $mensagem)
	{
		http_response_code($status);
		$_SESSION['error'] = $mensagem;
		echo '<div class="container" style="text-align:center">';
		echo '<img src="/imagens/nofind.png" width="64" height="64" alt="Erro ao Logar">';
		echo '<div class="alert alert-info">Erro capturado: ' . htmlspecialchars((string) $mensagem, ENT_QUOTES) . '</div>';
		echo '<button class="btn btn-primary" onclick="history.back()">Retornar</button>';
		echo '</div>';
		echo '</body></html>';
		exit;
	}
	if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {
		falha(405, 'Gravação só pelo formulário da página.');
	}
	if (count($_POST, COUNT_RECURSIVE) >= (int) ini_get('max_input_vars')) {
		falha(413, 'O formulário chegou incompleto; nada foi gravado.');
	}
	foreach ($_POST as $postado) {
		if (is_array($postado)) {
			falha(400, 'Valor não permitido; nada foi gravado.');
		}
	}
)php";

// Opens a try block that grava closes. A pending transaction is committed first, because PDO
// throws when beginTransaction is called inside one. The rollback precedes falha, which ends the
// script.
const char16_t *const GravacaoDoRegistro = uR"php(	try {
		if ($pdo->inTransaction()) {
			$pdo->commit();
		}
		$pdo->beginTransaction();
		$stmt = $pdo->prepare($sql);
		$stmt->execute($valores);
		if (!$novo && $stmt->rowCount() !== 1) {
			$pdo->rollBack();
			falha(404, 'Registro não encontrado; nada foi gravado.');
		})php";

// Builds one script per object: dados and subDados both append to m_texto, so only one of them may
// be called, and once. Both keep the same order of steps, because pedido sets $novo and $opcao,
// valores sets $campos, comando makes $sql and $valores from these, and grava runs them.
class BackEnd
{
public:
    BackEnd(GenerationContext &context, const model::Page &pagina, const TabelaEditada &tabela)
        : m_context(context)
        , m_tabela(tabela)
        , m_titulo(pagina.titulo)
        , m_nomeArquivo(pagina.nomeArquivo.toLower())
    {
    }

    // The master's back end.
    LineBuffer dados()
    {
        cabeca(u"ISO-8859-1"_s, m_titulo, m_titulo);
        sessaoEInclusoes(phpSingleQuoted(u"location:"_s + m_nomeArquivo + u"_tela.php"_s));
        pedido(u"OPCAO"_s, false);
        valores(QString(), false);
        comando(true);
        // These lines run inside the transaction, after the execute. For an insert, the row given
        // back by RETURNING holds the new key, which goes into the return address with sucesso=I;
        // an update already knows its key in $opcao and answers with sucesso=A.
        grava({u"\t\tif ($novo) {"_s, u"\t\t\t$registro = $stmt->fetch(PDO::FETCH_ASSOC);"_s,
               u"\t\t\t$retorno = $retorno . \"?atitude=\" . urlencode((string) $registro['%1']) . \"&sucesso=I\";"_s.arg(
                   m_tabela.chave),
               u"\t\t} else {"_s,
               u"\t\t\t$retorno = $retorno . \"?atitude=\" . urlencode((string) $opcao) . \"&sucesso=A\";"_s,
               u"\t\t}"_s});
        fim();
        return m_texto;
    }

    // The back end of detail table number `numero`.
    LineBuffer subDados(int numero)
    {
        // The number ends the posted names, so detail 2 reads OPCAO2 and, for a field NOME, NOME2.
        // MASTER carries no number.
        const QString n = QString::number(numero);
        cabeca(u"UTF-8"_s, u"Sub_"_s + m_titulo, u"Gravação de Sub-Detalhe "_s + m_titulo);
        sessaoEInclusoes(phpSingleQuoted(u"location:"_s + m_nomeArquivo + u"_tela.php?atitude="_s)
                         + u" . urlencode((string) ($_POST['MASTER'] ?? ''))"_s);
        pedido(u"OPCAO"_s + n, true);
        valores(n, true);
        comando(false);
        // comando(false) asks for no key back, and the return address already names the master, so
        // nothing is added before the commit.
        grava({});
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
        // `retorno` is a PHP expression, not plain text: the caller quotes its fixed parts, and
        // subDados joins a urlencode call to them. The login test comes before the includes and
        // exits, so a request without a user never reaches them.
        m_texto << u"<?php"_s << abreSessao()
                << u"\tif (empty($_SESSION['IDUSUARIO'])) {"_s << u"\t\theader(\"Location: /index.html\");"_s
                << u"\t\texit;"_s << u"\t}"_s << u"\tinclude '../../conexao.php';"_s
                << u"\tinclude '../../funcoesbanco.php';"_s
                << u"\t$nometabela = "_s + phpSingleQuoted(m_tabela.nome) + u';'
                << u"\t$retorno = "_s + retorno + u';';
    }

    // The request's checks, and the record it names: $novo, and $opcao, the key read as the key
    // column's kind. A POST whose body PHP dropped carries no key and changes nothing.
    void pedido(const QString &opcao, bool detalhe)
    {
        // falha, defined in this text, is what the later pieces call to stop. chopped(1) takes off
        // the line break that ends the raw literal.
        m_texto << QString::fromUtf8(falhaDoBackEnd).chopped(1) << confereTokenDoFormulario();
        // A missing or blank key must be told apart from '0', the one value that means a new
        // record; otherwise an incomplete form could pass for something else.
        m_texto << u"\tif (!isset($_POST['%1']) || trim($_POST['%1']) === '') {"_s.arg(opcao)
                << u"\t\tfalha(400, 'O formulário chegou sem o registro; nada foi gravado.');"_s << u"\t}"_s
                << u"\t$novo = $_POST['%1'] === '0';"_s.arg(opcao);
        // '17' becomes 17 and 'abc' becomes false, which is answered with 400. The generated test
        // is === because a new record's 0 is also loosely equal to false.
        if (m_tabela.tipoDaChave == SourceTable::KeyKind::Integer)
            m_texto << u"\t$opcao = filter_var($_POST['%1'], FILTER_VALIDATE_INT);"_s.arg(opcao)
                    << u"\tif ($opcao === false) {"_s << u"\t\tfalha(400, 'Registro inválido; nada foi gravado.');"_s
                    << u"\t}"_s;
        else
            m_texto << u"\t$opcao = $_POST['%1'];"_s.arg(opcao);
        // A new detail record takes its link value from MASTER in comando. An update does not need
        // it, as the record is found by its own key.
        if (detalhe && !m_tabela.ligacao.isEmpty() && !m_tabela.ligacaoOculta)
            m_texto << u"\tif ($novo && trim((string) ($_POST['MASTER'] ?? '')) === '') {"_s
                    << u"\t\tfalha(400, 'O formulário chegou sem o registro mestre; nada foi gravado.');"_s << u"\t}"_s;
    }

    void valores(const QString &sufixo, bool detalhe)
    {
        // The assignments must come before the array, whose entries read the $vl variables.
        for (const CampoEditado &campo : m_tabela.campos)
            m_texto << u'\t' + linhaDoValor(campo, sufixo, detalhe);
        m_texto << u"\t$campos = ["_s;
        // Each field gives one entry with its name, value, type and whether the request carried
        // it. The last entry closes without a comma, and a table without edit fields gives an
        // empty array.
        for (qsizetype i = 0; i < m_tabela.campos.size(); ++i) {
            const CampoEditado &campo = m_tabela.campos.at(i);
            m_texto << QString(16, u' ') + alinhado(u"['NOME'=>'%1'"_s.arg(campo.campo)) + u','
                           + alinhado(u"'VALOR'=>$vl%1"_s.arg(campo.campo)) + u", 'TIPO'=>"_s
                           + phpSingleQuoted(campo.tipo) + u", 'POSTADO'=>"_s + postado(campo, sufixo, detalhe)
                           + (i + 1 < m_tabela.campos.size() ? u"],"_s : u"]"_s);
        }
        // auditoria refers to these four variables by name, so a change here has to be made there
        // as well.
        m_texto << u"\t];"_s << u"\t$datauser = date('m-d-y H:i:s');"_s << u"\t$usuario = $_SESSION['IDUSUARIO'];"_s
                << u"\t$ip = $_SESSION['IP'] ?? '';"_s << u"\t$versao = $_SESSION['VERSAO'] ?? '';"_s;
    }

    // The key the insert gives back. PDO Firebird garbles a CHAR column given back by RETURNING, so
    // a text key comes back as VARCHAR.
    QString chaveDevolvida() const
    {
        // The alias keeps the column's own name on the cast value, because dados reads the row as
        // $registro[key name].
        const QString &chave = m_tabela.chave;
        return m_tabela.tipoDaChave == SourceTable::KeyKind::Text
                 ? u"CAST(%1 AS VARCHAR(1000)) AS %1"_s.arg(chave)
                 : chave;
    }

    // The audit columns pushed with the session's values.
    static QString auditoria(const QStringList &colunas)
    {
        // Keyed by the audit column's name without its last character: USER plus one more letter
        // finds $usuario. A new kind of audit column needs an entry here, or its value would be
        // missing from the generated call.
        static const QHash<QString, QString> valores = {
            {u"USER"_s, u"$usuario"_s}, {u"DATAUSER"_s, u"$datauser"_s}, {u"VERSAO"_s, u"$versao"_s}, {u"IP"_s, u"$ip"_s}};
        QStringList nomes, variaveis;
        for (const QString &coluna : colunas) {
            nomes << phpSingleQuoted(coluna);
            variaveis << valores.value(coluna.chopped(1));
        }
        return u"\t\tarray_push($colunas, %1);\n\t\tarray_push($valores, %2);"_s.arg(nomes.join(u", "_s),
                                                                                  variaveis.join(u", "_s));
    }

    // $sql and $valores: the insert of a new record (which gives back its key when asked to) or
    // the update of the fields the request carried in the record it names.
    void comando(bool devolveChave)
    {
        // With a hidden link this is empty, and both link steps below are left out.
        const QString ligacao = m_tabela.ligacaoOculta ? QString() : m_tabela.ligacao;
        m_texto << u"\t$colunas = [];"_s << u"\t$valores = [];"_s;
        m_texto << u"\tforeach ($campos as $campo) {"_s;
        // On an insert the link is added from MASTER further down; taking it from the form as well
        // would name the column twice.
        if (!ligacao.isEmpty())
            m_texto << u"\t\tif ($novo && $campo['NOME'] === '%1') {"_s.arg(ligacao) << u"\t\t\tcontinue;"_s << u"\t\t}"_s;
        // An insert takes every field, posted or not, while an update takes only those the request
        // carried. The text "null" that linhaDoValor leaves for an empty value becomes a real null
        // here.
        m_texto << u"\t\tif (!$novo && !$campo['POSTADO']) {"_s << u"\t\t\tcontinue;"_s << u"\t\t}"_s
                << u"\t\t$colunas[] = $campo['NOME'];"_s
                << u"\t\t$valores[] = $campo['VALOR'] === \"null\" ? null : $campo['VALOR'];"_s << u"\t}"_s
                << u"\tif ($novo) {"_s;
        // Name and value both go to the front of their arrays, so position still pairs them.
        if (!ligacao.isEmpty())
            m_texto << u"\t\tarray_unshift($colunas, '%1');"_s.arg(ligacao)
                    << u"\t\tarray_unshift($valores, $_POST['MASTER']);"_s;
        if (!m_tabela.auditoriaInsercao.isEmpty())
            m_texto << auditoria(m_tabela.auditoriaInsercao);
        // Writes one "?" per column: IDMESTRE and NOME give "(IDMESTRE, NOME) VALUES (?, ?)". The
        // audit columns have to be pushed before this line to be counted.
        m_texto << u"\t\t$sql = \"INSERT INTO \" . $nometabela . \" (\" . implode(\", \", $colunas) . \") VALUES (\" . "
                   "implode(\", \", array_fill(0, count($colunas), \"?\")) . \")%1\";"_s.arg(
                       devolveChave ? u" RETURNING "_s + chaveDevolvida() : QString())
                << u"\t} else {"_s;
        if (!m_tabela.auditoriaAlteracao.isEmpty())
            m_texto << auditoria(m_tabela.auditoriaAlteracao);
        // The key's value is appended last because its "?" stands last. Columns NOME and CEP with
        // key ID give "SET NOME = ?, CEP = ? WHERE ID = ?" and three values.
        m_texto << u"\t\tif (!$colunas) {"_s << u"\t\t\tfalha(400, 'Nenhum campo enviado; nada foi gravado.');"_s
                << u"\t\t}"_s << u"\t\t$valores[] = $opcao;"_s
                << u"\t\t$sql = \"UPDATE \" . $nometabela . \" SET \" . implode(\" = ?, \", $colunas) . \" = ? WHERE %1 = ?\";"_s
                       .arg(m_tabela.chave)
                << u"\t}"_s;
    }

    // Runs $sql in a transaction of its own: an update must change exactly the one record, and a
    // database error is answered as a failure; `depois` sets $retorno before the commit.
    void grava(const QStringList &depois)
    {
        m_texto << QString::fromUtf16(GravacaoDoRegistro);
        // Placed after the row count test and before the commit, so a PDOException raised here
        // still rolls the record back.
        for (const QString &linha : depois)
            m_texto << linha;
        // The failure may have come before a transaction began, and rollBack throws without one,
        // hence the inTransaction test. falha exits, so the redirect is reached only after a
        // successful commit.
        m_texto << u"\t\t$pdo->commit();"_s << u"\t} catch (PDOException $e) {"_s
                << u"\t\tif ($pdo->inTransaction()) {"_s << u"\t\t\t$pdo->rollBack();"_s << u"\t\t}"_s
                << u"\t\tfalha(500, handleFirebirdException($e));"_s << u"\t}"_s << u"\theader($retorno);"_s;
    }

    void fim()
    {
        m_texto << u"?>"_s << u"</body>"_s << u"</html>"_s;
    }

    GenerationContext &m_context;
    // Held by reference: the caller's table must outlive this object, as the locals in both
    // callers do.
    const TabelaEditada &m_tabela;
    QString m_titulo;
    QString m_nomeArquivo;
    LineBuffer m_texto;
};

// The table's back end, or the message that stands in for it.
std::optional<QString> recusa(const TabelaEditada &tabela, const QString &arquivo, bool detalhe)
{
    // Only the first reason found is reported, and names come first. The missing link matters just
    // for a detail, since a master has nothing to be tied to.
    if (!tabela.nomesRecusados.isEmpty())
        return recusaNomes(arquivo, tabela.nomesRecusados);
    if (tabela.chaveComposta)
        return recusaChaveComposta(arquivo, tabela.nome);
    if (detalhe && tabela.ligacao.isEmpty())
        return refusals::fileNotWritten(arquivo, refusals::noLink(u"a tabela detalhe "_s + tabela.nome));
    return std::nullopt;
}

} // namespace

void GeraDadosPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const TabelaEditada tabela = tabelaEditada(model::readTable(dados));
    const model::Page pagina = model::readPage(dados);
    const QString arquivo = pagina.nomeArquivo.toLower() + u"_dados.php"_s;
    // Refusals come before the page's files are asked for, so a refused table leaves nothing
    // written.
    if (const std::optional<QString> motivo = recusa(tabela, arquivo, false)) {
        context.mensagem(*motivo);
        return;
    }
    const std::optional<PageFile> files = PageFile::forCurrentPage(context);
    if (!files)
        return;
    const LineBuffer script = BackEnd(context, pagina, tabela).dados();
    files->write(context, arquivo, script, mensagens::DadosNaoCriada);
}

void GeraSubDadosPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    // Filled at the first detail table that passes and then reused, so a page without one never
    // asks for it.
    std::optional<PageFile> files;
    const model::Page pagina = model::readPage(dados);
    db::Dataset &tabelas = dados.Tabelas;
    int numero = 1;
    // Walks the shared Tabelas dataset itself, and after a full run leaves it past the last row.
    for (tabelas.first(); !tabelas.eof(); tabelas.next()) {
        if (texto(tabelas, u"TIPO"_s) != voc::TabelaDetalhe)
            continue;
        // The first detail gets 2. Counting happens before the refusal test, so a refused table
        // still uses up its number and the posted names of the ones after it do not shift.
        ++numero;
        const TabelaEditada tabela = tabelaEditada(model::readTable(dados));
        const QString arquivo = tabela.nome.toLower() + u"_sub_dados.php"_s;
        // A refused detail is reported and skipped, and the remaining ones are still written.
        if (const std::optional<QString> motivo = recusa(tabela, arquivo, true)) {
            context.mensagem(*motivo);
            continue;
        }
        // Without the page's files no later detail could be written either, so the whole run ends
        // here.
        if (!files && !(files = PageFile::forCurrentPage(context)))
            return;
        const LineBuffer script = BackEnd(context, pagina, tabela).subDados(numero);
        files->write(context, arquivo, script, mensagens::SubDadosNaoCriada);
    }
}

} // namespace pelmora::generation::php
