<!DOCTYPE html>
<html lang="pt">
<head>
<meta charset="UTF-8">
<title>Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</title>
<meta name="viewport" content="width=device-width, initial-scale=1, shrink-to-fit=no">
<meta name="description" content="Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;">
<meta name="author" content="Equipe &quot;Pelmora&quot;">
<link rel="icon" href="imagens/icone.png">
<link rel="stylesheet" href="/main.css">
<link rel="stylesheet" href="/css/onoff.css">
<link rel="stylesheet" href="/tabelarel.css">
<!-- Bootstrap core CSS -->
<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.css">
<script src="/bootstrap-5.1.3-dist/js/jquery.min.js"></script>
<script src="/bootstrap-5.1.3-dist/js/bootstrap.min.js"></script>
</head>
<body>
<?php
if ( ! session_id() ) @ session_start();
if (empty($_SESSION['IDUSUARIO'])) {
	header("Location: index.html");
	exit;
}
include "../../conexao.php" ;
include "../../common3.php" ;
include "../../funcoes.php" ;
include "../../tabelaslist2.php" ;
	function valorPostado($nome)
	{
		return isset($_POST[$nome]) && is_string($_POST[$nome]) ? $_POST[$nome] : null;
	}
	$NOME = valorPostado("xNOME");
	$data1 = valorPostado("DATA1");
	$data2 = valorPostado("DATA2");
	$xQUANTIDADE = valorPostado("xQUANTIDADE");
$acesso        = "Cadastro de Clientes";
$nometabela    = "CLIENTE";
$chaveprimaria = "ID";
$atitude       = "(1=1)";
$titulo        = "Clientes d'Ouro \$x {\$y} \\n \"z\" <script>alert(1)</script>";
	try {
		$SQL = "";
		$parametros = [];
		$SQL .= "SELECT * FROM CLIENTE A";
		$SQL .= " WHERE (1=1)";
		if (isset($data1) && $data1 !== "") {
			$SQL .= " AND A.NASCIMENTO >= ?";
			$parametros[] = $data1;
		}
		if (isset($data2) && $data2 !== "") {
			$SQL .= " AND A.NASCIMENTO <= ?";
			$parametros[] = $data2;
		}
		$xCIDADEMarcados = [];
		foreach ($pdo->query("SELECT ID, NOME FROM CIDADE ORDER BY NOME") as $linha) {
			$marca = "ckCIDADE_ID_" . $linha["ID"];
			if (isset($_POST[$marca]) && is_string($_POST[$marca])) {
				$xCIDADEMarcados[] = $_POST[$marca];
			}
		}
		$xCIDADESelecionado = implode(",", $xCIDADEMarcados);
		if ($xCIDADEMarcados) {
			$SQL .= " AND A.CIDADE IN (" . implode(", ", array_fill(0, count($xCIDADEMarcados), "?")) . ")";
			array_push($parametros, ...$xCIDADEMarcados);
		}
		$SQL .= " ORDER BY A.NOME";
		$consulta = $pdo->prepare($SQL);
		$consulta->execute($parametros);
		$tabela = $consulta->fetchAll();
	} catch (PDOException $e) {
		$tabela = [];
		echo "<div class=\"alert alert-danger\">" . htmlspecialchars("Erro no banco de dados: " . $e->getMessage(), ENT_QUOTES) . "</div>";
	}
include "../../cabecalhorelatorio.php";
echo "<h4><center>" . htmlspecialchars($titulo, ENT_QUOTES) . "</center></h4>";
?>
<h6><center>Cidade selecionados: <?php echo htmlspecialchars((string) ($xCIDADESelecionado ?? ""), ENT_QUOTES); ?></center></h6>
<h6><center>Intervalo de Data: <?php echo htmlspecialchars(FormatDate2($data1), ENT_QUOTES); ?> até <?php echo htmlspecialchars(FormatDate2($data2), ENT_QUOTES); ?></center></h6>
<?php

