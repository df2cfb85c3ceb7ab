<?php
// As linhas de CLIENTE para a página de listagem, em JSON
if ( ! session_id() ) {
	session_set_cookie_params(['httponly' => true, 'samesite' => 'Lax']);
	@ session_start();
}
if (empty($_SESSION['IDUSUARIO'])) {
	http_response_code(401);
	header("Content-Type: application/json");
	echo json_encode(["error" => "Sessão expirada: entre no sistema novamente."]);
	exit;
}
include "../../conexao.php";
include "../../funcoes.php";
header("Content-Type: application/json");
header("X-Content-Type-Options: nosniff");
header("X-Frame-Options: DENY");

function textoPedido($valor)
{
    $texto = is_string($valor) ? trim($valor) : "";
    if (strlen($texto) > 1000) {
        recusaPedido("Pesquisa longa demais");
    }
    return $texto;
}

function recusaPedido($mensagem)
{
    http_response_code(400);
    echo json_encode(["error" => $mensagem]);
    exit;
}

// O pedido da tabela: página, pesquisa e ordem, só pelas colunas que a página oferece.
function pedidoListagem(array $colunas)
{
    $pedido = [
        "draw" => (int) textoPedido($_GET["draw"] ?? "1"),
        "inicio" => max(0, (int) textoPedido($_GET["start"] ?? "0")),
        "quantidade" => (int) textoPedido($_GET["length"] ?? "2000"),
        "busca" => textoPedido($_GET["search"]["value"] ?? ""),
        "buscas" => [],
        "ordem" => null,
        "direcao" => "ASC",
    ];
    if ($pedido["quantidade"] < 1 || $pedido["quantidade"] > 2000) {
        $pedido["quantidade"] = 2000;
    }
    $pedidas = $_GET["columns"] ?? [];
    foreach (is_array($pedidas) ? $pedidas : [] as $indice => $coluna) {
        $valor = is_array($coluna) ? textoPedido($coluna["search"]["value"] ?? "") : "";
        if ($valor === "") {
            continue;
        }
        if (!isset($colunas[$indice])) {
            recusaPedido("Pesquisa por coluna não permitida");
        }
        $pedido["buscas"][$indice] = $valor;
    }
    if (isset($_GET["order"][0]["column"])) {
        $indice = textoPedido($_GET["order"][0]["column"]);
        $direcao = strtoupper(textoPedido($_GET["order"][0]["dir"] ?? "asc"));
        if (!preg_match('/^[0-9]+$/', $indice) || !isset($colunas[(int) $indice]) || !in_array($direcao, ["ASC", "DESC"], true)) {
            recusaPedido("Ordenação não permitida");
        }
        $pedido["ordem"] = (int) $indice;
        $pedido["direcao"] = $direcao;
    }
    return $pedido;
}


function pesquisaListagem($coluna)
{
    return "CAST(" . $coluna . " AS VARCHAR(8191) CHARACTER SET UTF8) CONTAINING CAST(? AS VARCHAR(1000))";
}

function condicoesListagem(array $colunas, array $pedido, array $condicoes)
{
    $valores = [];
    if ($pedido["busca"] !== "") {
        $partes = [];
        foreach ($colunas as $coluna) {
            $partes[] = pesquisaListagem($coluna);
            $valores[] = $pedido["busca"];
        }
        $condicoes[] = $partes ? "(" . implode(" OR ", $partes) . ")" : "1=0";
    }
    foreach ($pedido["buscas"] as $indice => $valor) {
        $condicoes[] = pesquisaListagem($colunas[$indice]);
        $valores[] = $valor;
    }
    return [$condicoes ? "WHERE " . implode(" AND ", $condicoes) . " " : "", $valores];
}

