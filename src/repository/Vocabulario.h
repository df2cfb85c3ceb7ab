#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The coded texts the repository stores for design choices: page types, target languages, field
// type keywords, control and filter letters, masks, alignments, locks and yes/no flags.
//
// Comparisons with these texts are exact and case-sensitive; blanks and accents count. Each
// value has one named constant (what code compares with) and each list the designer offers is
// given in the order it is offered. A text the repository holds that no list offers is still a
// valid stored value: code that branches on these texts treats it as its ordinary case.
namespace pelmora::vocabulario {

// One entry of a list whose shown text differs from the value it stores.
struct Opcao
{
    QString texto;
    QString valor;

    friend bool operator==(const Opcao &, const Opcao &) = default;
};
using Opcoes = QList<Opcao>;

// The stored value of the option shown as `texto`, if the list has it.
std::optional<QString> valorDe(const Opcoes &opcoes, const QString &texto);
// The shown text of the option that stores `valor`, if the list has it.
std::optional<QString> textoDe(const Opcoes &opcoes, const QString &valor);

// Yes/no flags of every one-character flag column. A test for yes compares with Sim; a test for
// no compares with Nao, so an empty flag is neither.
inline const QString Sim = QStringLiteral("S");
inline const QString Nao = QStringLiteral("N");
const QStringList &simNao();
QString simOuNao(bool sim);

// Page types (PAGINAS.TIPO).
inline const QString TipoPaginaBancoDeDados = QStringLiteral("Banco de Dados");
inline const QString TipoPaginaFichaBD = QStringLiteral("Ficha (BD)");
// "Ficha (Banco de Dados)" as the page grid offers it, cut to the width of PAGINAS.TIPO: the text
// that is stored and compared.
inline const QString TipoPaginaFichaBancoDeDado = QStringLiteral("Ficha (Banco de Dado");
inline const QString TipoPaginaFicha = QStringLiteral("Ficha");
inline const QString TipoPaginaLogin = QStringLiteral("Login");
inline const QString TipoPaginaRelatorio = QStringLiteral("Relatório");
inline const QString TipoPaginaRelatorioMD = QStringLiteral("Relatório MD");
inline const QString TipoPaginaGrafico = QStringLiteral("Grafico");
inline const QString TipoPaginaFichaRelatorio = QStringLiteral("Ficha (Relatório)");
inline const QString TipoPaginaVazia = QStringLiteral("Página Vazia");
inline const QString TipoPaginaMenuVertical = QStringLiteral("Menu Vertical");
inline const QString TipoPaginaEtiqueta = QStringLiteral("Etiqueta");
inline const QString TipoPaginaFichaForms = QStringLiteral("Ficha Forms");
inline const QString TipoPaginaLinhaDoTempo = QStringLiteral("Linha do Tempo");
inline const QString &TipoPaginaPadrao = TipoPaginaBancoDeDados;

// In the order of the new-page wizard.
const QStringList &tiposPaginaAssistente();
// In the order of the main window's page grid, as shown there (before the column cuts them).
const QStringList &tiposPaginaGrade();
// The text a chosen page type is stored as: cut to the width of PAGINAS.TIPO.
QString tipoPaginaGravado(const QString &tipoEscolhido);

// Target languages (PROJETO.TIPO and PAGINAS.LINGUAGEM). An empty page language means the
// project's language.
inline const QString LinguagemAsp = QStringLiteral("ASP");
inline const QString LinguagemWap = QStringLiteral("WAP");
inline const QString LinguagemAspNet = QStringLiteral("ASP .NET");
inline const QString LinguagemCpp = QStringLiteral("C++");
inline const QString LinguagemDelphi = QStringLiteral("DELPHI");
inline const QString LinguagemJava = QStringLiteral("JAVA");
inline const QString LinguagemPhp = QStringLiteral("PHP");
inline const QString &LinguagemPadraoProjetoNovo = LinguagemAsp;

// In the order of the new-project form; the page grid offers page languages in the same order.
const QStringList &linguagensProjetoNovo();
// In the order of the project list's editor.
const QStringList &linguagensListaProjetos();

// Field type keywords (CAMPOS.TIPO, DOMINIOCAMPO.TIPO).
inline const QString TipoCampoCalendario = QStringLiteral("CALENDARIO");
inline const QString TipoCampoCep = QStringLiteral("CEP");
inline const QString TipoCampoCombo = QStringLiteral("COMBO");
inline const QString TipoCampoCpf = QStringLiteral("CPF");
inline const QString TipoCampoCnpj = QStringLiteral("CNPJ");
inline const QString TipoCampoData = QStringLiteral("DATA");
inline const QString TipoCampoDinheiro = QStringLiteral("DINHEIRO");
inline const QString TipoCampoEmail = QStringLiteral("EMAIL");
inline const QString TipoCampoFoto = QStringLiteral("FOTO");
inline const QString TipoCampoHora = QStringLiteral("HORA");
inline const QString TipoCampoInteiro = QStringLiteral("INTEIRO");
inline const QString TipoCampoInclude = QStringLiteral("INCLUDE");
inline const QString TipoCampoLista = QStringLiteral("LISTA");
inline const QString TipoCampoListaProc = QStringLiteral("LISTAPROC");
inline const QString TipoCampoMemo = QStringLiteral("MEMO");
inline const QString TipoCampoMemoFormatado = QStringLiteral("MEMOFORMATADO");
inline const QString TipoCampoNumero = QStringLiteral("NUMERO");
inline const QString TipoCampoPassword = QStringLiteral("PASSWORD");
inline const QString TipoCampoOculto = QStringLiteral("OCULTO");
inline const QString TipoCampoOnOff = QStringLiteral("ONOFF");
inline const QString TipoCampoRadio = QStringLiteral("RADIO");
inline const QString TipoCampoRange = QStringLiteral("RANGE");
inline const QString TipoCampoSelectPicker = QStringLiteral("SELECTPICKER");
inline const QString TipoCampoSenha = QStringLiteral("SENHA");
inline const QString TipoCampoSexo = QStringLiteral("SEXO");
inline const QString TipoCampoSexoMFA = QStringLiteral("SEXO(M/F/A)");
inline const QString TipoCampoTelefone = QStringLiteral("TELEFONE");
inline const QString TipoCampoTelefoneFixo = QStringLiteral("TELEFONEFIXO");
inline const QString TipoCampoTexto = QStringLiteral("TEXTO");
inline const QString TipoCampoTimestamp = QStringLiteral("TIMESTAMP");
inline const QString TipoCampoContagem = QStringLiteral("CONTAGEM");
inline const QString TipoCampoSoma = QStringLiteral("SOMA");
// Also the column name a new field row starts with.
inline const QString TipoCampoVirtual = QStringLiteral("VIRTUAL");
// Keywords no list offers: typed by hand or set by the field builder.
inline const QString TipoCampoListaPac = QStringLiteral("LISTAPAC");
inline const QString TipoCampoListaProc2 = QStringLiteral("LISTAPROC2");
inline const QString TipoCampoImage = QStringLiteral("IMAGE");
inline const QString TipoCampoBmp = QStringLiteral("BMP");
inline const QString TipoCampoCelular = QStringLiteral("CELULAR");
inline const QString TipoCampoTotal = QStringLiteral("TOTAL");
inline const QString TipoCampoCo = QStringLiteral("CO");
inline const QString TipoCampoCh = QStringLiteral("CH");

// In the order of the main window's field grid.
const QStringList &tiposCampoGrade();
// In the order of the field designer panel's type box: the grid's list with LISTAPROC after LISTA.
const QStringList &tiposCampoPainel();
// In the order of the domain catalog.
const QStringList &tiposCampoDominio();

// The audit columns a row carries: USER, DATAUSER, VERSAO and IP of its insert (1) and of its last
// edit (2).
const QStringList &colunasDeAuditoria();
bool colunaDeAuditoria(const QString &campo);

// Control letters (CAMPOS.TIPOCAMPO).
inline const QString ControleCombo = QStringLiteral("C");
inline const QString ControleRadio = QStringLiteral("R");
inline const QString ControleImagem = QStringLiteral("I");
inline const QString ControleMemo = QStringLiteral("M");
inline const QString ControleValidacao = QStringLiteral("V");
// In the order of the field designer panel, with the text each letter is shown as.
const Opcoes &controlesCampo();

// Filter codes (CAMPOS.PESQUISA). An empty code is no filter, like PesquisaNao.
inline const QString PesquisaTexto = QStringLiteral("T");
inline const QString PesquisaNao = QStringLiteral("N");
inline const QString PesquisaIntervaloData = QStringLiteral("D");
inline const QString PesquisaIntervalo = QStringLiteral("I");
inline const QString PesquisaUnica = QStringLiteral("U");
inline const QString PesquisaLigaDesliga = QStringLiteral("O");
inline const QString PesquisaMultiplaCheck = QStringLiteral("M");
inline const QString PesquisaMultiplaSelect = QStringLiteral("S");
// In the order of the field grid; each entry stores its first character (the empty one, nothing).
const Opcoes &pesquisas();

// Masks (CAMPOS.MASCARAS, DOMINIOCAMPO.MASCARA).
inline const QString MascaraCpf = QStringLiteral("CPF");
inline const QString MascaraCnpj = QStringLiteral("CNPJ");
inline const QString MascaraCep = QStringLiteral("CEP");
inline const QString MascaraData = QStringLiteral("DATA");
inline const QString MascaraHora = QStringLiteral("HORA");
inline const QString MascaraDinheiroReais = QStringLiteral("DINHEIRO (R$ 0,00)");
inline const QString MascaraDinheiro = QStringLiteral("DINHEIRO (0,00)");
// In the order of the field designer panel.
const QStringList &mascaras();
// The number of digits a search input with this mask takes; none for a mask without a count.
std::optional<int> digitosMascara(const QString &mascara);

// Alignment letters (CAMPOS.ALINHAMENTO and ALINHAMENTO1).
inline const QString AlinhamentoEsquerda = QStringLiteral("E");
inline const QString AlinhamentoCentro = QStringLiteral("C");
inline const QString AlinhamentoDireita = QStringLiteral("D");
inline const QString &AlinhamentoPadrao = AlinhamentoEsquerda;
const Opcoes &alinhamentos();
// The HTML alignment word of a letter: "Left", "Right", and "Center" for any other text.
QString alinhamentoHtml(const QString &alinhamento);

// Aggregate functions of totalled columns (CAMPOS.FUNCAO).
inline const QString FuncaoSoma = QStringLiteral("SOMA");
inline const QString FuncaoMedia = QStringLiteral("MÉDIA");
inline const QString FuncaoContador = QStringLiteral("CONTADOR");
inline const QString FuncaoMinimo = QStringLiteral("MINIMO");
inline const QString FuncaoMaximo = QStringLiteral("MAXIMO");
const QStringList &funcoesAgregacao();

// Chart types (PAGINAS.TIPOGRAFICO); the list starts with an empty entry.
inline const QString GraficoPizza = QStringLiteral("Pizza");
inline const QString GraficoBarras = QStringLiteral("Barras");
inline const QString GraficoLinha = QStringLiteral("Linha");
const QStringList &tiposGrafico();

// Classic ASP connection routines (PAGINAS.CONEXAOASP).
inline const QString ConexaoAspRs = QStringLiteral("openrs");
inline const QString ConexaoAspFin = QStringLiteral("openfin");
inline const QString ConexaoAspIm = QStringLiteral("openim");
inline const QString ConexaoAspStok = QStringLiteral("openstok");
inline const QString ConexaoAspPatrim = QStringLiteral("openpatrim");
inline const QString ConexaoAspSgrh = QStringLiteral("openSGRH");
inline const QString ConexaoAspContabil = QStringLiteral("opencontabil");
inline const QString &ConexaoAspPadrao = ConexaoAspRs;
const QStringList &conexoesAsp();

// List table styles (TABELAS.TIPOTABELA), written as the class of the generated list table.
inline const QString EstiloTabelaDisplay = QStringLiteral("display");
const QStringList &estilosTabela();
// The style a stored value stands for: an empty value reads as "display".
QString estiloTabelaEfetivo(const QString &estilo);

// Table kinds (TABELAS.TIPO): one master per page and any number of details.
inline const QString TabelaMaster = QStringLiteral("M");
inline const QString TabelaDetalhe = QStringLiteral("D");
const Opcoes &tiposTabela();

// Menu styles (PROJETO.TIPOMENU).
inline const QString EstiloMenuHorizontal = QStringLiteral("1");
inline const QString EstiloMenuVertical = QStringLiteral("2");
inline const QString &EstiloMenuPadraoProjetoNovo = EstiloMenuHorizontal;
// In the order of the project list's editor; each entry stores its first character.
const Opcoes &estilosMenuListaProjetos();
// In the order of the new-project form.
const QStringList &estilosMenuProjetoNovo();

// Page lock (PAGINAS.TRAVADO). An empty value is unlocked, like TravaNenhuma.
inline const QString TravaNenhuma = QStringLiteral("N");
inline const QString TravaEdicao = QStringLiteral("S");
inline const QString TravaTotal = QStringLiteral("T");
// The commands that set each value, in the order the page editor offers them.
const Opcoes &travas();
// Whether the page, its tables and its fields refuse edits, deletes and new fields.
bool impedeEdicao(const QString &trava);
// Whether the page generation commands refuse the page.
bool impedeGeracao(const QString &trava);

// User states (USUARIOS.ATIVO). Only active users are listed at login.
inline const QString UsuarioAtivo = QStringLiteral("S");
inline const QString UsuarioBloqueado = QStringLiteral("B");
inline const QString UsuarioCancelado = QStringLiteral("N");
const Opcoes &estadosUsuario();

// Menu access letters (TABELAS.MENUACESSO).
inline const QString MenuAcessoS = QStringLiteral("S");
inline const QString MenuAcessoC = QStringLiteral("C");
const QStringList &acessosMenu();

} // namespace pelmora::vocabulario
