/*
 * Turns a project's Sistema and Menu rows into Bootstrap navigation files. GeraMenuPHP walks the
 * systems; for each it adds a pill to a shared buffer, filters Menu to that system, copies the
 * rows into memory and saves the bar that MenuDoSistema builds from them. Row order carries
 * meaning, because a submenu's items are known only by following their head. The walk moves
 * Sistema's cursor and changes Menu's filter, and SistemaLembrado restores both when the function
 * is left.
 */
#include "generation/php/MenuPHP.h"

#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/Vocabulario.h"

#include <QList>

#include <exception>

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
namespace filters = repository::filters;

namespace {

// The project whose menus carry the dropdowns of its own between "Cadastro" and "Utilitários".
constexpr int ProjetoComLancamentos = 24;

const QString MenuHorizontal = u"menu_horizontal1.php"_s;

// One active Menu row of the system, in the dataset's order.
struct ItemMenu
{
    // Picks the dropdown: it is compared with Secao::horizontal, and a row whose value no section
    // of the system has is not written.
    int horizontal;
    // Shared by a submenu's head and its items, which is how the items are found.
    int vertical;
    // Marks the head of a submenu. Its link only opens the submenu, so its http is not used.
    bool submenu;
    QString http;
    QString descricao;
    QString programacao; // the guard's opening, trimmed; empty for none
};

// Reads whatever the current filter of Menu lets through, so the caller filters first. The copy
// can be walked once per section without moving the dataset, and trimming makes a guard of blanks
// count as none.
QList<ItemMenu> leItens(db::Dataset &menu)
{
    QList<ItemMenu> itens;
    for (menu.first(); !menu.eof(); menu.next())
        itens += {inteiro(menu, u"HORIZONTAL"_s), inteiro(menu, u"VERTICAL"_s), texto(menu, u"SUBMENU"_s) == voc::Sim,
                  texto(menu, u"HTTP"_s), texto(menu, u"DESCRICAO"_s), texto(menu, u"PROGRAMACAOPHP"_s).trimmed()};
    return itens;
}

// A top-level dropdown: the rows of one HORIZONTAL value, between fixed items for "Utilitários".
struct Secao
{
    QString titulo;
    int horizontal;
    bool guardaSubmenus; // the head of a submenu keeps its guard
    bool utilitarios;
};

// Each section names the HORIZONTAL value it collects. In project 24, system 2 gets 0, 1, 2, 3 and
// 4; system 8 gets 0, 1, 2 and 4, with "Relatórios" on 2; other systems get 0, 1, 3 and 4. Any
// other project has only 0 and 4.
QList<Secao> secoesDoSistema(int projeto, int sistema)
{
    QList<Secao> secoes = {{u"Cadastro"_s, 0, true, false}};
    if (projeto == ProjetoComLancamentos) {
        secoes += {sistema == 2 ? u"Marcação"_s : u"Lançamentos"_s, 1, false, false};
        if (sistema == 2)
            secoes += {u"Atendimento"_s, 2, false, false};
        secoes += {u"Relatórios"_s, sistema == 8 ? 2 : 3, false, false};
    }
    secoes += {u"Utilitários"_s, 4, false, true};
    return secoes;
}

// Escapes both texts, so callers pass them raw. The tabs fit an item directly in a dropdown;
// submenu items get one more from the caller.
QString itemDoMenu(const QString &endereco, const QString &descricao)
{
    return u"\t\t\t\t\t<li><a class=\"dropdown-item\" href=\""_s + htmlEscaped(endereco) + u"\">"_s
        + htmlEscaped(descricao) + u"</a></li>"_s;
}

// The lines of an item or submenu, inside the PHP block its guard opens when it has one.
void guardado(LineBuffer &texto, const QString &programacao, const LineBuffer &linhas)
{
    if (programacao.isEmpty()) {
        for (const QString &linha : linhas.lines())
            texto << linha;
        return;
    }
    // The guard is PHP code and is written as it stands. It must leave exactly one brace open,
    // since the last line closes one: "if ($n > 1) {" gives "<?php", "if ($n > 1) {?>", the lines,
    // then "<?php } ?>".
    texto << u"<?php"_s << programacao + u"?>"_s;
    for (const QString &linha : linhas.lines())
        texto << linha;
    texto << u"<?php } ?>"_s;
}

// The status check lets a page that has already started its session include the menu. $usuario is
// set here and used again in FimDaBarra, so this block must stay ahead of it. $foto remains null
// when the user has no profile picture.
const char16_t *const SessaoDoMenu = uR"php(<?php
if (session_status() === PHP_SESSION_NONE) {
    session_start();
}
if (!isset($_SESSION['IDUSUARIO'])) {
    header("location:index.html");
    exit;
}
$usuario = $_SESSION['IDUSUARIO'];
include 'conexao.php';
$foto = null;
// Sem a tabela ARQUIVOS (ou sem acesso a ela) o menu fica sem a figura do perfil.
try {
    $consultaFoto = $pdo->prepare("SELECT FIRST 1 ID FROM ARQUIVOS WHERE IDUSUARIO = ? AND TITULO = 'PERFIL'");
    $consultaFoto->execute([$usuario]);
    $linhaFoto = $consultaFoto->fetch(PDO::FETCH_ASSOC);
    if ($linhaFoto) {
        $foto = $linhaFoto['ID'];
    }
} catch (PDOException $e) {
    error_log("Firebird Error: " . $e->getMessage());
}
?>)php";

