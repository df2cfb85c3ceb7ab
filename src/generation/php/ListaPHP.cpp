/*
 * Builds a table's PHP list page in memory and saves it. GeraListaPHP reads the columns and the
 * page's design from the repository, and ListaPagina appends the page to one buffer from top to
 * bottom, so its steps must run in the order of the HTML they open and close. Header cells, footer
 * cells and script options come from the same column list: position i there is table column i + 1,
 * after the action column. The table's name goes into the script's function names as it stands,
 * which is why it is checked first.
 */
#include "generation/php/ListaPHP.h"

#include "generation/php/ListaColunas.h"
#include "generation/php/Login.h"
#include "generation/php/Submenus.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/PageFile.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// Widths 0 and 1 count as unset and give no width attribute; 80 with "Nome" gives <th
// width=80>Nome</th>. The title is put in by the last arg call, so a "%1" in its text is not
// replaced.
QString celulaCabecalho(const ColunaLista &coluna)
{
    const QString titulo = htmlEscaped(coluna.titulo);
    if (coluna.largura > 1)
        return u"<th width=%1>%2</th>"_s.arg(coluna.largura).arg(titulo);
    return u"<th>"_s + titulo + u"</th>"_s;
}

// Closes the head and opens the body as well, so anything meant for the head has to be written
// before it.
const char16_t *const EstiloDaLista = uR"css(<style>
tfoot input {
    width: 100%;
    padding: 1px;
    box-sizing: border-box;
    background: #ccffff;
}
</style>
</head>
<body>)css";

// Opens the ready function that FimDaTabela closes; what scripts() writes between the two runs
// inside it and shares its variables.
const char16_t *const InicioDaTabela = uR"js(<script src="https://code.jquery.com/jquery-3.7.1.min.js"></script>
<script src="https://cdn.datatables.net/2.1.8/js/dataTables.js"></script>
<script>
$(document).ready(function () {)js";

// Starts in the middle of the DataTable options, so the line before it must end with a comma. The
// empty order keeps the rows as the feed first sends them. A footer title becomes an input whose
// id is the column index, which the handler reads back to know the column to search; column 0 and
// those in semPesquisa keep their plain cell.
const char16_t *const FimDaTabela = uR"js(        "order": [],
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
</script>)js";

// Good for one page: escreve() appends to m_texto, so a second call would repeat the content. The
// list and the design are held by reference and must outlive the object.
class ListaPagina
{
public:
    ListaPagina(GenerationContext &context, const model::Page &pagina, const TabelaLista &lista)
        : m_context(context)
        , m_lista(lista)
        , m_pagina(pagina)
        , m_nomeArquivo(pagina.nomeArquivo.toLower())
    {
    }

    // The session comes first because its cookie and the login redirect are HTTP headers, which
    // PHP can send only before the page's output.
    LineBuffer escreve()
    {
        inicioDaSessao();
        cabeca();
        acoesDasLinhas();
        estilo();
        aberturaDoCorpo();
        barraDeTitulo();
        tabela();
        scripts();
        fim();
        return m_texto;
    }

private:
    // The session has to be open before the login check reads $_SESSION. The check exits, so a
    // visitor without a login gets none of what follows.
    void inicioDaSessao()
    {
        m_texto << u"<?php"_s << abreSessao() << loginDaPagina() << u"?>"_s;
    }

    void cabeca()
    {
        const QString titulo = htmlEscaped(m_pagina.titulo);
        m_texto << u"<!DOCTYPE html>"_s << u"<html lang=\"pt\">"_s << u"<head>"_s << u"<meta charset=\"UTF-8\">"_s
                << u"<title>"_s + titulo + u"</title>"_s
                << u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"_s
                << u"<meta name=\"description\" content=\""_s + titulo + u"\">"_s
                << u"<meta name=\"author\" content=\""_s + htmlEscaped(m_context.autor) + u"\">"_s
                << u"<link rel=\"icon\" href=\"imagens/icone.png\">"_s
                << u"<link rel=\"stylesheet\" href=\"/main.css\">"_s
                << u"<link rel=\"stylesheet\" href=\"/css/telaedicao.css\">"_s
                << u"<link rel=\"stylesheet\" href=\"https://cdn.datatables.net/2.1.8/css/dataTables.dataTables.css\">"_s
                << u"<link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/css/bootstrap.css\">"_s
                << u"<script src=\"/bootstrap-5.1.3-dist/js/jquery.min.js\"></script>"_s
                << u"<script src=\"/bootstrap-5.1.3-dist/js/bootstrap.min.js\"></script>"_s;
    }

