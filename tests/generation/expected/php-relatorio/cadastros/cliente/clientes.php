<!DOCTYPE html>
<html lang="pt">
<head>
	<meta charset="UTF-8">
	<title>Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</title>
	<meta name="viewport" content="width=device-width, initial-scale=1, shrink-to-fit=no">
	<meta name="description" content="Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;">
	<meta name="author" content="Equipe &quot;Pelmora&quot;">
	<link rel="icon" href="imagens/icone.png">
	<link rel="stylesheet" href="/tabelarel.css">
	<!-- Bootstrap core CSS -->
	<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.css">
	<script src="/bootstrap-5.1.3-dist/js/jquery.min.js"></script>
	<script src="/bootstrap-5.1.3-dist/js/bootstrap.min.js"></script>
	<meta name="robots" content="noindex, nofollow">
</head>
<body>
<?php
	if ( ! session_id() ) @ session_start();
	if (empty($_SESSION['IDUSUARIO'])) {
		header("Location: index.html");
		exit;
	}
	include "../../conexao.php";
	include "../../tabelaslist3.php";
	include "../../funcoes.php";

	function valorPostado($nome)
	{
		return isset($_POST[$nome]) && is_string($_POST[$nome]) ? $_POST[$nome] : null;
	}
	$NOME = valorPostado("xNOME");
	$data1 = valorPostado("DATA1");
	$data2 = valorPostado("DATA2");

	$acesso  = "Cadastro de Clientes";
	$arquivo = "Clientes";
	$nometab = "CLIENTE";
	$retorno = "/cadastros/clientes/" . $arquivo;
	try {
		$SQL = "";
		$parametros = [];
		$SQL .= "SELECT T1.NOME AS CIDADE_NOME, A.ID, A.NOME, A.NASCIMENTO, A.CPF, A.ATIVO, A.FOTO, A.VIRTUAL, A.SEXO, A.SALDO FROM CLIENTE A LEFT JOIN CIDADE T1 ON T1.ID = A.CIDADE";
		$SQL .= " WHERE (1=1)";
		if (isset($NOME) && $NOME !== "") {
			$SQL .= " AND A.NOME = ?";
			$parametros[] = $NOME;
		}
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
?>
<h4><center>Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</center></h4>
<h6><center>Cidade selecionados: <?php echo htmlspecialchars((string) ($xCIDADESelecionado ?? ""), ENT_QUOTES); ?></center></h6>
<h6><center>Intervalo de Data: <?php echo htmlspecialchars(FormatDate2($data1), ENT_QUOTES); ?> até <?php echo htmlspecialchars(FormatDate2($data2), ENT_QUOTES); ?></center></h6>
<div id="page-container">
<div id="content-wrap">
<?php
	$titulo = array("Nome do Cidade", "Código", "Nome <b>d'Ouro</b>", "NASCIMENTO", "d'Ouro \$x {\$y} \\n \"z\" <script>alert(1)</script>", "ATIVO", "FOTO", "Ação extra", "SEXO", "SALDO");
	$campos = array("CIDADE_NOME", "ID", "NOME", "NASCIMENTO", "CPF", "ATIVO", "FOTO", "VIRTUAL", "SEXO", "SALDO");
	$Grupo  = array("1 d'Ouro \$x {\$y} \\n \"z\" <script>alert(1)</script> ?>", 0, 0, 0, 0, 0, 0, 0, 0, 0);
	$resumo = array("N", "N", "N", "N", "N", "N", "N", "N", "N", "N");
	echo listatabela3($tabela, $campos, $titulo, $resumo, $Grupo );
?>
</div>
<?php include "../../rodape.php"; ?>
</div>
</body>
</html>