// Bootstrap has no nested dropdowns of its own, so these rules place the submenu beside its parent
// and show it on hover. Below 992 pixels, where navbar-expand-lg collapses the bar, it is laid out
// in the flow with an indent instead.
const char16_t *const EstiloDoMenu = uR"css(<style>
.dropdown-submenu .dropdown-menu {
    top: 0;
    left: 100%;
    margin-top: -6px;
    margin-left: -1px;
}
/* Mantém o submenu visível quando hover no item pai */
.dropdown-submenu:hover > .dropdown-menu {
    display: block;
}
/* Ajuste para dispositivos móveis */
@media (max-width: 991.98px) {
    .dropdown-submenu .dropdown-menu {
        position: static;
        margin-left: 15px;
    }
}
</style>)css";

// The first closing tag ends the list of dropdowns opened by inicioDaBarra(), and the last three
// end the collapsing block, the container and the nav. A change to the nesting there has to be
// matched here.
const char16_t *const FimDaBarra = uR"php(			</ul>
			<ul class="navbar-nav">
				<li class="nav-item"><a class="nav-link" href="#"><i class="bi bi-person"></i> <?php echo htmlspecialchars($usuario . ' - ' . ($_SESSION['NOMEUSUARIO'] ?? ''), ENT_QUOTES); ?></a></li>
				<li class="nav-item"><a class="nav-link" href="#"><i class="bi bi-bell"></i></a></li>
				<li class="nav-item">
					<form name="Desconectar" action="/desconectar.php" method="post">
						<button class="btn btn-danger btn-sm" type="submit"><i class="bi bi-power"></i> Sair</button>
					</form>
				</li>
			</ul>
		</div>
	</div>
</nav>)php";

// Serves one menu: the text gathers in m_texto, so escreve() is meant to be called once. The items
// are held by reference and must outlive the object.
class MenuDoSistema
{
public:
    MenuDoSistema(int projeto, int sistema, const QString &descricao, const QList<ItemMenu> &itens)
        : m_projeto(projeto)
        , m_sistema(sistema)
        , m_descricao(descricao)
        , m_itens(itens)
    {
    }

    // The session block goes first because its redirect is an HTTP header, and because the end of
    // the bar prints the user it sets.
    LineBuffer escreve()
    {
        sessao();
        estilo();
        inicioDaBarra();
        for (const Secao &secao : secoesDoSistema(m_projeto, m_sistema))
            dropdown(secao);
        fimDaBarra();
        return m_texto;
    }

private:
    void sessao()
    {
        m_texto << QString::fromUtf16(SessaoDoMenu);
    }

    void estilo()
    {
        m_texto << QString::fromUtf16(EstiloDoMenu);
    }

