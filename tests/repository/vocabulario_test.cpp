/*
 * Pins the fixed Portuguese word lists, their stored values and the small functions that translate
 * between them. Lists and options are first turned into standard strings by the two utf8
 * overloads, then compared whole, so that order counts as well as content. The later tests cover
 * default values, lookups in both directions and the results for empty or unknown input.
 */
#include "repository/Vocabulario.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace pelmora::vocabulario;

namespace {

using Texts = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// toStdString() gives UTF-8, so accented words compare byte by byte with the literals here, and
// GoogleTest prints them as text when they differ.
Texts utf8(const QStringList &list)
{
    Texts texts;
    for (const QString &text : list)
        texts.push_back(text.toStdString());
    return texts;
}

// The first of each pair is the text shown to the user, the second the value that is stored.
Pairs utf8(const Opcoes &opcoes)
{
    Pairs pairs;
    for (const Opcao &opcao : opcoes)
        pairs.emplace_back(opcao.texto.toStdString(), opcao.valor.toStdString());
    return pairs;
}

struct ListCase
{
    const char *name;
    // A reference, so the case copies no list; what it refers to must live as long as the case
    // does.
    const QStringList &actual;
    Texts expected;
};

struct OptionCase
{
    const char *name;
    const Opcoes &actual;
    Pairs expected;
};

} // namespace

TEST(Vocabulario, OfferedListsInTheirOrder)
{
    // Lists that look alike are not interchangeable. The wizard offers "Ficha (BD)" and a plain
    // "Ficha", the page grid "Ficha (Banco de Dados)" and "Relatório MD". The designer panel has
    // LISTAPROC, which the field grid lacks, and "ASP .NET" is third in one language list and last
    // in the other. The empty chart type and the single blank among the menu styles are real
    // entries.
    const ListCase cases[] = {
        {"page types of the new-page wizard",
         tiposPaginaAssistente(),
         {"Banco de Dados", "Ficha (BD)", "Ficha", "Login", "Relatório", "Grafico",
          "Ficha (Relatório)", "Página Vazia", "Menu Vertical", "Etiqueta", "Ficha Forms",
          "Linha do Tempo"}},
        {"page types of the page grid",
         tiposPaginaGrade(),
         {"Banco de Dados", "Ficha (Banco de Dados)", "Login", "Relatório", "Relatório MD",
          "Grafico", "Ficha (Relatório)", "Página Vazia", "Menu Vertical", "Etiqueta",
          "Ficha Forms", "Linha do Tempo"}},
        {"languages of the new-project form",
         linguagensProjetoNovo(),
         {"ASP", "WAP", "ASP .NET", "C++", "DELPHI", "JAVA", "PHP"}},
        {"languages of the project list",
         linguagensListaProjetos(),
         {"ASP", "WAP", "DELPHI", "C++", "JAVA", "PHP", "ASP .NET"}},
        {"field types of the field grid",
         tiposCampoGrade(),
         {"CALENDARIO",  "CEP",      "COMBO",         "CPF",          "CNPJ",      "DATA",
          "DINHEIRO",    "EMAIL",    "FOTO",          "HORA",         "INTEIRO",   "INCLUDE",
          "LISTA",       "MEMO",     "MEMOFORMATADO", "NUMERO",       "PASSWORD",  "OCULTO",
          "ONOFF",       "RADIO",    "RANGE",         "SELECTPICKER", "SENHA",     "SEXO",
          "SEXO(M/F/A)", "TELEFONE", "TELEFONEFIXO",  "TEXTO",        "TIMESTAMP", "CONTAGEM",
          "SOMA",        "VIRTUAL"}},
        {"field types of the field designer panel",
         tiposCampoPainel(),
         {"CALENDARIO", "CEP",         "COMBO",    "CPF",           "CNPJ",         "DATA",
          "DINHEIRO",   "EMAIL",       "FOTO",     "HORA",          "INTEIRO",      "INCLUDE",
          "LISTA",      "LISTAPROC",   "MEMO",     "MEMOFORMATADO", "NUMERO",       "PASSWORD",
          "OCULTO",     "ONOFF",       "RADIO",    "RANGE",         "SELECTPICKER", "SENHA",
          "SEXO",       "SEXO(M/F/A)", "TELEFONE", "TELEFONEFIXO",  "TEXTO",        "TIMESTAMP",
          "CONTAGEM",   "SOMA",        "VIRTUAL"}},
        {"field types of the domain catalog",
         tiposCampoDominio(),
         {"CEP",      "CPF",          "CNPJ",    "DATA",      "DINHEIRO", "EMAIL",
          "FOTO",     "HORA",         "INTEIRO", "LISTA",     "MEMO",     "NUMERO",
          "PASSWORD", "ONOFF",        "RADIO",   "SENHA",     "SEXO",     "SEXO(M/F/A)",
          "TELEFONE", "TELEFONEFIXO", "TEXTO",   "TIMESTAMP", "CONTAGEM", "SOMA"}},
        {"masks",
         mascaras(),
         {"CPF", "CNPJ", "CEP", "DATA", "HORA", "DINHEIRO (R$ 0,00)", "DINHEIRO (0,00)"}},
        {"aggregate functions",
         funcoesAgregacao(),
         {"SOMA", "MÉDIA", "CONTADOR", "MINIMO", "MAXIMO"}},
        {"chart types", tiposGrafico(), {"", "Pizza", "Barras", "Linha"}},
        {"classic ASP connections",
         conexoesAsp(),
         {"openrs", "openfin", "openim", "openstok", "openpatrim", "openSGRH", "opencontabil"}},
        {"list table styles",
         estilosTabela(),
         {"display", "cell-border", "display compact", "hover", "order-column", "row-border",
          "striped"}},
        {"menu styles of the new-project form", estilosMenuProjetoNovo(), {" ", "1", "2", "3"}},
        {"menu access letters", acessosMenu(), {"S", "C"}},
        {"yes/no", simNao(), {"S", "N"}},
    };
    for (const ListCase &c : cases) {
        // Adds the list's description to a failure, which would otherwise show only the shared
        // loop line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8(c.actual), c.expected);
    }
}

