<?php
if ( ! session_id() ) {
	session_set_cookie_params(['httponly' => true, 'samesite' => 'Lax']);
	@ session_start();
}
?>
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
<link rel="stylesheet" href="/css/telaedicao.css">
<link rel="stylesheet" href="https://cdn.datatables.net/2.1.8/css/dataTables.dataTables.css">
<link rel="stylesheet" href="/css/onoff.css">
<!-- Bootstrap core CSS -->
<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.css">
<script src="/bootstrap-5.1.3-dist/js/bootstrap.bundle.min.js"></script>
<script src="https://code.jquery.com/jquery-3.6.0.min.js"></script>
<script src="/javascript/colapsar.js"></script>
<script>
function createRequestObject() {
	if (navigator.appName == "Microsoft Internet Explorer") {
		return new ActiveXObject("Microsoft.XMLHTTP");
	}
	return new XMLHttpRequest();
}
function exclusao(id, tabela) {
	if (confirm("Tem certeza que deseja excluir o registro " + id + "?")) {
		window.location.href = "/excluir.php?id=" + encodeURIComponent(id) + "&tabela=" + encodeURIComponent(tabela);
	}
}
function auditoria(id, tabela) {
	window.location.href = "/auditoria.php?id=" + encodeURIComponent(id) + "&tabela=" + encodeURIComponent('ITEM') + "&titulo=" + encodeURIComponent('Clientes d\'Ouro $x {$y} \\n "z" \x3Cscript>alert(1)\x3C/script>');
}
function escolhedata(data) {
	window.location.href = '/cadastros/cliente/clientes_tela.php?atitude=' + "<?php echo (int) ($_GET['atitude'] ?? 0); ?>&data=" + encodeURIComponent(data);
}
function escolhedata2(data) {
	if (!data) {
		data = flatpickrInstance.formatDate(flatpickrInstance.selectedDates[0], "d/m/Y");
	}
	console.log("Data selecionada:", data);
	window.location.href = "/cadastros/marcacao/marcacaoconsulta_tela.php?atitude=<?php echo (int) ($_GET['atitude'] ?? 0); ?>&data=" + encodeURIComponent(data);
}
$(document).on("shown.bs.modal", "#myModal", function () {
	$("#myInput").trigger("focus");
});
</script>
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
if (empty($_SESSION['TOKENFORMULARIO'])) {
	$_SESSION['TOKENFORMULARIO'] = bin2hex(random_bytes(32));
}
include "../../conexao.php" ;
include "../../common.php" ;
include "../../tabelaslistD.php" ;
$acesso = "Cadastro de Clientes";
$nometabela = "CLIENTE";
$nomearquivo = "Clientes";
$chaveprimaria = "ID";
$titulo = "Clientes d'Ouro \$x {\$y} \\n \"z\" <script>alert(1)</script>";

$atitude = filter_input(INPUT_GET, 'atitude', FILTER_VALIDATE_INT, ['options' => ['default' => 0]]) ?: 0;
$SQL = "SELECT * FROM " . $nometabela . " WHERE " . $chaveprimaria . " = ?";
$stmt = $pdo->prepare($SQL);
$stmt->execute([$atitude]);
$tabela = $stmt->fetchAll();