    void inicioDaBarra()
    {
        // The system's number is filled in before the description is joined on, so a "%1" in the
        // description stays as text. The list, two divs and the nav are left open for the
        // dropdowns and fimDaBarra().
        m_texto << u"<nav class=\"navbar navbar-dark bg-dark navbar-expand-lg fixed-top marginBottom-0\" id=\"menu\" "
                   "role=\"navigation\">"_s
                << u"\t<div class=\"container-fluid\">"_s
                << u"\t\t<a class=\"navbar-brand\" href=\"/principal.php?banner=S&sistema=%1\"><span><i class=\"bi "
                   "bi-house\"></i> "_s.arg(m_sistema)
                       + htmlEscaped(m_descricao) + u" </span></a>"_s
                << u"\t\t<button class=\"navbar-toggler\" type=\"button\" data-bs-toggle=\"collapse\" "
                   "data-bs-target=\"#navbar-collapse-1\" aria-controls=\"navbar-collapse-1\" aria-expanded=\"false\">"_s
                << u"\t\t\t<span class=\"navbar-toggler-icon\"></span>"_s << u"\t\t</button>"_s
                << u"\t\t<div class=\"collapse navbar-collapse\" id=\"navbar-collapse-1\">"_s
                << u"\t\t\t<ul class=\"navbar-nav me-auto\">"_s;
    }

    void dropdown(const Secao &secao)
    {
        if (secao.utilitarios)
            m_texto << QString();
        // The dropdown is written even when no row belongs to it, and then opens an empty list.
        m_texto << u"\t\t\t\t<li class=\"dropdown\">"_s
                << u"\t\t\t\t\t<a class=\"nav-link dropdown-toggle\" href=\"#\" role=\"button\" "
                   "data-bs-toggle=\"dropdown\" aria-expanded=\"false\">"_s
                       + secao.titulo + u"</a>"_s
                << u"\t\t\t\t\t<ul class=\"dropdown-menu\">"_s;
        // These entries come from the code rather than from Menu and have no guard. They stand
        // before the section's rows, and "Sobre" after them.
        if (secao.utilitarios)
            m_texto << itemDoMenu(u"/cadastros/empresas/empresas.php"_s, u"Cadastro da Empresa"_s)
                    << itemDoMenu(u"#.php"_s, u"Controle de Acesso"_s);
        itensDaSecao(secao);
        if (secao.utilitarios)
            m_texto << itemDoMenu(u"/sobre.php"_s, u"Sobre"_s);
        m_texto << u"\t\t\t\t\t</ul>"_s << u"\t\t\t\t</li>"_s;
    }

    void itensDaSecao(const Secao &secao)
    {
        // Goes through all the items for each section, keeping the dataset's order. Rows (0,1)
        // marked as submenu, (0,1), (0,1) and (0,2) give a submenu of two items followed by a
        // plain item.
        for (qsizetype i = 0; i < m_itens.size(); ++i) {
            const ItemMenu &item = m_itens.at(i);
            if (item.horizontal != secao.horizontal)
                continue;
            if (!item.submenu) {
                LineBuffer linha;
                linha << itemDoMenu(item.http.toLower(), item.descricao);
                guardado(m_texto, item.programacao, linha);
                continue;
            }
            // Collected apart from m_texto because the head's guard has to enclose the head and
            // all its items as one block.
            LineBuffer submenu;
            submenu << u"\t\t\t\t\t<li class=\"dropdown-submenu\">"_s
                    << u"\t\t\t\t\t\t<a class=\"dropdown-item dropdown-toggle\" href=\"#\" data-bs-toggle=\"dropdown\">"_s
                           + htmlEscaped(item.descricao) + u"</a>"_s
                    << u"\t\t\t\t\t\t<ul class=\"dropdown-menu\">"_s;
            // The rows that follow the head in its place are its items.
            while (i + 1 < m_itens.size() && m_itens.at(i + 1).horizontal == item.horizontal
                   && m_itens.at(i + 1).vertical == item.vertical) {
                // Advancing i here consumes the row, so the outer loop does not write it a second
                // time as a plain item. Its own SUBMENU mark is not looked at: submenus go one
                // level deep.
                const ItemMenu &dentro = m_itens.at(++i);
                LineBuffer linha;
                linha << u'\t' + itemDoMenu(dentro.http.toLower(), dentro.descricao);
                // An item's guard is nested inside the submenu's, so the item shows only when both
                // conditions hold.
                guardado(submenu, dentro.programacao, linha);
            }
            submenu << u"\t\t\t\t\t\t</ul>"_s << u"\t\t\t\t\t</li>"_s;
            // Where the section does not keep the head's guard, the submenu shows for everyone,
            // while its items still follow their own guards. Only "Cadastro" keeps it.
            guardado(m_texto, secao.guardaSubmenus ? item.programacao : QString(), submenu);
        }
    }

    void fimDaBarra()
    {
        m_texto << QString::fromUtf16(FimDaBarra);
    }