TEST(Vocabulario, OptionsShownAndStoredInTheirOrder)
{
    // A stored letter has a meaning only within its own list: D is a date interval among the
    // filters, "Direita" among the alignments and "Detalhe" among the table kinds. Likewise N
    // unlocks a page but marks a user as cancelled. The uneven spacing and dashes in the filter
    // texts belong to them, since a lookup takes the text as shown.
    const OptionCase cases[] = {
        {"control letters",
         controlesCampo(),
         {{"Combo", "C"},
          {"Radio", "R"},
          {"Imagem", "I"},
          {"Memo (Blob de Texto)", "M"},
          {"Validação - Campo Texto", "V"}}},
        {"filter codes",
         pesquisas(),
         {{"T-Pesquisa Campo Texto", "T"},
          {"N-Não Pesquisa", "N"},
          {"D-Pesq. por Intervalo de Data", "D"},
          {"I -Intervalo do Banco", "I"},
          {"U -Unica opção do Banco", "U"},
          {"O-Liga/Desliga", "O"},
          {"M-Multipla Seleção Check", "M"},
          {"S--Multipla Seleção Select", "S"},
          {"", ""}}},
        {"alignments", alinhamentos(), {{"Esquerda", "E"}, {"Centro", "C"}, {"Direita", "D"}}},
        {"table kinds", tiposTabela(), {{"Master", "M"}, {"Detalhe", "D"}}},
        {"menu styles of the project list",
         estilosMenuListaProjetos(),
         {{"1-Horizontal", "1"}, {"2-Vertical", "2"}}},
        {"page locks",
         travas(),
         {{"Desbloquear", "N"}, {"Bloquear", "S"}, {"Bloquear Total, nem gera", "T"}}},
        {"user states", estadosUsuario(), {{"Ativo", "S"}, {"Bloqueado", "B"}, {"Cancelado", "N"}}},
    };
    for (const OptionCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8(c.actual), c.expected);
    }
}

TEST(Vocabulario, ValuesNoListOffers)
{
    // Checks the exact spelling of constants whose values appear in none of the lists above. The
    // first lacks its final "s" and bracket, which is the form tipoPaginaGravado returns.
    const std::pair<const QString &, std::string> cases[] = {
        {TipoPaginaFichaBancoDeDado, "Ficha (Banco de Dado"},
        {TipoCampoListaPac, "LISTAPAC"},
        {TipoCampoListaProc2, "LISTAPROC2"},
        {TipoCampoImage, "IMAGE"},
        {TipoCampoBmp, "BMP"},
        {TipoCampoCelular, "CELULAR"},
        {TipoCampoTotal, "TOTAL"},
        {TipoCampoCo, "CO"},
        {TipoCampoCh, "CH"},
    };
    for (const auto &[constant, expected] : cases)
        EXPECT_EQ(constant.toStdString(), expected);
}

TEST(Vocabulario, DefaultsOfNewRows)
{
    // Tied to the wizard's first entry, so reordering that list without changing the default fails
    // here.
    EXPECT_EQ(TipoPaginaPadrao, tiposPaginaAssistente().first());
    EXPECT_EQ(LinguagemPadraoProjetoNovo.toStdString(), "ASP");
    EXPECT_EQ(ConexaoAspPadrao.toStdString(), "openrs");
    EXPECT_EQ(AlinhamentoPadrao.toStdString(), "E");
    // Not the first entry of its list: estilosMenuProjetoNovo() begins with a blank, and "1" comes
    // second.
    EXPECT_EQ(EstiloMenuPadraoProjetoNovo.toStdString(), "1");
}

