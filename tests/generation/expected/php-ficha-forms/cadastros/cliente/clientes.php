<!DOCTYPE html>
<html lang="pt">
<head>
<meta charset="UTF-8">
<title>Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</title>
<meta name="viewport" content="width=device-width, initial-scale=1, shrink-to-fit=no">
<meta name="description" content="Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;">
<meta name="author" content="Equipe &quot;Pelmora&quot;">
<link rel="icon" href="imagens/icone.png">
<style>
body { font-family: Arial, Verdana, sans-serif; }
span { font-size: 16px; font-weight: bold; }
span s1 { font-size: 10px; }
table { width: 800px; font-size: 10px; }
td { vertical-align: top; }
td span.numeroitem { width: 13px; height: 13px; text-align: center; border: 1px solid #333; font-family: Verdana; font-size: 9px; font-weight: bold; display: inline-block; padding: 4px; border-radius: 4px; }
td span.numeroitem2 { width: 11px; height: 11px; text-align: center; border: 1px solid #333; font-family: Verdana; font-size: 8px; font-weight: bold; display: inline-block; padding: 2px 4px; border-radius: 4px; }
td.numero { background-color: silver; padding: 4px 8px; border: none; border-radius: 4px; display: inline-block; font-weight: bold; width: 80px; }
td.topo { border: 3px solid #333; border-radius: 10px; padding: 15px; background-color: #ffeecc; box-shadow: 2px 2px 6px rgba(0, 0, 0, 0.2); line-height: 1.5; width: 800px; }
td.center { text-align: center; }
td.vertical { border: 2px solid #333; writing-mode: vertical-lr; text-orientation: mixed; padding: 10px 5px; text-align: center; white-space: nowrap; font-weight: bold; background-color: silver; }
td.campo { border-left: 1px solid #333; border-right: 1px solid #333; border-bottom: 1px solid #333; border-top: none; padding: 4px 8px; border-radius: 0 0 4px 4px; margin: 0; }
td.camposemdados { border-left: 1px solid #333; border-right: 1px solid #333; margin: 0; }
</style>
</head>
<body>
<?php
if ( ! session_id() ) @ session_start();
if (empty($_SESSION['IDUSUARIO'])) {
	header("Location: index.html");
	exit;
}
include "../../conexao.php";
include "../../funcoes.php";
$acesso = "Cadastro de Clientes";
$nometabela = "CLIENTE";
$chaveprimaria = "ID";
$titulo = "Clientes d'Ouro \$x {\$y} \\n \"z\" <script>alert(1)</script>";
$atitude = filter_input(INPUT_GET, 'atitude', FILTER_VALIDATE_INT, ['options' => ['default' => 0]]);
$SQL = "SELECT * FROM CLIENTE A WHERE A.ATIVO='S' ORDER BY A.NOME";
try {
	$stmt = $pdo->prepare($SQL);
	$stmt->execute([]);
	$tabela = $stmt->fetchAll();
} catch (PDOException $e) {
	$tabela = [];
	error_log("Firebird Error: " . $e->getMessage());
	echo "<p>Erro no banco de dados: " . htmlspecialchars($e->getMessage(), ENT_QUOTES) . "</p>";
}
foreach ($tabela as $row) {
?>


<table>
<tr>
<td class="center">Republica Federativa do Brasil<br>Ministério da Saúde</td>
<td class="center">
		<h1>SINAN</h1>
		<h2>SISTEMA DE INFORMAÇÃO DE AGRAVOS DE NOTIFICAÇÃO</h2>
		<h3><center>Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</center></h2>
</td>
<td class="numero">Nº <?= htmlspecialchars((string) (($row['ID'] ?? null)), ENT_QUOTES) ?></td>
</tr>
</table>
<table>
<tr><td class="topo"></td></tr>
</table>
<table>
<tr>
<td class="vertical"></td>
<td>
<table>
<tr>
<td class="campo">Código<br><b><?= ($row['ID'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['ID'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">Nome &lt;b&gt;d&#039;Ouro&lt;/b&gt;<br><b><?= ($row['NOME'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['NOME'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">NASCIMENTO<br><b><?= ($row['NASCIMENTO'] ?? null) === null ? '<br>' : htmlspecialchars((string) FormatDate2(($row['NASCIMENTO'] ?? null)), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;<br><b><?= ($row['CPF'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['CPF'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<?php
$valorL = '';
try {
	$stmt = $pdo->prepare("SELECT FIRST 1 NOME FROM CIDADE WHERE ID = ?");
	$stmt->execute([($row['CIDADE'] ?? null)]);
	$tabelaL = $stmt->fetchAll();
} catch (PDOException $e) {
	$tabelaL = [];
	error_log("Firebird Error: " . $e->getMessage());
	echo "<p>Erro no banco de dados: " . htmlspecialchars($e->getMessage(), ENT_QUOTES) . "</p>";
}
foreach ($tabelaL as $rowL) {
	$valorL = $rowL['NOME'];
}
?>
<td class="campo">Cidade<br><b><?= htmlspecialchars((string) ($valorL), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">ATIVO<br><b><?= ($row['ATIVO'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['ATIVO'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">FOTO<br><b><?= ($row['FOTO'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['FOTO'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">CADASTRO<br><b><?= htmlspecialchars((string) FormatTimeStamp(($row['CADASTRO'] ?? null) ?? ''), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">CAMPOHASH<br><b><?= ($row['CAMPOHASH'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['CAMPOHASH'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">Ação extra<br><center>Ver</center></td>
<td class="campo" colspan=6>Email<br><b><?= ($row['EMAIL'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['EMAIL'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">ID<br><b><?= ($row['ID'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['ID'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">CLIENTE<br><b><?= ($row['CLIENTE'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['CLIENTE'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;<br><b><?= ($row['DESCRICAO'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['DESCRICAO'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">QUANTIDADE<br><b><?= ($row['QUANTIDADE'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['QUANTIDADE'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">ID<br><b><?= ($row['ID'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['ID'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">CLIENTE<br><b><?= ($row['CLIENTE'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['CLIENTE'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<?php
$valorL = '';
try {
	$stmt = $pdo->prepare("SELECT FIRST 1 NOME FROM CIDADE WHERE ID = ?");
	$stmt->execute([($row['CIDADE'] ?? null)]);
	$tabelaL = $stmt->fetchAll();
} catch (PDOException $e) {
	$tabelaL = [];
	error_log("Firebird Error: " . $e->getMessage());
	echo "<p>Erro no banco de dados: " . htmlspecialchars($e->getMessage(), ENT_QUOTES) . "</p>";
}
foreach ($tabelaL as $rowL) {
	$valorL = $rowL['NOME'];
}
?>
<td class="campo">CIDADE<br><b><?= htmlspecialchars((string) ($valorL), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo"><span class="numeroitem2"><b><?= ($row['SEXO'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['SEXO'] ?? null), ENT_QUOTES) ?></b></span>&nbsp;SEXO</td>
</tr>
<tr>
<td class="campo">SALDO<br><b><?= ($row['SALDO'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['SALDO'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
<tr>
<td class="campo">OBS<br><b><?= ($row['OBS'] ?? null) === null ? '<br>' : htmlspecialchars((string) ($row['OBS'] ?? null), ENT_QUOTES) ?></b></td>
</tr>
</table>
</td>
</tr>
</table>
<?php
} ?>
</body>
</html>