$campos = 	[
	['TAB'=>'', 'GRUPO'=>'', 'LINHA'=>2, 'COLUNA'=>null, 'CAMPO'=>'NOME', 'TIPO'=>'TEXTO', 'CAPTION'=>'Nome <b>d\'Ouro</b>', 'TAMANHO'=>null, 'OBRIGATORIO'=>'S', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>''],
	['TAB'=>'', 'GRUPO'=>'', 'LINHA'=>3, 'COLUNA'=>null, 'CAMPO'=>'NASCIMENTO', 'TIPO'=>'DATA', 'CAPTION'=>'NASCIMENTO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>''],
	['TAB'=>'', 'GRUPO'=>'', 'LINHA'=>4, 'COLUNA'=>null, 'CAMPO'=>'CPF', 'TIPO'=>'CPF', 'CAPTION'=>'d\'Ouro $x {$y} \\n "z" <script>alert(1)</script>', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>''],
	['TAB'=>'', 'GRUPO'=>'', 'LINHA'=>5, 'COLUNA'=>null, 'CAMPO'=>'CIDADE', 'TIPO'=>'LISTA', 'CAPTION'=>'Cidade', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>'CIDADE', 'CHAVE'=>'ID', 'LISTAR'=>'NOME', 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>''],
	['TAB'=>'', 'GRUPO'=>'', 'LINHA'=>6, 'COLUNA'=>null, 'CAMPO'=>'ATIVO', 'TIPO'=>'ONOFF', 'CAPTION'=>'ATIVO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>''],
	['TAB'=>'', 'GRUPO'=>'', 'LINHA'=>7, 'COLUNA'=>null, 'CAMPO'=>'FOTO', 'TIPO'=>'FOTO', 'CAPTION'=>'FOTO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>'CLIENTE', 'CHAVE'=>'JPG', 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>''],
	['TAB'=>'', 'GRUPO'=>'', 'LINHA'=>8, 'COLUNA'=>null, 'CAMPO'=>'CADASTRO', 'TIPO'=>'TIMESTAMP', 'CAPTION'=>'CADASTRO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>''],
	['TAB'=>'', 'GRUPO'=>'', 'LINHA'=>11, 'COLUNA'=>6, 'CAMPO'=>'EMAIL', 'TIPO'=>'EMAIL', 'CAPTION'=>'Email', 'TAMANHO'=>80, 'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'N', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>''],
	['TAB'=>'', 'GRUPO'=>'', 'LINHA'=>19, 'COLUNA'=>null, 'CAMPO'=>'SEXO', 'TIPO'=>'COMBO', 'CAPTION'=>'SEXO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>'[Masculino,Feminino,Outro]', 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>''],
	['TAB'=>'', 'GRUPO'=>'', 'LINHA'=>20, 'COLUNA'=>null, 'CAMPO'=>'SALDO', 'TIPO'=>'DINHEIRO', 'CAPTION'=>'SALDO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'']
];

include "../../menu" . (int) ($_SESSION['IDSISTEMA'] ?? 0) . ".php"?>
<br><br><br>
<div id="page-container">
<div id="content-wrap">
<div class="container">
<form class="needs-validation" name="CLIENTE" action="clientes_dados.php" method="post">
<input type="hidden" name="registro" value="<?php echo htmlspecialchars(is_string($_GET['atitude'] ?? null) ? $_GET['atitude'] : '', ENT_QUOTES); ?>">
<input type="hidden" name="TOKENFORMULARIO" value="<?php echo htmlspecialchars((string) ($_SESSION['TOKENFORMULARIO'] ?? ''), ENT_QUOTES); ?>">
<?php include '../../topotela.php';
echo "</div>";
$mostraCampo = function ($obj, $row) {
	$html = campopuro($obj['TIPO'], $row, $obj['CAMPO'], $obj['CAPTION'], $obj['TAMANHO'], $obj['OBRIGATORIO'], $obj['TABELAORIGEM'], $obj['CHAVE'], $obj['LISTAR'], $obj['LEITURA'], $obj['PESQUISA'], $obj['EVENTO'], $obj['VALORPADRAO'], $obj['PROPRIEDADE']);
	if ($obj['TIPO'] == 'OCULTO') {
		echo $html;
		return;
	}
	$colunaPXs = ceil($obj["COLUNA"]*2);
	echo "<div class='col-" . (int) $obj['COLUNA'] . " col-xs-" . (int) $colunaPXs . " col-md-" . (int) $obj['COLUNA'] . "'>" . $html . "</div>";
};
$mostraLinhas = function ($linhas, $row) use ($mostraCampo) {
	foreach ($linhas as $camposDaLinha) {
		echo "<div class='row'>";
		foreach ($camposDaLinha as $obj) {
			$mostraCampo($obj, $row);
		}
		echo "</div>";
	}
};
$mostraGrupos = function ($grupos, $row) use ($mostraLinhas) {
	foreach ($grupos as $grupo => $linhas) {
		echo "<div class='card'><div class='card-header alert alert-primary'><strong>" . htmlspecialchars((string) $grupo, ENT_QUOTES) . "</strong></div><div class='card-body'>";
		$mostraLinhas($linhas, $row);
		echo "</div></div><br>";
	}
};
$camposPorLinha = [];
foreach ($campos as $campo) {
	$camposPorLinha[$campo['LINHA']][] = $campo;
}
$mostraRegistro = function ($row) use ($camposPorLinha, $mostraLinhas) {
	$mostraLinhas($camposPorLinha, $row);
};
$xl_CLIENTE = null;
if ((string) $atitude !== "0") {
	foreach ($tabela as $row) {
		$mostraRegistro($row);
		$xl_CLIENTE = $row['CLIENTE'] ?? null;
	}
} else {
	$mostraRegistro("");
}
echo "</form>";
echo "<div id=msgSucesso></div>";
if (in_array($_GET['sucesso'] ?? '', ['A', 'I'], true)) {
	echo "<script>document.getElementById('msgSucesso').innerHTML = 'Gravação realizada com sucesso!'; setTimeout(function () { document.getElementById('msgSucesso').innerHTML = ''; }, 2000);</script>";
}
$SQL2 = "SELECT A.ID AS ID, A.ID, A.CLIENTE, A.DESCRICAO, A.QUANTIDADE FROM ITEM A" .
	" WHERE A.CLIENTE = ?";
$parametros2 = [$atitude];
$stmt2 = $pdo->prepare($SQL2);
$stmt2->execute($parametros2);
$tab_ITEM = $stmt2->fetchAll();
$titulo = ["ID", "ID", "CLIENTE", "d'Ouro \$x {\$y} \\n \"z\" <script>alert(1)</script>", "QUANTIDADE"];
$campos = ["ID", "ID", "CLIENTE", "DESCRICAO", "QUANTIDADE"];
$resumo = ["N", "N", "N", "N", "N"];
echo "<div class='card'>";
echo "<div class='alert-danger' >";
if ((string) $atitude !== "0") {
	echo "<button type='button' class='btn btn-danger' id='x20' data-bs-toggle='modal' data-bs-target='#wModal2'><svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' fill='currentColor' class='bi bi-plus-circle' viewBox='0 0 16 16'><path d='M8 15A7 7 0 1 1 8 1a7 7 0 0 1 0 14zm0 1A8 8 0 1 0 8 0a8 8 0 0 0 0 16z'/><path d='M8 4a.5.5 0 0 1 .5.5v3h3a.5.5 0 0 1 0 1h-3v3a.5.5 0 0 1-1 0v-3h-3a.5.5 0 0 1 0-1h3v-3A.5.5 0 0 1 8 4z'/></svg><strong> Incluir</strong></button>";
}
echo "<strong>ITEM</strong></div>";
echo "<div class='card-body'>";
echo listatabelaD($tab_ITEM, "item", $campos, $titulo, 2, "display", "N", "N");
echo "</div></div><br>";
$SQL3 = "SELECT A.ID AS ID, A.ID, A.CLIENTE, A.CIDADE, T1.NOME AS CIDADE_NOME FROM ENDERECO A" .
	" LEFT JOIN CIDADE T1 ON (T1.ID = A.CIDADE)" .
	" WHERE A.CLIENTE = ?";
$parametros3 = [$xl_CLIENTE];
$stmt3 = $pdo->prepare($SQL3);
$stmt3->execute($parametros3);
$tab_ENDERECO = $stmt3->fetchAll();
$titulo = ["ID", "ID", "CLIENTE", "CIDADE", "CIDADE"];
$campos = ["ID", "ID", "CLIENTE", "CIDADE", "CIDADE_NOME"];
$resumo = ["N", "N", "N", "N", "N"];
echo "<div class='card'>";
echo "<div class='alert-danger' >";
if ((string) $atitude !== "0") {
	echo "<button type='button' class='btn btn-danger' id='x30' data-bs-toggle='modal' data-bs-target='#wModal3'><svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' fill='currentColor' class='bi bi-plus-circle' viewBox='0 0 16 16'><path d='M8 15A7 7 0 1 1 8 1a7 7 0 0 1 0 14zm0 1A8 8 0 1 0 8 0a8 8 0 0 0 0 16z'/><path d='M8 4a.5.5 0 0 1 .5.5v3h3a.5.5 0 0 1 0 1h-3v3a.5.5 0 0 1-1 0v-3h-3a.5.5 0 0 1 0-1h3v-3A.5.5 0 0 1 8 4z'/></svg><strong> Incluir</strong></button>";
}
echo "<strong>ENDERECO</strong></div>";
echo "<div class='card-body'>";
echo listatabelaD($tab_ENDERECO, "endereco", $campos, $titulo, 3, "display", "N", "N");
echo "</div></div><br>";
echo "</div>";
echo "</div>";
?>
<!-- Modal -->
<?php
$_GET["atitude"] = 0;
$SQL2 = "SELECT FIRST 1 A.ID AS ID FROM ITEM A";
$stmt2 = $pdo->prepare($SQL2);
$stmt2->execute();
$tab_ITEM = $stmt2->fetchAll();
if (!$tab_ITEM) {
	$tab_ITEM = [['ID' => null]];
}
$campos2 = 	[
	['GRUPO'=>'', 'LINHA'=>13, 'COLUNA'=>null, 'CAMPO'=>'CLIENTE2', 'TIPO'=>'INTEIRO', 'CAPTION'=>'CLIENTE', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'' . $atitude . '', 'PROPRIEDADE'=>''],
	['GRUPO'=>'', 'LINHA'=>14, 'COLUNA'=>null, 'CAMPO'=>'DESCRICAO2', 'TIPO'=>'TEXTO', 'CAPTION'=>'d\'Ouro $x {$y} \\n "z" <script>alert(1)</script>', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>''],
	['GRUPO'=>'', 'LINHA'=>15, 'COLUNA'=>null, 'CAMPO'=>'QUANTIDADE2', 'TIPO'=>'NUMERO', 'CAPTION'=>'QUANTIDADE', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'']
];
?>
<div class="modal fade" id="wModal2" tabindex="-1" aria-hidden="true">
<div class="modal-dialog" style="max-width: 80vw; width: 80vw;">
<div class="modal-content">
<div class="modal-header">
<h3 class="modal-title">ITEM</h3>
<button type="button" class="btn-close" id="x2" data-bs-dismiss="modal" aria-label="Fechar"></button>
</div>
<div class="modal-body">
<form class="needs-validation" name="ITEM" action="item_sub_dados.php" method="post">
<input type="hidden" name="MASTER" value="<?php echo (int) $atitude; ?>">
<input type="hidden" name="TOKENFORMULARIO" value="<?php echo htmlspecialchars((string) ($_SESSION['TOKENFORMULARIO'] ?? ''), ENT_QUOTES); ?>">
<input type="hidden" name="OPCAO2" id="OPCAO2" value="0">
<?php
$camposPorGrupoSubgrupo2 = [];
foreach ($campos2 as $campo2) {
	$camposPorGrupoSubgrupo2[$campo2['GRUPO']][$campo2['LINHA']][] = $campo2;
}
foreach ($tab_ITEM as $registro2) {
	foreach ($camposPorGrupoSubgrupo2 as $grupo2 => $linhas2) {
		echo "<div class='card'><div class='card-header alert alert-primary'><strong>" . htmlspecialchars((string) $grupo2, ENT_QUOTES) . "</strong></div><div class='card-body'>";
		foreach ($linhas2 as $camposDaLinha2) {
			echo "<div class='row'>";
			foreach ($camposDaLinha2 as $obj) {
				$colunaPXs = ceil($obj["COLUNA"]*2);
				echo "<div class='col-" . (int) $obj['COLUNA'] . " col-xs-" . (int) $colunaPXs . " col-md-" . (int) $obj['COLUNA'] . "'>";
				echo campopuro($obj['TIPO'], "", $obj['CAMPO'], $obj['CAPTION'], $obj['TAMANHO'], $obj['OBRIGATORIO'], $obj['TABELAORIGEM'], $obj['CHAVE'], $obj['LISTAR'], $obj['LEITURA'], $obj['PESQUISA'], $obj['EVENTO'], $obj['VALORPADRAO'], $obj['PROPRIEDADE']);
				echo "</div>";
			}
			echo "</div>";
		}
		echo "</div></div><br>";
	}
}
?>
<div class="modal-footer">
<button type="submit" class="btn btn-primary">Salvar</button>
<button type="button" class="btn btn-secondary" data-bs-dismiss="modal">Fechar</button>
</div>
</form>
</div>
</div>
</div>
</div>
<script>
(function () {
	function achaOpcao(select, valor) {
		if (!select || !select.options) {
			return -1;
		}
		for (var i = 0; i < select.options.length; i++) {
			if (select.options[i].value == valor) {
				return i;
			}
		}
		return -1;
	}
	function escolheLista(select, valor) {
		var i = achaOpcao(select, valor);
		if (i >= 0) {
			select.selectedIndex = i;
		}
	}
	function escolheSelecao(select, valor) {
		var texto = '';
		if (select && select.options && select.options.length > 0) {
			var i = achaOpcao(select, valor);
			select.selectedIndex = i;
			texto = i >= 0 ? select.options[i].text : '';
		}
		if (select && window.jQuery && jQuery.fn.selectpicker) {
			jQuery(select).selectpicker('refresh');
		} else {
			console.log("Bootstrap Select não está carregado");
			var rotulo = select && select.nextElementSibling ? select.nextElementSibling.querySelector('.filter-option-inner-inner') : null;
			if (rotulo) {
				rotulo.textContent = texto;
			}
		}
	}
	function primeiraOpcao(select) {
		if (select && select.options && select.options.length > 0) {
			select.selectedIndex = 0;
		}
	}
	function escolhaUmaOpcao() {
		var rotulo = document.querySelector('.filter-option-inner-inner');
		if (rotulo) {
			rotulo.textContent = 'Escolha uma opção';
		} else {
			console.log("Elemento não encontrado");
		}
	}
	function preenche(dados) {
		var c;
		c = document.getElementById('CLIENTE2');
		if (c) {
			c.value = dados['CLIENTE'];
		}
		c = document.getElementById('DESCRICAO2');
		if (c) {
			c.value = dados['DESCRICAO'];
		}
		c = document.getElementById('QUANTIDADE2');
		if (c) {
			c.value = dados['QUANTIDADE'];
		}
	}
	function limpa() {
		var data = new URLSearchParams(window.location.search).get('data');
		var hoje = new Date();
		var date = hoje.getFullYear() + '-' + String(hoje.getMonth() + 1).padStart(2, '0') + '-' + String(hoje.getDate()).padStart(2, '0');
		var c;
		c = document.getElementById('DESCRICAO2');
		if (c) {
			c.value = ' ';
		}
		c = document.getElementById('QUANTIDADE2');
		if (c) {
			c.value = 0;
		}
	}
	document.querySelectorAll("button[id^='x2']").forEach(function (botao) {
		botao.addEventListener('click', function () {
			var valor = botao.id.substring(2);
			if (valor === '') {
				return;
			}
			document.getElementById('OPCAO2').value = valor;
			if (valor !== '0') {
				var pedido = new XMLHttpRequest();
				pedido.open('GET', 'item_tela_js.php?id=' + encodeURIComponent(valor), true);
				pedido.onload = function () {
					if (pedido.status === 200) {
						var dados = JSON.parse(pedido.responseText);
						if (dados) {
							preenche(dados);
						}
					} else {
						console.log("Erro na requisição:", pedido.statusText);
					}
				};
				pedido.send();
			} else {
				limpa();
			}
		});
	});
})();
</script>
<script type="text/javascript" charset="UTF-8" src="https://cdn.datatables.net/1.13.4/js/jquery.dataTables.min.js"></script>
<script type="text/javascript" charset="UTF-8" src="https://cdn.datatables.net/1.13.4/js/dataTables.bootstrap5.min.js"></script>
<!-- Modal -->
<?php
$_GET["atitude"] = 0;
$SQL3 = "SELECT FIRST 1 A.ID AS ID FROM ENDERECO A";
$stmt3 = $pdo->prepare($SQL3);
$stmt3->execute();
$tab_ENDERECO = $stmt3->fetchAll();
if (!$tab_ENDERECO) {
	$tab_ENDERECO = [['ID' => null]];
}
$campos2 = 	[
	['GRUPO'=>'', 'LINHA'=>17, 'COLUNA'=>null, 'CAMPO'=>'CLIENTE3', 'TIPO'=>'OCULTO', 'CAPTION'=>'CLIENTE', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>null, 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'' . $xl_CLIENTE . '', 'PROPRIEDADE'=>''],
	['GRUPO'=>'', 'LINHA'=>18, 'COLUNA'=>null, 'CAMPO'=>'CIDADE3', 'TIPO'=>'LISTA', 'CAPTION'=>'CIDADE', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>'CIDADE', 'CHAVE'=>'ID', 'LISTAR'=>'NOME', 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'']
];
?>
<div class="modal fade" id="wModal3" tabindex="-1" aria-hidden="true">
<div class="modal-dialog" style="max-width: 80vw; width: 80vw;">
<div class="modal-content">
<div class="modal-header">
<h3 class="modal-title">ENDERECO</h3>
<button type="button" class="btn-close" id="x3" data-bs-dismiss="modal" aria-label="Fechar"></button>
</div>
<div class="modal-body">
<form class="needs-validation" name="ENDERECO" action="endereco_sub_dados.php" method="post">
<input type="hidden" name="MASTER" value="<?php echo (int) $atitude; ?>">
<input type="hidden" name="TOKENFORMULARIO" value="<?php echo htmlspecialchars((string) ($_SESSION['TOKENFORMULARIO'] ?? ''), ENT_QUOTES); ?>">
<input type="hidden" name="OPCAO3" id="OPCAO3" value="0">
<?php
$camposPorGrupoSubgrupo2 = [];
foreach ($campos2 as $campo2) {
	$camposPorGrupoSubgrupo2[$campo2['GRUPO']][$campo2['LINHA']][] = $campo2;
}
foreach ($tab_ENDERECO as $registro2) {
	foreach ($camposPorGrupoSubgrupo2 as $grupo2 => $linhas2) {
		echo "<div class='card'><div class='card-header alert alert-primary'><strong>" . htmlspecialchars((string) $grupo2, ENT_QUOTES) . "</strong></div><div class='card-body'>";
		foreach ($linhas2 as $camposDaLinha2) {
			echo "<div class='row'>";
			foreach ($camposDaLinha2 as $obj) {
				$colunaPXs = ceil($obj["COLUNA"]*2);
				echo "<div class='col-" . (int) $obj['COLUNA'] . " col-xs-" . (int) $colunaPXs . " col-md-" . (int) $obj['COLUNA'] . "'>";
				echo campopuro($obj['TIPO'], "", $obj['CAMPO'], $obj['CAPTION'], $obj['TAMANHO'], $obj['OBRIGATORIO'], $obj['TABELAORIGEM'], $obj['CHAVE'], $obj['LISTAR'], $obj['LEITURA'], $obj['PESQUISA'], $obj['EVENTO'], $obj['VALORPADRAO'], $obj['PROPRIEDADE']);
				echo "</div>";
			}
			echo "</div>";
		}
		echo "</div></div><br>";
	}
}
?>
<div class="modal-footer">
<button type="submit" class="btn btn-primary">Salvar</button>
<button type="button" class="btn btn-secondary" data-bs-dismiss="modal">Fechar</button>
</div>
</form>
</div>
</div>
</div>
</div>
<script>
(function () {
	function achaOpcao(select, valor) {
		if (!select || !select.options) {
			return -1;
		}
		for (var i = 0; i < select.options.length; i++) {
			if (select.options[i].value == valor) {
				return i;
			}
		}
		return -1;
	}
	function escolheLista(select, valor) {
		var i = achaOpcao(select, valor);
		if (i >= 0) {
			select.selectedIndex = i;
		}
	}
	function escolheSelecao(select, valor) {
		var texto = '';
		if (select && select.options && select.options.length > 0) {
			var i = achaOpcao(select, valor);
			select.selectedIndex = i;
			texto = i >= 0 ? select.options[i].text : '';
		}
		if (select && window.jQuery && jQuery.fn.selectpicker) {
			jQuery(select).selectpicker('refresh');
		} else {
			console.log("Bootstrap Select não está carregado");
			var rotulo = select && select.nextElementSibling ? select.nextElementSibling.querySelector('.filter-option-inner-inner') : null;
			if (rotulo) {
				rotulo.textContent = texto;
			}
		}
	}
	function primeiraOpcao(select) {
		if (select && select.options && select.options.length > 0) {
			select.selectedIndex = 0;
		}
	}
	function escolhaUmaOpcao() {
		var rotulo = document.querySelector('.filter-option-inner-inner');
		if (rotulo) {
			rotulo.textContent = 'Escolha uma opção';
		} else {
			console.log("Elemento não encontrado");
		}
	}
	function preenche(dados) {
		var c;
		c = document.getElementById('CLIENTE3');
		if (c) {
			c.value = dados['CLIENTE'];
		}
		escolheLista(document.getElementById('cpCIDADE3'), dados['CIDADE']);
	}
	function limpa() {
		var data = new URLSearchParams(window.location.search).get('data');
		var hoje = new Date();
		var date = hoje.getFullYear() + '-' + String(hoje.getMonth() + 1).padStart(2, '0') + '-' + String(hoje.getDate()).padStart(2, '0');
		var c;
		primeiraOpcao(document.getElementById('cpCIDADE3'));
	}
	document.querySelectorAll("button[id^='x3']").forEach(function (botao) {
		botao.addEventListener('click', function () {
			var valor = botao.id.substring(2);
			if (valor === '') {
				return;
			}
			document.getElementById('OPCAO3').value = valor;
			if (valor !== '0') {
				var pedido = new XMLHttpRequest();
				pedido.open('GET', 'endereco_tela_js.php?id=' + encodeURIComponent(valor), true);
				pedido.onload = function () {
					if (pedido.status === 200) {
						var dados = JSON.parse(pedido.responseText);
						if (dados) {
							preenche(dados);
						}
					} else {
						console.log("Erro na requisição:", pedido.statusText);
					}
				};
				pedido.send();
			} else {
				limpa();
			}
		});
	});
})();
</script>
<script>
$(function () {
	$('#item').DataTable({ language: { url: '/datatables/plug-ins/2.13.1/i18n/pt-BR.json' } });
	$('#endereco').DataTable({ language: { url: '/datatables/plug-ins/2.13.1/i18n/pt-BR.json' } });
});
$(document).ready(function () {
	$('ul.dropdown-menu [data-toggle=dropdown]').on('click', function (event) {
		event.preventDefault();
		event.stopPropagation();
		$(this).parent().siblings().removeClass('open');
		$(this).parent().toggleClass('open');
	});
});
</script>
<?php
include '../../rodape.php';?>
</div>
</body>
</html>
