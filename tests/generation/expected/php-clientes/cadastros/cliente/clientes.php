<?php
if ( ! session_id() ) {
	session_set_cookie_params(['httponly' => true, 'samesite' => 'Lax']);
	@ session_start();
}
if (empty($_SESSION['IDUSUARIO'])) {
	header("Location: /index.html");
	exit;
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
<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.css">
<script src="/bootstrap-5.1.3-dist/js/jquery.min.js"></script>
<script src="/bootstrap-5.1.3-dist/js/bootstrap.min.js"></script>
<script>
function alterar(id) {
    window.location.href = 'clientes_tela.php?atitude=' + encodeURIComponent(id);
}
function ExclusaoCLIENTE(id) {
    if (confirm('Tem certeza que deseja excluir o registro ' + id + '?')) {
        window.location.href = '/excluir.php?id=' + encodeURIComponent(id) + '&tabela=CLIENTE';
    }
}
function auditCLIENTE(id) {
    window.location.href = '/auditoria.php?id=' + encodeURIComponent(id) + '&tabela=CLIENTE&titulo=' + encodeURIComponent('Clientes d\'Ouro $x {$y} \\n "z" \x3Cscript>alert(1)\x3C/script>');
}
</script>
<style>
tfoot input {
    width: 100%;
    padding: 1px;
    box-sizing: border-box;
    background: #ccffff;
}
</style>
</head>
<body>
<?php
	include "../../conexao.php";
	include "../../tabelaslist.php";
	include "../../funcoes.php";
	$acesso = 'Cadastro de Clientes';
	$arquivo = 'Clientes';
	$nometab = 'CLIENTE';
	$retorno = '/cadastros/clientes/' . $arquivo;
	include "../../menu" . (int) ($_SESSION['IDSISTEMA'] ?? 0) . ".php";
?>
<br><br><br>
<div class="page-container">
<div class="content-wrap">
<div class="container">
<div class="alert alert-info">
<div class="row">
<div class="col-md-2"><a class="btn btn-primary" href="clientes_tela.php?atitude=0"><?php include "../../incluir.php"; ?>Novo Registro</a></div>
<div class="col-md-8" style="text-align:center"><h4><?php echo htmlspecialchars($acesso, ENT_QUOTES) ?></h4></div>
</div>
</div>
<table id="tablemodel" class="display" style="width:100%">
<thead>
<tr class="thead">
<th style="background-color:#003322; color:#ffffff" width="175">Ação</th>
<th>Código</th>
<th width=3>Nome &lt;b&gt;d&#039;Ouro&lt;/b&gt;</th>
<th>NASCIMENTO</th>
<th>d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</th>
<th>Cidade</th>
<th>ATIVO</th>
<th>FOTO</th>
<th>Ação extra</th>
<th>SEXO</th>
<th>SALDO</th>
</tr>
</thead>
<tfoot>
<tr>
<th width="145"></th>
<th>Código</th>
<th width=3>Nome &lt;b&gt;d&#039;Ouro&lt;/b&gt;</th>
<th>NASCIMENTO</th>
<th>d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</th>
<th>Cidade</th>
<th>ATIVO</th>
<th>FOTO</th>
<th>Ação extra</th>
<th>SEXO</th>
<th>SALDO</th>
</tr>
</tfoot>
</table>
<script src="https://code.jquery.com/jquery-3.7.1.min.js"></script>
<script src="https://cdn.datatables.net/2.1.8/js/dataTables.js"></script>
<script>
$(document).ready(function () {
    $('ul.dropdown-menu [data-toggle=dropdown]').on('click', function (event) {
        event.preventDefault();
        event.stopPropagation();
        $(this).parent().siblings().removeClass('open');
        $(this).parent().toggleClass('open');
    });
    var semPesquisa = [0, 7, 8];
    var table = $('#tablemodel').DataTable({
        "processing": true,
        "serverSide": true,
        "ajax": 'clientes_serv.php',
        "pageLength": 10,
        "order": [],
        "columnDefs": [{ "targets": semPesquisa, "orderable": false, "searchable": false }],
        "language": { "url": "/datatables/plug-ins/2.13.1/i18n/pt-BR.json" }
    });
    $('#tablemodel tfoot th').each(function (i) {
        var titulo = $(this).text();
        if (i > 0 && titulo !== '' && semPesquisa.indexOf(i) < 0) {
            $(this).empty().append($('<input type="text">').attr('id', i).attr('placeholder', titulo));
        }
    });
    $('#tablemodel tfoot').on('keyup change', 'input', function () {
        table.column(parseInt(this.id, 10)).search(this.value).draw();
    });
});
</script>
</div>
</div>
<?php include "../../rodape.php"; ?>
</div>
</body>
</html>
