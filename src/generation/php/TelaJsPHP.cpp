/*
 * Writes a PHP page that answers one record of the current table as JSON. consultaDe turns the
 * model's fields into the parts of a SELECT and collects the names that cannot go into SQL, sql()
 * joins those parts, and feed() wraps the statement in the PHP that checks the id, binds it and
 * encodes the row. GeraTelaJsPHP runs these steps in that order and stops with a message, before
 * touching the disk, when a name is refused or the key is composite.
 */
#include "generation/php/TelaJsPHP.h"

#include "generation/model/PageModel.h"
#include "generation/php/Login.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceTable.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// The feed's statement over the current table: its key, its selected columns and its joins.
struct ConsultaDoRegistro
{
    QString tabela;
    QString chave = u"ID"_s;
    QStringList colunas;
    QStringList juncoes;
    QStringList nomesRecusados;
    bool chaveDeTexto = false;
    bool chaveComposta = false;

    QString sql() const
    {
        // The key leads the selection, which is why consultaDe leaves it out of the plain columns.
        // The joins bring their own leading space.
        QStringList selecao = {u"A."_s + chave};
        selecao += colunas;
        QString texto = u"SELECT "_s + selecao.join(u", "_s) + u" FROM "_s + tabela + u" A"_s;
        for (const QString &juncao : juncoes)
            texto += juncao;
        return texto + u" WHERE A."_s + chave + u" = ?"_s;
    }
};

ConsultaDoRegistro consultaDe(const model::Table &tabela)
{
    ConsultaDoRegistro consulta;
    consulta.tabela = tabela.nome;
    // Names are joined into the statement as text and cannot be bound, so each one is checked
    // here. Refused names pile up and are reported together by GeraTelaJsPHP.
    auto confere = [&consulta](const QString &nome) { anotaSeRecusado(consulta.nomesRecusados, nome); };
    confere(consulta.tabela);
    // The key is read among all the table's rows when the grid's filter leaves it out, as the edit
    // page's lists read it, so that the feed answers the row their buttons name.
    if (!tabela.chaves().isEmpty())
        consulta.chave = tabela.ultimaChave();
    else if (!tabela.chaveDaTabela.isEmpty())
        consulta.chave = tabela.chaveDaTabela;
    confere(consulta.chave);
    consulta.chaveComposta = tabela.chaveComposta;
    // Needs the final key, so it follows the choice above; feed() uses it to decide how the id is
    // read from the request.
    consulta.chaveDeTexto =
        tabela.origem.keyKind(consulta.chave, tabela.tipoDe(consulta.chave)) == SourceTable::KeyKind::Text;
    // Numbers the joins T1, T2 and so on, so that two fields looking up the same table get
    // separate aliases.
    int lista = 0;
    for (const model::Field &c : tabela.campos) {
        if (!c.marcado1 || c.tipo == voc::TipoCampoVirtual)
            continue;
        if (c.tipo == voc::TipoCampoDinheiro) {
            confere(c.campo);
            // The cast would lose the column's name, so the alias gives it back and the JSON key
            // stays the field's name.
            consulta.colunas += u"CAST(A.%1 AS NUMERIC(12,2)) AS %1"_s.arg(c.campo);
        } else if (c.busca()) {
            for (const QString &nome : {c.campo, c.tabelaOrigem, c.campoChave, c.mostrarCampo})
                confere(nome);
            const QString alias = u"T"_s + QString::number(++lista);
            // For a field CIDADE that looks up NOME in CIDADES by ID, the first join reads LEFT
            // JOIN CIDADES T1 ON (T1.ID = A.CIDADE), and the name comes back as CIDADES_NOME. A
            // mandatory field joins with INNER, so a record whose value has no match there is not
            // returned at all.
            consulta.juncoes += u"%1 JOIN %2 %3 ON (%3.%4 = A.%5)"_s.arg(
                c.obrigatorio == voc::Sim ? u" INNER"_s : u" LEFT"_s, c.tabelaOrigem, alias, c.campoChave, c.campo);
            consulta.colunas += u"A."_s + c.campo;
            consulta.colunas += u"%1.%2 AS %3_%2"_s.arg(alias, c.mostrarCampo, c.tabelaOrigem);
        } else if (c.visivelNaLista() && c.campo != consulta.chave) {
            confere(c.campo);
            consulta.colunas += u"A."_s + c.campo;
        }
    }
    return consulta;
}

// The feed's reading of the record and its answer in JSON.
const char16_t *const ConsultaDoFeed = uR"php(if ($id === false || $id === null || $id === '') {
	http_response_code(400);
	echo json_encode(["error" => "Registro inválido"]);
	exit;
}
try {
	$stmt = $pdo->prepare($sql);
	$stmt->execute([$id]);
	$result = $stmt->fetch(PDO::FETCH_ASSOC);
} catch (PDOException $e) {
	http_response_code(500);
	error_log("Firebird Error: " . $e->getMessage());
	echo json_encode(["error" => "Erro no banco de dados: " . $e->getMessage()]);
	exit;
}

// Obter o resultado
// Garantir que o resultado esteja em UTF-8
if (is_array($result)) {
	foreach ($result as $key => $value) {
		// Verifica se o valor não é nulo antes de chamar o iconv; um texto que já é UTF-8 fica como está
		if ($value !== null && preg_match('//u', (string) $value) !== 1) {
			$result[$key] = iconv('ISO-8859-1', 'UTF-8', (string) $value);
		}
	}
}
// Retornar o resultado em JSON
echo json_encode($result, JSON_UNESCAPED_UNICODE);
?>)php";

LineBuffer feed(const ConsultaDoRegistro &consulta)
{
    LineBuffer texto;
    // For a numeric key, filter_input gives null when id is absent and false when it is no
    // integer; for a text key, an absent id or an array becomes ''. The reading code below answers
    // status 400 to all three, so both forms must keep to these values.
    texto << u"<?php"_s << loginDoFeed() << u"// Configurar o cabeçalho HTTP"_s
          << u"header('Content-Type: application/json; charset=utf-8');"_s << u"// Conexão com o banco de dados"_s
          << u"include \"../../conexao.php\";"_s << QString() << u"// Construir a consulta SQL"_s
          << u"$sql = "_s + phpDoubleQuoted(consulta.sql()) + u';'
          << (consulta.chaveDeTexto ? u"$id = is_string($_GET['id'] ?? null) ? $_GET['id'] : '';"_s
                                    : u"$id = filter_input(INPUT_GET, 'id', FILTER_VALIDATE_INT);"_s)
          << QString::fromUtf16(ConsultaDoFeed);
    return texto;
}

} // namespace

void GeraTelaJsPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const ConsultaDoRegistro consulta = consultaDe(model::readTable(dados));
    const QString arquivo = consulta.tabela + u"_tela_js.php"_s;
    if (!consulta.nomesRecusados.isEmpty()) {
        context.mensagem(recusaNomes(arquivo.toLower(), consulta.nomesRecusados));
        return;
    }
    if (consulta.chaveComposta) {
        context.mensagem(recusaChaveComposta(arquivo.toLower(), consulta.tabela));
        return;
    }
    const OutputFolder output(texto(dados.Projeto, u"CAMINHO"_s));
    // The folder is made of the project's path, the page's path and its default table, with the
    // parts below the project put in lower case.
    const QString path = output.below(
        {texto(dados.Paginas, u"CAMINHO"_s), texto(dados.Paginas, u"TABELAPADRAO"_s), arquivo}, LetterCase::Lower);
    saveLines(path, feed(consulta).lines(), FileEncoding::Utf8WithBom);
}

} // namespace pelmora::generation::php