TEST(Vocabulario, RecordSheetOfThePageGridIsStoredCut)
{
    // Index 1 is "Ficha (Banco de Dados)", so this line relies on the order checked earlier. Its
    // 22 characters are stored as the 20 of "Ficha (Banco de Dado".
    const QString offered = tiposPaginaGrade().at(1);
    EXPECT_EQ(tipoPaginaGravado(offered), TipoPaginaFichaBancoDeDado);
    EXPECT_NE(tipoPaginaGravado(offered), TipoPaginaFichaBD);
    // The wizard's types must come through unchanged, which shows that the cut is not applied to
    // them.
    for (const QString &tipo : tiposPaginaAssistente())
        EXPECT_EQ(tipoPaginaGravado(tipo), tipo) << tipo.toStdString();
}

TEST(Vocabulario, StoredValueOfAnOffer)
{
    EXPECT_EQ(valorDe(pesquisas(), QStringLiteral("S--Multipla Seleção Select")),
              PesquisaMultiplaSelect);
    // The filters hold an entry with empty text and empty value, so this is a match with an empty
    // result and not a failed lookup.
    EXPECT_EQ(valorDe(pesquisas(), QString()), QString());
    EXPECT_EQ(valorDe(tiposTabela(), QStringLiteral("Detalhe")), TabelaDetalhe);
    // Case counts: "Ativo" is offered and "ativo" is not, so nothing is found.
    EXPECT_EQ(valorDe(estadosUsuario(), QStringLiteral("ativo")), std::nullopt);
    EXPECT_EQ(textoDe(controlesCampo(), ControleValidacao),
              QStringLiteral("Validação - Campo Texto"));
    // The locks have no empty entry, so an empty value gives nullopt here, unlike the empty filter
    // above.
    EXPECT_EQ(textoDe(travas(), QString()), std::nullopt);
}

TEST(Vocabulario, MaskDigits)
{
    // A mask without a fixed number of digits, such as money, gives nullopt and not 0. An unknown
    // name does the same, and "cpf" is unknown because case counts.
    const std::pair<QString, std::optional<int>> cases[] = {
        {QStringLiteral("CPF"), 11},
        {QStringLiteral("CNPJ"), 14},
        {QStringLiteral("CEP"), 8},
        {QStringLiteral("DATA"), 8},
        {QStringLiteral("HORA"), 6},
        {QStringLiteral("DINHEIRO (0,00)"), std::nullopt},
        {QStringLiteral("cpf"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto &[mascara, digitos] : cases)
        EXPECT_EQ(digitosMascara(mascara), digitos) << mascara.toStdString();
}

TEST(Vocabulario, HtmlAlignment)
{
    // Center is the fallback as well as the result for C: the lower-case "e" and the empty value
    // both end there.
    const std::pair<QString, std::string> cases[] = {
        {QStringLiteral("E"), "Left"},   {QStringLiteral("D"), "Right"},
        {QStringLiteral("C"), "Center"}, {QStringLiteral("e"), "Center"},
        {QString(), "Center"},
    };
    for (const auto &[letra, html] : cases)
        EXPECT_EQ(alinhamentoHtml(letra).toStdString(), html) << letra.toStdString();
}

TEST(Vocabulario, PageLock)
{
    struct Case
    {
        QString trava;
        bool edicao;
        bool geracao;
    };
    // The locks build on each other: S stops editing, T stops editing and generation. An empty, N
    // or unknown value stops neither, and the lower-case "t" counts as unknown.
    const Case cases[] = {
        {QString(), false, false},           {QStringLiteral("N"), false, false},
        {QStringLiteral("S"), true, false},  {QStringLiteral("T"), true, true},
        {QStringLiteral("t"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trava.toStdString());
        EXPECT_EQ(impedeEdicao(c.trava), c.edicao);
        EXPECT_EQ(impedeGeracao(c.trava), c.geracao);
    }
}

TEST(Vocabulario, EmptyTableStyleReadsAsDisplay)
{
    // A row without a style gets "display", the first entry of estilosTabela(); a given style
    // passes through unchanged.
    EXPECT_EQ(estiloTabelaEfetivo(QString()).toStdString(), "display");
    EXPECT_EQ(estiloTabelaEfetivo(QStringLiteral("hover")).toStdString(), "hover");
}

TEST(Vocabulario, YesOrNo)
{
    // These are the two letters that simNao() offers, so the result fits a field filled from that
    // list.
    EXPECT_EQ(simOuNao(true).toStdString(), "S");
    EXPECT_EQ(simOuNao(false).toStdString(), "N");
}