try {
    $colunas = [
        1 => "A.ID",
        2 => "A.NOME",
        3 => "A.NASCIMENTO",
        4 => "A.CPF",
        5 => "T1.NOME",
        6 => "A.ATIVO",
        9 => "A.SEXO",
        10 => "A.SALDO",
    ];
    $pedido = pedidoListagem($colunas);
    $stmt = $pdo->prepare("SELECT COUNT(*) AS QUANT FROM CLIENTE A WHERE A.ATIVO='S' ");
    $stmt->execute();
    $row_qnt = (int) $stmt->fetchColumn();
    $output = [
        "draw" => $pedido["draw"],
        "recordsTotal" => $row_qnt,
        "recordsFiltered" => $row_qnt,
        "data" => []
    ];
    if ($row_qnt > 0) {
        [$condicao, $valores] = condicoesListagem($colunas, $pedido, ["(A.ATIVO='S')"]);
        $origem = "FROM CLIENTE A" .
            " LEFT JOIN CIDADE T1 ON (T1.ID=A.CIDADE)" .
            " ";
        if ($pedido["busca"] !== "" || $pedido["buscas"]) {
            $stmt = $pdo->prepare("SELECT COUNT(*) AS QUANT " . $origem . $condicao);
            $stmt->execute($valores);
            $output["recordsFiltered"] = (int) $stmt->fetchColumn();
        }
        $ordem = $pedido["ordem"] === null ? "ORDER BY A.NOME"
            : "ORDER BY " . $colunas[$pedido["ordem"]] . " " . $pedido["direcao"];
        $sql="SELECT FIRST ? SKIP ? " .
            "A.ID, A.NOME, A.NASCIMENTO, A.CPF, A.CIDADE, A.ATIVO, A.FOTO, A.CAMPOHASH, A.SEXO, A.SALDO, A.OBS, T1.NOME AS CIDADE_NOME " .
            $origem .
            $condicao .
            $ordem;
        $stmt = $pdo->prepare($sql);
        $stmt->execute(array_merge([$pedido["quantidade"], $pedido["inicio"]], $valores));
        while ($campo = $stmt->fetch(PDO::FETCH_ASSOC)) {
            $ativo = "<img src=/imagens/ativo_s.png>";
            if ($campo["ATIVO"] == 'N') {
                $ativo = "<img src=/imagens/ativo_n.png>";
            }
            $chave = htmlspecialchars(json_encode((string) $campo["ID"]), ENT_QUOTES);
            $output["data"][] = [
        '<div class="btn-group" role=group aria-label=grupobottom>' .
        '<button class="botao" title=Editar onclick="alterar(' . $chave . ')"><img src="/imagens/editar.png" width=16 height=16></button>' .
        '<button class="botao" title=Excluir onclick="ExclusaoCLIENTE(' . $chave . ')"><img src="/imagens/lixeira.png" width=16 height=16></button>' .
        '<button class="botao" title=Auditoria onclick="auditCLIENTE(' . $chave . ')">❓</button>' .
        '</div>',
        htmlspecialchars($campo["ID"] ?? '', ENT_QUOTES ),
        htmlspecialchars($campo["NOME"] ?? '', ENT_QUOTES ),
        htmlspecialchars((string) FormatDate2($campo["NASCIMENTO"]), ENT_QUOTES),
        htmlspecialchars((string) formatarCPF($campo["CPF"]), ENT_QUOTES),
        htmlspecialchars($campo["CIDADE_NOME"] ?? '', ENT_QUOTES ),
        $ativo,
        "<img src=/imagens.php?campo=FOTO&tipo=JPG&tabela=CLIENTE&registro=" . htmlspecialchars(rawurlencode((string) $campo["ID"]), ENT_QUOTES) . " width=70 height=100>",
        'Ver',
        htmlspecialchars($campo["SEXO"] ?? '', ENT_QUOTES ),
        htmlspecialchars($campo["SALDO"] ?? '', ENT_QUOTES )
        ];
        }
    } else {
        $output["data"][] = [
        '<div class="btn-group" role=group aria-label=grupobottom><button class="botao" disabled><img src="/imagens/editar.png" width=16 height=16></button><button class="botao" disabled><img src="/imagens/lixeira.png" width=16 height=16></button><button class="botao" disabled>❓</button></div>',
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        " "
        ];
    }
    echo json_encode($output);
} catch (PDOException $e) {
    http_response_code(500);
    error_log("Firebird Error: " . $e->getMessage());
    echo json_encode(["error" => "Erro no banco de dados: " . $e->getMessage()]);
}
?>
