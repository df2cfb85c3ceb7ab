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
if ( ! session_id() ) {
	session_set_cookie_params(['httponly' => true, 'samesite' => 'Lax']);
	@ session_start();
}
	if (empty($_SESSION['IDUSUARIO'])) {
		header("Location: /index.html");
		exit;
	}
	include '../../conexao.php';
	include '../../funcoesbanco.php';
	$nometabela = 'ENDERECO';
	$retorno = 'location:clientes_tela.php?atitude=' . urlencode((string) ($_POST['MASTER'] ?? ''));
	function falha($status, $mensagem)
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
	if (empty($_SESSION['TOKENFORMULARIO']) || !is_string($_POST['TOKENFORMULARIO'] ?? null)
		|| !hash_equals($_SESSION['TOKENFORMULARIO'], $_POST['TOKENFORMULARIO'])) {
		falha(403, 'Formulário sem a identificação da sessão; nada foi gravado.');
	}
	if (!isset($_POST['OPCAO3']) || trim($_POST['OPCAO3']) === '') {
		falha(400, 'O formulário chegou sem o registro; nada foi gravado.');
	}
	$novo = $_POST['OPCAO3'] === '0';
	$opcao = filter_var($_POST['OPCAO3'], FILTER_VALIDATE_INT);
	if ($opcao === false) {
		falha(400, 'Registro inválido; nada foi gravado.');
	}
	$vlCLIENTE = trim($_POST['CLIENTE3'] ?? '') !== '' ? $_POST['CLIENTE3'] : "null";
	$vlCIDADE = ($_POST['cpCIDADE3'] ?? '') !== '' ? $_POST['cpCIDADE3'] : 'null';
	$campos = [
                ['NOME'=>'CLIENTE'                           ,'VALOR'=>$vlCLIENTE                          , 'TIPO'=>'OCULTO', 'POSTADO'=>array_key_exists('CLIENTE3', $_POST)],
                ['NOME'=>'CIDADE'                            ,'VALOR'=>$vlCIDADE                           , 'TIPO'=>'LISTA', 'POSTADO'=>array_key_exists('cpCIDADE3', $_POST)]
	];
	$datauser = date('m-d-y H:i:s');
	$usuario = $_SESSION['IDUSUARIO'];
	$ip = $_SESSION['IP'] ?? '';
	$versao = $_SESSION['VERSAO'] ?? '';
	$colunas = [];
	$valores = [];
	foreach ($campos as $campo) {
		if (!$novo && !$campo['POSTADO']) {
			continue;
		}
		$colunas[] = $campo['NOME'];
		$valores[] = $campo['VALOR'] === "null" ? null : $campo['VALOR'];
	}
	if ($novo) {
		array_push($colunas, 'USER1', 'DATAUSER1', 'VERSAO1', 'IP1');
		array_push($valores, $usuario, $datauser, $versao, $ip);
		$sql = "INSERT INTO " . $nometabela . " (" . implode(", ", $colunas) . ") VALUES (" . implode(", ", array_fill(0, count($colunas), "?")) . ")";
	} else {
		array_push($colunas, 'USER2', 'DATAUSER2', 'VERSAO2', 'IP2');
		array_push($valores, $usuario, $datauser, $versao, $ip);
		if (!$colunas) {
			falha(400, 'Nenhum campo enviado; nada foi gravado.');
		}
		$valores[] = $opcao;
		$sql = "UPDATE " . $nometabela . " SET " . implode(" = ?, ", $colunas) . " = ? WHERE ID = ?";
	}
	try {
		if ($pdo->inTransaction()) {
			$pdo->commit();
		}
		$pdo->beginTransaction();
		$stmt = $pdo->prepare($sql);
		$stmt->execute($valores);
		if (!$novo && $stmt->rowCount() !== 1) {
			$pdo->rollBack();
			falha(404, 'Registro não encontrado; nada foi gravado.');
		}
		$pdo->commit();
	} catch (PDOException $e) {
		if ($pdo->inTransaction()) {
			$pdo->rollBack();
		}
		falha(500, handleFirebirdException($e));
	}
	header($retorno);
?>
</body>
</html>
