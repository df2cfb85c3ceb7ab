<!DOCTYPE html>
<html lang="pt">
<head>
	<meta charset="UTF-8">
	<title>Filtro Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</title>
	<meta name="viewport" content="width=device-width, initial-scale=1, shrink-to-fit=no">
	<meta name="description" content="Filtro Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;">
	<meta name="author" content="Equipe &quot;Pelmora&quot;">
	<link rel="icon" href="imagens/icone.png">
	<link rel="stylesheet" href="/css/onoff.css">
	<link rel="stylesheet" href="/css/telaedicao.css">
	<!-- Bootstrap core CSS -->
	<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.css">
	<script src="/bootstrap-5.1.3-dist/js/jquery.min.js"></script>
	<script src="/bootstrap-5.1.3-dist/js/bootstrap.min.js"></script>
	<!-- Bootstrap Select CSS -->
	<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap-select.css">
	<script src="https://code.jquery.com/jquery-3.6.0.min.js"></script>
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
	include "../../lib/multiplaselecao.php";
	include "../../lib/tipofiltrotexto.php";
	include "../../lib/tipobancounico.php";
	include "../../menu" . (int) ($_SESSION['IDSISTEMA'] ?? 0) . ".php";
?>
<br><br><br>
<div id='page-container'>
<div id='content-wrap'>
<div class='container'>
<nav class="navbar navbar-default">
	<a class="navbar-brand" href="#">Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</a>
</nav>
<form name="filtro" action="clientes.php" method="post">
<?php
	if (isset($_GET["atitude"]) && is_string($_GET["atitude"])) {
		echo '<input type="hidden" name="atitude" id="atitude" value="' . htmlspecialchars($_GET["atitude"], ENT_QUOTES) . '">';
	}
?>
<div class="row">
	<div class="col-md-"><?php echo filtromutiplaselecao("Cidade", "CIDADE"); ?></div>
</div>
<div class="row">
	<div class="col-md-"><?php echo filtrotexto("Nome <b>d'Ouro</b>", "NOME"); ?></div>
</div>
<div class="row">
	<div class="col-md-"><?php include "../../lib/intervalodata.php"; ?></div>
</div>
<div class="row">
	<div class="col-md-"><?php echo filtrobancounico("QUANTIDADE", "QUANTIDADE"); ?></div>
</div>
<div class="row">
	<div class="col-md-12">
		<button type="submit" name="EmitirRelatorio" id="EmitirRelatorio" class="btn btn-success"><span class="glyphicon glyphicon-print"></span> Emitir Relatório</button>
	</div>
</div>
</form>
</div>
</div>
<?php include "../../rodape.php"; ?>
</div>
<script>
$(document).ready(function () {
	$('ul.dropdown-menu [data-toggle=dropdown]').on('click', function (event) {
		event.preventDefault();
		event.stopPropagation();
		$(this).parent().siblings().removeClass('open');
		$(this).parent().toggleClass('open');
	});
});
</script>
<!-- Bootstrap Select JS -->
<script src="https://cdn.jsdelivr.net/npm/bootstrap-select@1.14.0-beta2/dist/js/bootstrap-select.min.js"></script>
</body>
</html>