    void acoesDasLinhas()
    {
        const QString nome = m_lista.nome;
        m_texto << u"<script>"_s;
        // The row's id travels in atitude, the parameter in which the new-record link sends 0.
        // Editing and deletion need an exact voc::Sim, so an empty setting leaves their functions
        // out; audit is written for any table.
        if (m_lista.tabela.editavel == voc::Sim) {
            m_texto << u"function alterar(id) {"_s
                    << u"    window.location.href = "_s + jsSingleQuoted(m_nomeArquivo + u"_tela.php?atitude="_s)
                           + u" + encodeURIComponent(id);"_s
                    << u"}"_s;
        }
        if (m_lista.tabela.botaoExclusao == voc::Sim) {
            m_texto << u"function Exclusao%1(id) {"_s.arg(nome)
                    << u"    if (confirm('Tem certeza que deseja excluir o registro ' + id + '?')) {"_s
                    << u"        window.location.href = '/excluir.php?id=' + encodeURIComponent(id) + '&tabela=%1';"_s.arg(nome)
                    << u"    }"_s << u"}"_s;
        }
        // Both values go in with one arg call, which replaces in a single pass: a "%1" inside the
        // page's title stays as text.
        m_texto << u"function audit%1(id) {"_s.arg(nome)
                << u"    window.location.href = '/auditoria.php?id=' + encodeURIComponent(id) + '&tabela=%1&titulo=' + "
                   "encodeURIComponent(%2);"_s.arg(nome, jsSingleQuoted(m_pagina.titulo))
                << u"}"_s << u"</script>"_s;
    }

    void estilo()
    {
        m_texto << QString::fromUtf16(EstiloDaLista);
    }

    // The variables are set before the menu is included, so the included code can see them. The
    // cast to int makes the menu's name a plain number, as in menu3.php, and gives menu0.php when
    // the session holds no system.
    void aberturaDoCorpo()
    {
        const QString retorno = u'/' + localPath(m_pagina.caminho).toLower() + u'/' + m_nomeArquivo + u'/';
        m_texto << u"<?php"_s << u"\tinclude \"../../conexao.php\";"_s << u"\tinclude \"../../tabelaslist.php\";"_s
                << u"\tinclude \"../../funcoes.php\";"_s
                << u"\t$acesso = "_s + phpSingleQuoted(m_pagina.controleAcesso) + u';'
                << u"\t$arquivo = "_s + phpSingleQuoted(m_pagina.nomeArquivo) + u';'
                << u"\t$nometab = "_s + phpSingleQuoted(m_lista.nome) + u';'
                << u"\t$retorno = "_s + phpSingleQuoted(retorno) + u" . $arquivo;"_s
                << u"\tinclude \"../../menu\" . (int) ($_SESSION['IDSISTEMA'] ?? 0) . \".php\";"_s << u"?>"_s;
    }

    void barraDeTitulo()
    {
        const QString acesso = u"<h4><?php echo htmlspecialchars($acesso, ENT_QUOTES) ?></h4>"_s;
        m_texto << u"<br><br><br>"_s << u"<div class=\"page-container\">"_s << u"<div class=\"content-wrap\">"_s
                << u"<div class=\"container\">"_s << u"<div class=\"alert alert-info\">"_s << u"<div class=\"row\">"_s;
        // Only an exact voc::Nao removes the button, so an empty setting keeps it. The title then
        // takes 8 of Bootstrap's 12 grid columns instead of all 12.
        if (m_lista.tabela.botaoInsert != voc::Nao) {
            m_texto << u"<div class=\"col-md-2\"><a class=\"btn btn-primary\" href=\""_s
                           + htmlEscaped(m_nomeArquivo + u"_tela.php?atitude=0"_s)
                           + u"\"><?php include \"../../incluir.php\"; ?>Novo Registro</a></div>"_s
                    << u"<div class=\"col-md-8\" style=\"text-align:center\">"_s + acesso + u"</div>"_s;
        } else {
            m_texto << u"<div class=\"col-md-12\" style=\"text-align:center\">"_s + acesso + u"</div>"_s;
        }
        // Closes the row and the alert only; container, content-wrap and page-container stay open
        // for fim().
        m_texto << u"</div>"_s << u"</div>"_s;
    }

