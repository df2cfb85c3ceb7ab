<?php
// Configurar o cabeçalho HTTP
header('Content-Type: application/json; charset=utf-8');
// Conexão com o banco de dados
include "../../conexao.php";

// Construir a consulta SQL
$sql = "SELECT A.ID, A.CLIENTE, A.CIDADE, T1.NOME AS CIDADE_NOME FROM ENDERECO A LEFT JOIN CIDADE T1 ON (T1.ID = A.CIDADE) WHERE A.ID = ?";
$stmt = $pdo->prepare($sql);
$stmt->execute([(string) ($_GET['id'] ?? '')]);

// Obter o resultado
$result = $stmt->fetch(PDO::FETCH_ASSOC);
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
