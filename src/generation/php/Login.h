#pragma once

#include <QString>

// The session of every generated page, feed and back end: its cookie, the login check every one
// that reads data makes, and the form token the back ends check.
namespace pelmora::generation::php {

// Starts the session when none is active, its cookie out of scripts' reach and not sent by
// cross-site requests.
inline QString abreSessao()
{
    return QStringLiteral("if ( ! session_id() ) {\n\tsession_set_cookie_params(['httponly' => true, 'samesite' => 'Lax']);\n"
                          "\t@ session_start();\n}");
}

// A page: without a logged user the browser goes to the site's login start page, from the site root.
inline QString loginDaPagina()
{
    return QStringLiteral("if (empty($_SESSION['IDUSUARIO'])) {\n\theader(\"Location: /index.html\");\n\texit;\n}");
}

// A feed: without a logged user it answers HTTP 401 with a JSON error.
inline QString loginDoFeed()
{
    return abreSessao()
         + QStringLiteral("\nif (empty($_SESSION['IDUSUARIO'])) {\n\thttp_response_code(401);\n"
                          "\theader(\"Content-Type: application/json\");\n"
                          "\techo json_encode([\"error\" => \"Sessão expirada: entre no sistema novamente.\"]);\n\texit;\n}");
}

// The session's form token, made by the first page with a form; each form posts it back.
inline QString criaTokenDoFormulario()
{
    return QStringLiteral("if (empty($_SESSION['TOKENFORMULARIO'])) {\n"
                          "\t$_SESSION['TOKENFORMULARIO'] = bin2hex(random_bytes(32));\n}");
}

inline QString campoDoToken()
{
    return QStringLiteral("<input type=\"hidden\" name=\"TOKENFORMULARIO\" value=\"<?php echo "
                          "htmlspecialchars((string) ($_SESSION['TOKENFORMULARIO'] ?? ''), ENT_QUOTES); ?>\">");
}

// A back end's check: a request without the session's token (another site's form, a forged link)
// changes nothing.
inline QString confereTokenDoFormulario()
{
    return QStringLiteral("\tif (empty($_SESSION['TOKENFORMULARIO']) || !is_string($_POST['TOKENFORMULARIO'] ?? null)\n"
                          "\t\t|| !hash_equals($_SESSION['TOKENFORMULARIO'], $_POST['TOKENFORMULARIO'])) {\n"
                          "\t\tfalha(403, 'Formulário sem a identificação da sessão; nada foi gravado.');\n\t}");
}

} // namespace pelmora::generation::php