    int m_projeto;
    int m_sistema;
    QString m_descricao;
    const QList<ItemMenu> &m_itens;
    LineBuffer m_texto;
};

// The pill of one system in menu_horizontal1.php.
void pilulaDoSistema(LineBuffer &texto, int sistema, const QString &descricao)
{
    // As in the bar's title, the number is filled in before the description is added.
    texto << u"\t\t<li class=\"nav-item\" role=\"presentation\">"_s
          << u"\t\t\t<button class=\"nav-link active\" id=\"pills-home-tab\" data-bs-toggle=\"pill\" "
             "data-bs-target=\"#pills-home\" type=\"button\" role=\"tab\"><a class=\"dropdown-item\" "
             "href=\"/principal.php?banner=N&sistema=%1\">"_s.arg(sistema)
                 + htmlEscaped(descricao) + u"</a></button>"_s
          << u"\t\t</li>"_s;
}

// Gives Sistema its row back and opens Menu on that system's items, however the writer ends.
class SistemaLembrado
{
public:
    // Takes the bookmark when built, so the object has to exist before the cursor of Sistema is
    // moved.
    explicit SistemaLembrado(repository::Dados &dados)
        : m_dados(dados)
        , m_bookmark(dados.Sistema.bookmark())
    {
    }
    ~SistemaLembrado()
    {
        // An exception leaving a destructor ends the program, so errors from the datasets stop
        // here.
        try {
            db::Dataset &sistema = m_dados.Sistema;
            // A bookmark that is zero or no longer valid leaves the cursor where the walk ended.
            if (m_bookmark != 0 && sistema.bookmarkValid(m_bookmark))
                sistema.gotoBookmark(m_bookmark);
            // Must follow the return to the bookmark, because the filter takes INDICE from the row
            // Sistema is on. With Sistema closed or empty, a null value goes to the filter.
            filters::refilter(m_dados.Menu, 2, filters::menuOfSystemForPhp(sistema.isActive() && !sistema.isEmpty()
                                                                                ? sistema.fieldByName(u"INDICE"_s).value()
                                                                                : QVariant()));
        } catch (const std::exception &) {
            // The menu rows stay as the writer left them; what ended it goes on to the caller.
        }
    }
    // A copy would restore the datasets a second time when it is destroyed.
    SistemaLembrado(const SistemaLembrado &) = delete;
    SistemaLembrado &operator=(const SistemaLembrado &) = delete;

private:
    repository::Dados &m_dados;
    db::Bookmark m_bookmark;
};

} // namespace

void GeraMenuPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const OutputFolder pasta(texto(dados.Projeto, u"CAMINHO"_s));
    // Never used by name: its lifetime does the work, restoring the datasets on return or when a
    // save throws.
    const SistemaLembrado volta(dados);
    LineBuffer horizontal;
    // With any other menu type the walk is skipped and the buffer stays empty, but it is still
    // saved below.
    if (texto(dados.Projeto, u"TIPOMENU"_s) == u"1"_s) {
        const int projeto = inteiro(dados.Projeto, u"PROJETO"_s);
        horizontal << u"<div class=\"alert alert-secondary\" role=\"alert\">"_s
                   << u"\t<ul class=\"nav nav-pills mb-3\" id=\"pills-tab\" role=\"tablist\">"_s;
        db::Dataset &sistemas = dados.Sistema;
        for (sistemas.first(); !sistemas.eof(); sistemas.next()) {
            const int sistema = inteiro(sistemas, u"INDICE"_s);
            const QString descricao = texto(sistemas, u"DESCRICAO"_s);
            pilulaDoSistema(horizontal, sistema, descricao);
            // Has to come before leItens, which reads the rows of the filter in force.
            filters::refilter(dados.Menu, 2, filters::menuOfSystemForPhp(sistema));
            const QList<ItemMenu> itens = leItens(dados.Menu);
            saveLines(pasta.below({u"menu%1.php"_s.arg(sistema)}, LetterCase::Lower),
                      MenuDoSistema(projeto, sistema, descricao, itens).escreve().lines(), FileEncoding::Utf8WithBom);
        }
    }
    // Saved last, once each system has added its pill. If saving one of the system menus throws,
    // this file is not written in that run.
    saveLines(pasta.below({MenuHorizontal}, LetterCase::Lower), horizontal.lines(), FileEncoding::Utf8WithBom);
}

} // namespace pelmora::generation::php