    void tabela()
    {
        const QString estilo = m_lista.tabela.tipoTabela;
        m_texto << u"<table id=\"tablemodel\" class=\""_s + htmlEscaped(estilo.isEmpty() ? voc::EstiloTabelaDisplay : estilo)
                       + u"\" style=\"width:100%\">"_s
                << u"<thead>"_s << u"<tr class=\"thead\">"_s
                << u"<th style=\"background-color:#003322; color:#ffffff\" width=\"175\">Ação</th>"_s;
        // The same cells are written again in the footer, where the script takes each title as the
        // placeholder of a search box. Both rows need the leading action cell to keep the indexes
        // aligned.
        cabecalhos();
        m_texto << u"</tr>"_s << u"</thead>"_s << u"<tfoot>"_s << u"<tr>"_s << u"<th width=\"145\"></th>"_s;
        cabecalhos();
        m_texto << u"</tr>"_s << u"</tfoot>"_s << u"</table>"_s;
    }

    void cabecalhos()
    {
        for (const ColunaLista &coluna : m_lista.colunas)
            m_texto << celulaCabecalho(coluna);
    }

    void scripts()
    {
        QStringList fixas = {u"0"_s};
        // The shift by one makes room for the action column. With three columns of which the
        // second has no colunaSql, semPesquisa becomes [0, 2].
        for (qsizetype i = 0; i < m_lista.colunas.size(); ++i) {
            if (!m_lista.colunas.at(i).ordenavel())
                fixas += QString::number(i + 1);
        }
        m_texto << QString::fromUtf16(InicioDaTabela) << abreSubmenus(u"    "_s)
                << u"    var semPesquisa = [%1];"_s.arg(fixas.join(u", "_s))
                << u"    var table = $('#tablemodel').DataTable({"_s << u"        \"processing\": true,"_s
                << u"        \"serverSide\": true,"_s
                << u"        \"ajax\": "_s + jsSingleQuoted(m_nomeArquivo + u"_serv.php"_s) + u","_s;
        // Without a value the option is left out and DataTables uses its own page length.
        const QString &linhas = m_lista.tabela.linhaPagina;
        if (!linhas.isEmpty())
            m_texto << u"        \"pageLength\": %1,"_s.arg(linhas.toInt());
        m_texto << QString::fromUtf16(FimDaTabela);
    }

    // Two of the open divs end before the footer include and page-container after it, so the
    // footer lies inside page-container but outside the content.
    void fim()
    {
        m_texto << u"</div>"_s << u"</div>"_s << u"<?php include \"../../rodape.php\"; ?>"_s << u"</div>"_s
                << u"</body>"_s << u"</html>"_s;
    }

    GenerationContext &m_context;
    const TabelaLista &m_lista;
    const model::Page &m_pagina;
    // Lower case like the saved file's name, so the links to the _tela.php and _serv.php pages
    // match on servers that tell case apart.
    QString m_nomeArquivo;
    LineBuffer m_texto;
};

} // namespace

void GeraListaPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    // leTabelaLista reads the current row, so the cursor is first put on the page's first table.
    dados.Tabelas.first();
    const TabelaLista lista = leTabelaLista(dados);
    const model::Page desenho = model::readPage(dados);
    const QString arquivo = desenho.nomeArquivo.toLower() + u".php"_s;
    // Refused before any file is touched, with a message naming the table.
    if (!isSqlIdentifier(lista.nome)) {
        context.mensagem(recusaNomes(arquivo, {lista.nome}));
        return;
    }
    const std::optional<PageFile> files = PageFile::forCurrentPage(context);
    if (!files)
        return;
    const LineBuffer pagina = ListaPagina(context, desenho, lista).escreve();
    // A page that could not be written also stops the JavaScript files that go with it.
    if (!files->write(context, arquivo, pagina, mensagens::ListagemNaoCriada))
        return;
    GravaArquivosJavaScript(context);
}

} // namespace pelmora::generation::php
