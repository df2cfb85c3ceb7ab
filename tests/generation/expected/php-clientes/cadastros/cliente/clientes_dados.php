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
	if ( ! session_id() ) @ session_start();
	if (empty($_SESSION['IDUSUARIO'])) {
		header("Location: index.html");
		exit;
	}
	include '../../conexao.php';
	include '../../funcoesbanco.php';
	$nometabela = 'CLIENTE';
	$retorno = 'location:clientes_tela.php';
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
                ['NOME'=>'NOME'                              ,'VALOR'=>$vlNOME                             , 'TIPO'=>'TEXTO'],
                ['NOME'=>'NASCIMENTO'                        ,'VALOR'=>$vlNASCIMENTO                       , 'TIPO'=>'DATA'],
                ['NOME'=>'CPF'                               ,'VALOR'=>$vlCPF                              , 'TIPO'=>'CPF'],
                ['NOME'=>'CIDADE'                            ,'VALOR'=>$vlCIDADE                           , 'TIPO'=>'LISTA'],
                ['NOME'=>'ATIVO'                             ,'VALOR'=>$vlATIVO                            , 'TIPO'=>'ONOFF'],
                ['NOME'=>'CADASTRO'                          ,'VALOR'=>$vlCADASTRO                         , 'TIPO'=>'TIMESTAMP'],
                ['NOME'=>'EMAIL'                             ,'VALOR'=>$vlEMAIL                            , 'TIPO'=>'EMAIL'],
                ['NOME'=>'SEXO'                              ,'VALOR'=>$vlSEXO                             , 'TIPO'=>'COMBO'],
                ['NOME'=>'SALDO'                             ,'VALOR'=>$vlSALDO                            , 'TIPO'=>'DINHEIRO'],
                ['NOME'=>'OBS'                               ,'VALOR'=>$vlOBS                              , 'TIPO'=>'TEXTO']
	];
	$datauser = date('m-d-y H:i:s');
	$usuario = $_SESSION['IDUSUARIO'];
	$ip = $_SESSION['IP'] ?? '';
	$versao = $_SESSION['VERSAO'] ?? '';
	$colunas = [];
	$valores = [];
	foreach ($campos as $campo) {
		$colunas[] = $campo['NOME'];
		$valores[] = $campo['VALOR'] === "null" ? null : $campo['VALOR'];
	}
	if (($_POST['OPCAO'] ?? '0') === '0') {
		array_push($colunas, 'USER1', 'DATAUSER1', 'VERSAO1', 'IP1');
		array_push($valores, $usuario, $datauser, $versao, $ip);
		$sql = "INSERT INTO " . $nometabela . " (" . implode(", ", $colunas) . ") VALUES (" . implode(", ", array_fill(0, count($colunas), "?")) . ") RETURNING ID";
	} else {
		array_push($colunas, 'USER2', 'DATAUSER2', 'VERSAO2', 'IP2');
		array_push($valores, $usuario, $datauser, $versao, $ip, $_POST['OPCAO']);
		$sql = "UPDATE " . $nometabela . " SET " . implode(" = ?, ", $colunas) . " = ? WHERE ID = ?";
	}
	$stmt = $pdo->prepare($sql);
	$stmt->execute($valores);
	if (($_POST['OPCAO'] ?? '0') === '0') {
		$novo = $stmt->fetch(PDO::FETCH_ASSOC);
		$retorno = $retorno . "?atitude=" . urlencode((string) $novo['ID']) . "&sucesso=I";
	} else {
		$retorno = $retorno . "?atitude=" . urlencode((string) $_POST['OPCAO']) . "&sucesso=A";
	}
	header($retorno);
?>
</body>
</html>
