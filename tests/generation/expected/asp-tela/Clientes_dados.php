<!DOCTYPE html>
<html lang="pt">
<head>
<meta charset="ISO-8859-1">
   <title>Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</title>
<meta name="viewport" content="width=device-width, initial-scale=1, shrink-to-fit=no">
<meta name="description" content="Ravoz Odiderovoroz">
<meta name="author" content="Equipe &quot;Pelmora&quot;">
  
   <!-- Bootstrap core CSS -->
<link href="/bootstrap-4.1.2/dist/css/bootstrap.min.css" rel="stylesheet">
<script src="/bootstrap-4.1.2/dist/js/bootstrap.min.js" integrity="sha384-o+RDsa0aLu++PJvFqy8fFScvbHFLtbvScb8AjopnFD+iEQ7wo/CG0xlczd+2O/em" crossorigin="anonymous"></script>
</head>
<body>
<?php
if (session_status() !== PHP_SESSION_ACTIVE) {
    session_start();
}
if (!isset($_SESSION['IDUSUARIO'])) {
    header('Location: index.php');
    exit;
}
include 'conexao.php';
$datauser = date('m-d-y H:i:s');
$usuario = $_SESSION['IDUSUARIO'];
$ip = $_SESSION['IP'] ?? null;
$versao = $_SESSION['VERSAO'] ?? null;
$NOME = (string) ($_POST['NOME'] ?? '') === '' ? null : $_POST['NOME'];
$NASCIMENTO = (string) ($_POST['NASCIMENTO'] ?? '') === '' ? null : $_POST['NASCIMENTO'];
$CPF = (string) ($_POST['CPF'] ?? '') === '' ? null : str_replace(array('/', '-', '.'), '', $_POST['CPF']);
$CIDADE = (string) ($_POST['CIDADE'] ?? '') === '' ? null : $_POST['CIDADE'];
$ATIVO = (string) ($_POST['ATIVO'] ?? '') === '' ? null : $_POST['ATIVO'];
$FOTO = (string) ($_POST['FOTO'] ?? '') === '' ? null : $_POST['FOTO'];
$CADASTRO = (string) ($_POST['CADASTRO'] ?? '') === '' ? null : $_POST['CADASTRO'];
$SEXO = (string) ($_POST['SEXO'] ?? '') === '' ? null : $_POST['SEXO'];
$SALDO = (string) ($_POST['SALDO'] ?? '') === '' ? null : $_POST['SALDO'];
$OBS = (string) ($_POST['OBS'] ?? '') === '' ? null : $_POST['OBS'];
$opcao = (string) ($_POST['OPCAO'] ?? '');
if ($opcao === '0') {
    $sql = 'INSERT INTO CLIENTE (ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, SEXO, SALDO, OBS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)';
    $valores = array(9999, $NOME, $NASCIMENTO, $CPF, $CIDADE, $ATIVO, $FOTO, $CADASTRO, $SEXO, $SALDO, $OBS);
} else {
    if (!preg_match('/^[0-9]{1,18}$/', $opcao)) {
        echo 'Registro inválido.';
        exit;
    }
    $sql = 'UPDATE CLIENTE SET NOME = ?, NASCIMENTO = ?, CPF = ?, CIDADE = ?, ATIVO = ?, FOTO = ?, CADASTRO = ?, SEXO = ?, SALDO = ?, OBS = ? WHERE ID = ?';
    $valores = array($NOME, $NASCIMENTO, $CPF, $CIDADE, $ATIVO, $FOTO, $CADASTRO, $SEXO, $SALDO, $OBS, $opcao);
}
ibase_query($sql, ...$valores);
header('Location: ' . 'Clientes.php');
exit;
?>
</body>
</html>
