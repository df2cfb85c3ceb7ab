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
<link rel="stylesheet" href="/tabelarel.css">
<!-- Bootstrap core CSS -->
<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.css">
</head>
<body>
<?php
if ( ! session_id() ) @ session_start();
if (empty($_SESSION['IDUSUARIO'])) {
	header("Location: index.html");
	exit;
}
include "../../conexao.php" ;
include "../../common2.php" ;
$acesso        = "Cadastro de Clientes";
$nometabela    = "CLIENTE";
$chaveprimaria = "ID";
$titulo        = "Clientes d'Ouro \$x {\$y} \\n \"z\" <script>alert(1)</script>";
$atitude       = filter_input(INPUT_GET, 'atitude', FILTER_VALIDATE_INT, ['options' => ['default' => 0]]);
try {
	$stmt = $pdo->prepare("SELECT * FROM CLIENTE WHERE ID = ?");
	$stmt->execute([$atitude]);
	$tabela = $stmt->fetchAll();
} catch (PDOException $e) {
	$tabela = [];
	error_log("Firebird Error: " . $e->getMessage());
	echo "<p>Erro no banco de dados: " . htmlspecialchars($e->getMessage(), ENT_QUOTES) . "</p>";
}

$campos = [
	['GRUPO'=>'', 'LINHA'=>1, 'COLUNA'=>null, 'CAMPO'=>'ID', 'TIPO'=>'INTEIRO', 'CAPTION'=>'Código', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null],
	['GRUPO'=>'', 'LINHA'=>2, 'COLUNA'=>null, 'CAMPO'=>'NOME', 'TIPO'=>'TEXTO', 'CAPTION'=>'Nome <b>d\'Ouro</b>', 'TAMANHO'=>null, 'OBRIGATORIO'=>'S', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null],
	['GRUPO'=>'', 'LINHA'=>3, 'COLUNA'=>null, 'CAMPO'=>'NASCIMENTO', 'TIPO'=>'DATA', 'CAPTION'=>'NASCIMENTO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null],
	['GRUPO'=>'', 'LINHA'=>4, 'COLUNA'=>null, 'CAMPO'=>'CPF', 'TIPO'=>'CPF', 'CAPTION'=>'d\'Ouro $x {$y} \\n "z" <script>alert(1)</script>', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null],
	['GRUPO'=>'', 'LINHA'=>5, 'COLUNA'=>null, 'CAMPO'=>'CIDADE', 'TIPO'=>'LISTA', 'CAPTION'=>'Cidade', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>'CIDADE', 'CHAVE'=>'ID', 'LISTAR'=>'NOME'],
	['GRUPO'=>'', 'LINHA'=>6, 'COLUNA'=>null, 'CAMPO'=>'ATIVO', 'TIPO'=>'ONOFF', 'CAPTION'=>'ATIVO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null],
	['GRUPO'=>'', 'LINHA'=>7, 'COLUNA'=>null, 'CAMPO'=>'FOTO', 'TIPO'=>'FOTO', 'CAPTION'=>'FOTO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null],
	['GRUPO'=>'', 'LINHA'=>10, 'COLUNA'=>null, 'CAMPO'=>'CAMPOHASH', 'TIPO'=>'TEXTO', 'CAPTION'=>'CAMPOHASH', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null],
	['GRUPO'=>'', 'LINHA'=>11, 'COLUNA'=>null, 'CAMPO'=>'VIRTUAL', 'TIPO'=>'TEXTO', 'CAPTION'=>'Ação extra', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null],
	['GRUPO'=>'', 'LINHA'=>19, 'COLUNA'=>null, 'CAMPO'=>'SEXO', 'TIPO'=>'COMBO', 'CAPTION'=>'SEXO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null],
	['GRUPO'=>'', 'LINHA'=>20, 'COLUNA'=>null, 'CAMPO'=>'SALDO', 'TIPO'=>'DINHEIRO', 'CAPTION'=>'SALDO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null],
	['GRUPO'=>'', 'LINHA'=>999, 'COLUNA'=>null, 'CAMPO'=>'OBS', 'TIPO'=>'TEXTO', 'CAPTION'=>'OBS', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null]
];
?>
<div class='container'>
<?php include "../../cabecalhorelatorio.php";?>
<?php
echo "<center><h3><strong>" . htmlspecialchars($titulo, ENT_QUOTES) . "</strong></h3></center>";
$camposPorLinha = [];
foreach ($campos as $campo) {
	$camposPorLinha[$campo['LINHA']][] = $campo;
}
if ($atitude!="0") {
foreach ($tabela as $row) {
	foreach ($camposPorLinha as $camposDaLinha) {
		echo "<div class=\"row\">";
		foreach ($camposDaLinha as $obj) {
			echo "<div class='col-md-" . (int) $obj["COLUNA"] . "'>" . campopuro($obj["TIPO"], $row, $obj["CAMPO"], $obj["CAPTION"], $obj["TAMANHO"], $obj["OBRIGATORIO"], $obj["TABELAORIGEM"],$obj["CHAVE"],$obj["LISTAR"], null, null) . "</div>";
		}
		echo "</div>";
	}
}
} else {
	foreach ($camposPorLinha as $camposDaLinha) {
		echo "<div class=\"row\">";
		foreach ($camposDaLinha as $obj) {
			echo "<div class='col-md-" . (int) $obj["COLUNA"] . "'>" . campopuro($obj["TIPO"], "", $obj["CAMPO"], $obj["CAPTION"], $obj["TAMANHO"], $obj["OBRIGATORIO"], $obj["TABELAORIGEM"],$obj["CHAVE"],$obj["LISTAR"], null, null) . "</div>";
		}
		echo "</div>";
	}
}
try {
	$stmt = $pdo->prepare("SELECT A.ID, A.CLIENTE, A.DESCRICAO, A.QUANTIDADE FROM ITEM A WHERE A.CLIENTE = ?");
	$stmt->execute([$atitude]);
	$tab_ITEM = $stmt->fetchAll();
} catch (PDOException $e) {
	$tab_ITEM = [];
	error_log("Firebird Error: " . $e->getMessage());
	echo "<p>Erro no banco de dados: " . htmlspecialchars($e->getMessage(), ENT_QUOTES) . "</p>";
}
$titulo = array("ID", "CLIENTE", "d'Ouro \$x {\$y} \\n \"z\" <script>alert(1)</script>", "QUANTIDADE");
$campos = array("ID", "CLIENTE", "DESCRICAO", "QUANTIDADE");
echo listatabelaD($tab_ITEM, $campos, $titulo);
try {
	$stmt = $pdo->prepare("SELECT A.ID, A.CLIENTE, A.CIDADE, T1.NOME AS CIDADE_NOME FROM ENDERECO A INNER JOIN CIDADE T1 ON T1.ID = A.CIDADE WHERE A.CLIENTE = ?");
	$stmt->execute([$atitude]);
	$tab_ENDERECO = $stmt->fetchAll();
} catch (PDOException $e) {
	$tab_ENDERECO = [];
	error_log("Firebird Error: " . $e->getMessage());
	echo "<p>Erro no banco de dados: " . htmlspecialchars($e->getMessage(), ENT_QUOTES) . "</p>";
}
$titulo = array("ID", "CLIENTE", "CIDADE", "Nome do CIDADE");
$campos = array("ID", "CLIENTE", "CIDADE", "CIDADE_NOME");
echo listatabelaD($tab_ENDERECO, $campos, $titulo);
echo "</div>";
?>
<?php include "../../rodape.php"; ?>
</div>
</body>
</html>