$campos = [
	['GRUPO'=>'1 d\'Ouro $x {$y} \\n "z" <script>alert(1)</script> ?>', 'LINHA'=>5, 'COLUNA'=>null, 'CAMPO'=>'CIDADE', 'TIPO'=>'LISTA', 'CAPTION'=>'Cidade', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>'CIDADE', 'CHAVE'=>'ID', 'LISTAR'=>'NOME', 'LEITURA'=>'', 'PESQUISA'=>'M', 'EVENTO'=>'', 'VALORPADRAO'=>''],
	['GRUPO'=>'', 'LINHA'=>1, 'COLUNA'=>null, 'CAMPO'=>'ID', 'TIPO'=>'INTEIRO', 'CAPTION'=>'Código', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>''],
	['GRUPO'=>'', 'LINHA'=>2, 'COLUNA'=>null, 'CAMPO'=>'NOME', 'TIPO'=>'TEXTO', 'CAPTION'=>'Nome <b>d\'Ouro</b>', 'TAMANHO'=>null, 'OBRIGATORIO'=>'S', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'T', 'EVENTO'=>'', 'VALORPADRAO'=>''],
	['GRUPO'=>'', 'LINHA'=>3, 'COLUNA'=>null, 'CAMPO'=>'NASCIMENTO', 'TIPO'=>'DATA', 'CAPTION'=>'NASCIMENTO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'D', 'EVENTO'=>'', 'VALORPADRAO'=>''],
	['GRUPO'=>'', 'LINHA'=>4, 'COLUNA'=>null, 'CAMPO'=>'CPF', 'TIPO'=>'CPF', 'CAPTION'=>'d\'Ouro $x {$y} \\n "z" <script>alert(1)</script>', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>''],
	['GRUPO'=>'', 'LINHA'=>6, 'COLUNA'=>null, 'CAMPO'=>'ATIVO', 'TIPO'=>'ONOFF', 'CAPTION'=>'ATIVO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>''],
	['GRUPO'=>'', 'LINHA'=>7, 'COLUNA'=>null, 'CAMPO'=>'FOTO', 'TIPO'=>'FOTO', 'CAPTION'=>'FOTO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>''],
	['GRUPO'=>'', 'LINHA'=>11, 'COLUNA'=>null, 'CAMPO'=>'VIRTUAL', 'TIPO'=>'TEXTO', 'CAPTION'=>'Ação extra', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'Ver'],
	['GRUPO'=>'', 'LINHA'=>19, 'COLUNA'=>null, 'CAMPO'=>'SEXO', 'TIPO'=>'COMBO', 'CAPTION'=>'SEXO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>''],
	['GRUPO'=>'', 'LINHA'=>20, 'COLUNA'=>null, 'CAMPO'=>'SALDO', 'TIPO'=>'DINHEIRO', 'CAPTION'=>'SALDO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'']
];
?>
<br><br><br>
<div id='page-container'>
<div class='container'>
<?php
$camposPorGrupoSubgrupo = [];
foreach ($campos as $campo) {
	$camposPorGrupoSubgrupo[$campo['GRUPO']][$campo['LINHA']][] = $campo;
}
if ($atitude!="0") {
foreach ($tabela as $row) {
	foreach ($camposPorGrupoSubgrupo as $grupo => $linhas) {
		echo "<div class='card'><div class='card-header alert alert-primary' ><strong>" . htmlspecialchars((string) $grupo, ENT_QUOTES) . "</strong>";
		foreach ($linhas as $camposDaLinha) {
			echo "<div class='row'>";
			foreach ($camposDaLinha as $obj) {
				echo "<div class='col-md-" . (int) $obj["COLUNA"] . "'>" . campopuro($obj["TIPO"], $row, $obj["CAMPO"], $obj["CAPTION"], $obj["TAMANHO"], $obj["OBRIGATORIO"], $obj["TABELAORIGEM"],$obj["CHAVE"],$obj["LISTAR"],$obj["LEITURA"],$obj["PESQUISA"],$obj["EVENTO"],$obj["VALORPADRAO"]) . "</div>";
			}
			echo "</div>";
		}
		echo "</div></div>";
	}
	$SQL = "";
	$parametros = [];
	$SQL .= "SELECT * FROM ITEM WHERE (1=1)";
	$SQL .= " AND CLIENTE = ?";
	$parametros[] = $row["ID"] ?? null;
	if (isset($xQUANTIDADE) && $xQUANTIDADE !== "" && $xQUANTIDADE != "0") {
		$SQL .= " AND QUANTIDADE = ?";
		$parametros[] = $xQUANTIDADE;
	}
	$SQL .= " ORDER BY ID";
	try {
		$stmt = $pdo->prepare($SQL);
		$stmt->execute($parametros);
		$tab_ITEM = $stmt->fetchAll();
	} catch (PDOException $e) {
		$tab_ITEM = [];
		error_log("Firebird Error: " . $e->getMessage());
		echo "<p>Erro no banco de dados: " . htmlspecialchars($e->getMessage(), ENT_QUOTES) . "</p>";
	}
	$titulo = array("ID", "CLIENTE", "d'Ouro \$x {\$y} \\n \"z\" <script>alert(1)</script>", "QUANTIDADE");
	$campos = array("ID", "CLIENTE", "DESCRICAO", "QUANTIDADE");
	$resumo = array("N", "N", "N", "N");
	echo "<div class='card'><div class='card-body'>";
	echo listatabela2($tab_ITEM, $campos, $titulo, $resumo);
	echo "</div></div><br>";
	$SQL = "";
	$parametros = [];
	$SQL .= "SELECT E.*, C.NOME AS CIDADE_NOME FROM ENDERECO E LEFT JOIN CIDADE C ON C.ID = E.CIDADE WHERE (1=1)";
	$SQL .= " AND CLIENTE = ?";
	$parametros[] = $row["ID"] ?? null;
	try {
		$stmt = $pdo->prepare($SQL);
		$stmt->execute($parametros);
		$tab_ENDERECO = $stmt->fetchAll();
	} catch (PDOException $e) {
		$tab_ENDERECO = [];
		error_log("Firebird Error: " . $e->getMessage());
		echo "<p>Erro no banco de dados: " . htmlspecialchars($e->getMessage(), ENT_QUOTES) . "</p>";
	}
	$titulo = array("ID", "CLIENTE", "CIDADE", "Nome do CIDADE");
	$campos = array("ID", "CLIENTE", "CIDADE", "CIDADE_NOME");
	$resumo = array("N", "N", "N", "N");
	echo "<div class='card'><div class='card-body'>";
	echo listatabela2($tab_ENDERECO, $campos, $titulo, $resumo);
	echo "</div></div><br>";
}
}
echo "</div>";
echo "</div>";
?>
</body>
</html>
