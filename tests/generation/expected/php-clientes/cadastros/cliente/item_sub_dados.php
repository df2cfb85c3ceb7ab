<!DOCTYPE html>
<html lang="pt">
<head>
<meta charset="UTF-8">
<title>Sub_Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</title>
<meta name="viewport" content="width=device-width, initial-scale=1, shrink-to-fit=no">
<meta name="description" content="Gravação de Sub-Detalhe Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;">
<meta name="author" content="Equipe &quot;Pelmora&quot;">
<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.css">
<script src="/bootstrap-5.1.3-dist/js/bootstrap.min.js"></script>
</head>
<body>
<?php
	if ( ! session_id() ) @ session_start();
	if (empty($_SESSION['IDUSUARIO'])) {
		header("Location: index.html");
		exit;
	}
	include '../../conexao.php';
	include '../../funcoesbanco.php';
	$nometabela = 'ITEM';
	$retorno = 'location:clientes_tela.php?atitude=' . urlencode((string) ($_POST['MASTER'] ?? ''));
	$vlCLIENTE = trim($_POST['CLIENTE2'] ?? '') !== '' ? $_POST['CLIENTE2'] : "null";
	$vlDESCRICAO = trim($_POST['DESCRICAO2'] ?? '') !== '' ? $_POST['DESCRICAO2'] : "null";
	$vlQUANTIDADE = trim($_POST['QUANTIDADE2'] ?? '') !== '' ? $_POST['QUANTIDADE2'] : "null";
	$campos = [
                ['NOME'=>'CLIENTE'                           ,'VALOR'=>$vlCLIENTE                          , 'TIPO'=>'INTEIRO'],
                ['NOME'=>'DESCRICAO'                         ,'VALOR'=>$vlDESCRICAO                        , 'TIPO'=>'TEXTO'],
                ['NOME'=>'QUANTIDADE'                        ,'VALOR'=>$vlQUANTIDADE                       , 'TIPO'=>'NUMERO']
	];
	$datauser = date('m-d-y H:i:s');
	$usuario = $_SESSION['IDUSUARIO'];
	$ip = $_SESSION['IP'] ?? '';
	$versao = $_SESSION['VERSAO'] ?? '';
	$colunas = [];
	$valores = [];
	foreach ($campos as $campo) {
		if (($_POST['OPCAO2'] ?? '0') === '0' && $campo['NOME'] === 'CLIENTE') {
			continue;
		}
		$colunas[] = $campo['NOME'];
		$valores[] = $campo['VALOR'] === "null" ? null : $campo['VALOR'];
	}
	if (($_POST['OPCAO2'] ?? '0') === '0') {
		array_unshift($colunas, 'CLIENTE');
		array_unshift($valores, $_POST['MASTER'] ?? '');
		array_push($colunas, 'USER1', 'DATAUSER1', 'VERSAO1', 'IP1');
		array_push($valores, $usuario, $datauser, $versao, $ip);
		$sql = "INSERT INTO " . $nometabela . " (" . implode(", ", $colunas) . ") VALUES (" . implode(", ", array_fill(0, count($colunas), "?")) . ")";
	} else {
		array_push($colunas, 'USER2', 'DATAUSER2', 'VERSAO2', 'IP2');
		array_push($valores, $usuario, $datauser, $versao, $ip, $_POST['OPCAO2']);
		$sql = "UPDATE " . $nometabela . " SET " . implode(" = ?, ", $colunas) . " = ? WHERE ID = ?";
	}
	try {
		$stmt = $pdo->prepare($sql);
		$stmt->execute($valores);
		header($retorno);
	} catch (PDOException $e) {
		$_SESSION['error'] = handleFirebirdException($e);
		echo '<div class="container" style="text-align:center">';
		echo '<img src="/imagens/nofind.png" width="64" height="64" alt="Erro ao Logar">';
		echo '<div class="alert alert-info">Erro capturado: ' . htmlspecialchars((string) $_SESSION['error'], ENT_QUOTES) . '</div>';
		echo '<button class="btn btn-primary" onclick="history.back()">Retornar</button>';
		echo '</div>';
	}
?>
</body>
</html>
