<!DOCTYPE html>
<html lang="pt">
<head>
<meta charset="ISO-8859-1">
<title>Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</title>
<meta name="viewport" content="width=device-width, initial-scale=1, shrink-to-fit=no">
<meta name="description" content="Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;">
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
	$nometabela = 'CLIENTE';
	$retorno = 'location:clientes_tela.php';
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
	if (!isset($_POST['OPCAO']) || trim($_POST['OPCAO']) === '') {
		falha(400, 'O formulário chegou sem o registro; nada foi gravado.');
	}
	$novo = $_POST['OPCAO'] === '0';
	$opcao = filter_var($_POST['OPCAO'], FILTER_VALIDATE_INT);
	if ($opcao === false) {
		falha(400, 'Registro inválido; nada foi gravado.');
	}
	$vlNOME = $_POST['NOME'] ?? '';
	$vlNASCIMENTO = ($_POST['NASCIMENTO'] ?? '') !== '' ? $_POST['NASCIMENTO'] : "null";
	$vlCPF = trim(remover_simbolos($_POST['CPF'] ?? ''));
	$vlCIDADE = ($_POST['cpCIDADE'] ?? '') !== '' ? $_POST['cpCIDADE'] : 'null';
	$vlATIVO = isset($_POST['ATIVO']) ? 'S' : 'N';
	$vlCADASTRO = ($_POST['CADASTRO'] ?? '') !== '' ? str_replace('T', ' ', $_POST['CADASTRO']) : "null";
	$vlEMAIL = ($_POST['EMAIL'] ?? '') !== '' ? $_POST['EMAIL'] : "null";
	$vlSEXO = ($_POST['cpSEXO'] ?? '') !== '' ? $_POST['cpSEXO'] : 'null';
	$vlSALDO = ($_POST['SALDO'] ?? '') !== '' ? $_POST['SALDO'] : "null";
	$vlOBS = ($_POST['OBS'] ?? '') !== '' ? $_POST['OBS'] : "null";
	$campos = [
                ['NOME'=>'NOME'                              ,'VALOR'=>$vlNOME                             , 'TIPO'=>'TEXTO', 'POSTADO'=>array_key_exists('NOME', $_POST)],
                ['NOME'=>'NASCIMENTO'                        ,'VALOR'=>$vlNASCIMENTO                       , 'TIPO'=>'DATA', 'POSTADO'=>array_key_exists('NASCIMENTO', $_POST)],
                ['NOME'=>'CPF'                               ,'VALOR'=>$vlCPF                              , 'TIPO'=>'CPF', 'POSTADO'=>array_key_exists('CPF', $_POST)],
                ['NOME'=>'CIDADE'                            ,'VALOR'=>$vlCIDADE                           , 'TIPO'=>'LISTA', 'POSTADO'=>array_key_exists('cpCIDADE', $_POST)],
                ['NOME'=>'ATIVO'                             ,'VALOR'=>$vlATIVO                            , 'TIPO'=>'ONOFF', 'POSTADO'=>isset($_POST['registro'])],
                ['NOME'=>'CADASTRO'                          ,'VALOR'=>$vlCADASTRO                         , 'TIPO'=>'TIMESTAMP', 'POSTADO'=>array_key_exists('CADASTRO', $_POST)],
                ['NOME'=>'EMAIL'                             ,'VALOR'=>$vlEMAIL                            , 'TIPO'=>'EMAIL', 'POSTADO'=>array_key_exists('EMAIL', $_POST)],
                ['NOME'=>'SEXO'                              ,'VALOR'=>$vlSEXO                             , 'TIPO'=>'COMBO', 'POSTADO'=>array_key_exists('cpSEXO', $_POST)],
                ['NOME'=>'SALDO'                             ,'VALOR'=>$vlSALDO                            , 'TIPO'=>'DINHEIRO', 'POSTADO'=>array_key_exists('SALDO', $_POST)],
                ['NOME'=>'OBS'                               ,'VALOR'=>$vlOBS                              , 'TIPO'=>'TEXTO', 'POSTADO'=>array_key_exists('OBS', $_POST)]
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
		$sql = "INSERT INTO " . $nometabela . " (" . implode(", ", $colunas) . ") VALUES (" . implode(", ", array_fill(0, count($colunas), "?")) . ") RETURNING ID";
	} else {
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
		if ($novo) {
			$registro = $stmt->fetch(PDO::FETCH_ASSOC);
			$retorno = $retorno . "?atitude=" . urlencode((string) $registro['ID']) . "&sucesso=I";
		} else {
			$retorno = $retorno . "?atitude=" . urlencode((string) $opcao) . "&sucesso=A";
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
