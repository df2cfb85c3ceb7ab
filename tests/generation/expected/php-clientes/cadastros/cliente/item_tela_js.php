<?php
if ( ! session_id() ) {
	session_set_cookie_params(['httponly' => true, 'samesite' => 'Lax']);
	@ session_start();
}
if (empty($_SESSION['IDUSUARIO'])) {
	http_response_code(401);
	header("Content-Type: application/json");
	echo json_encode(["error" => "Sessão expirada: entre no sistema novamente."]);
	exit;
}
// Configurar o cabeçalho HTTP
header('Content-Type: application/json; charset=utf-8');
// Conexão com o banco de dados
include "../../conexao.php";

// Construir a consulta SQL
$sql = "SELECT A.ID, A.CLIENTE, A.DESCRICAO, A.QUANTIDADE FROM ITEM A WHERE A.ID = ?";
$id = filter_input(INPUT_GET, 'id', FILTER_VALIDATE_INT);
if ($id === false || $id === null || $id === '') {
	http_response_code(400);
	echo json_encode(["error" => "Registro inválido"]);
	exit;
}
try {
	$stmt = $pdo->prepare($sql);
	$stmt->execute([$id]);
	$result = $stmt->fetch(PDO::FETCH_ASSOC);
} catch (PDOException $e) {
	http_response_code(500);
	error_log("Firebird Error: " . $e->getMessage());
	echo json_encode(["error" => "Erro no banco de dados: " . $e->getMessage()]);
	exit;
}

// Obter o resultado
// Garantir que o resultado esteja em UTF-8
if (is_array($result)) {
	foreach ($result as $key => $value) {
		// Verifica se o valor não é nulo antes de chamar o iconv; um texto que já é UTF-8 fica como está
		if ($value !== null && preg_match('//u', (string) $value) !== 1) {
			$result[$key] = iconv('ISO-8859-1', 'UTF-8', (string) $value);
		}
	}
}
// Retornar o resultado em JSON
echo json_encode($result, JSON_UNESCAPED_UNICODE);
?>
