<!DOCTYPE html>
<html lang="pt">
<head>
<meta name="viewport" content="width=device-width, initial-scale=1.0">
<title>Pulseira</title>
<style>
body {
	font-family: Arial, sans-serif; /* Fonte da página */
	margin: 0;
	padding: 0;
	display: flex;
	justify-content: center; /* Centraliza na horizontal */
	align-items: center; /* Centraliza na vertical */
	background-color: #f0f0f0;
	height: 100%;
}
@page {
	size: 40cm 3.5cm; /* Tamanho da página */
	margin: 0; /* Sem margens */
}
.pulseira {
	width: 29cm; /* Largura da pulseira */
	height: 2.5cm; /* Altura da pulseira */
	background-color: white;
	justify-content: center;
	align-items: center;
}
.info {
	display: flex;
	flex-direction: column; /* Uma informação abaixo da outra */
	margin-bottom: 3px;
	text-align: center;
}
.nome, .id, .data {
	font-size: 16px; /* Tamanho do texto */
}
</style>
</head>
<body>
<div class="pulseira">
<?php

if ( ! session_id() ) @ session_start();
if (empty($_SESSION['IDUSUARIO'])) {
	header("Location: index.html");
	exit;
}
include "../conexao.php";
include "../funcoes.php";
$atitude = filter_input(INPUT_GET, 'atitude', FILTER_VALIDATE_INT, ['options' => ['default' => 0]]);
try {
	$stmt = $pdo->prepare("SELECT * FROM CLIENTE A WHERE (A.ATIVO='S') AND A.ID = ? ORDER BY A.NOME");
	$stmt->execute([$atitude]);
	$tabela = $stmt->fetchAll();
} catch (PDOException $e) {
	$tabela = [];
	error_log("Firebird Error: " . $e->getMessage());
	echo "<p>Erro no banco de dados: " . htmlspecialchars($e->getMessage(), ENT_QUOTES) . "</p>";
}
$id = '';
$nome = '';
$nascimento = '';
$cpf = '';
$cidade = '';
$ativo = '';
$foto = '';
$cadastro = '';
$campohash = '';
$virtual = '';
$email = '';
$sexo = '';
$saldo = '';
$obs = '';
$cliente = '';
$descricao = '';
$quantidade = '';
foreach ($tabela as $row) {
$id = $row["ID"] ?? '';
$nome = $row["NOME"] ?? '';
$nascimento = $row["NASCIMENTO"] ?? '';
$cpf = $row["CPF"] ?? '';
$cidade = $row["CIDADE"] ?? '';
$ativo = $row["ATIVO"] ?? '';
$foto = $row["FOTO"] ?? '';
$cadastro = $row["CADASTRO"] ?? '';
$campohash = $row["CAMPOHASH"] ?? '';
$virtual = $row["VIRTUAL"] ?? '';
$email = $row["EMAIL"] ?? '';
$sexo = $row["SEXO"] ?? '';
$saldo = $row["SALDO"] ?? '';
$obs = $row["OBS"] ?? '';
$id = $row["ID"] ?? '';
$cliente = $row["CLIENTE"] ?? '';
$descricao = $row["DESCRICAO"] ?? '';
$quantidade = $row["QUANTIDADE"] ?? '';
$id = $row["ID"] ?? '';
$cliente = $row["CLIENTE"] ?? '';
$cidade = $row["CIDADE"] ?? '';
}
?>
<table style="font-weight: bold; margin-top: 10px;">
<tr>
<td>
<table style="margin-left: 100px;"><tr><td><IMG src="/LOGO.jpg" width="75" height="75"></td></tr></table>
</td>
<td>
</td>
<td>
<table style="margin-left: 100px; width: 100%;">
<tr></tr>
<tr>
</tr>
<tr>
</tr>
<tr>
</tr>
<tr>
</tr>
<tr>
</tr>
<tr>
</tr>
<tr>
</tr>
<tr>
</tr>
<tr>
</tr>
</table>
</td>
</tr>
</table>
</div>
</body>
</html>
