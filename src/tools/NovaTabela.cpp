/*
 * Turns the table and column editor's controls into DDL and runs it on the source database. The
 * flags CriarTabela and CriarNovoCampo select one of three modes, and the opener must set them
 * before FormActivate, which arranges the controls to suit. BitBtn1Click has comandos read the
 * controls and build the statements, then runs them in order through ComandoSQL. A name or size
 * that is refused throws db::Error while the statements are being built, so nothing has reached
 * the database by then. The combo's item index links the type list, the descriptions and the size
 * field.
 */
#include "tools/NovaTabela.h"

#include "shell/UserInterface.h"
#include "db/Error.h"
#include "designer/FirebirdAsp.h"
#include "repository/Dados.h"
#include "repository/SourceMetadata.h"
#include "tools/CommittedStatement.h"

#include <QRegularExpression>

#include <array>

namespace pelmora::tools {

using namespace Qt::StringLiterals;

namespace {

// The positions matter: CHAR and VARCHAR must stay at the two indices below, and descricoes()
// lists its texts in this same order. Inserting a type means updating all three.
const QStringList Tipos = {u"SMALLINT"_s, u"INTEGER"_s, u"FLOAT"_s, u"DOUBLE PRECISION"_s, u"DECIMAL"_s, u"NUMERIC"_s,
                           u"DATE"_s,     u"TIME"_s,    u"TIMESTAMP"_s, u"CHAR"_s,           u"VARCHAR"_s, u"BLOB"_s};
constexpr int IndiceChar = 9;
constexpr int IndiceVarchar = 10;

const std::array<QString, 12> &descricoes()
{
    // Built on the first call and shared afterwards. The array's size has to match the number of
    // types.
    static const std::array<QString, 12> textos = {
        u"O tipo de Dado SMALLINT, armazena dígitos a serem gravados, mas, com o limite de : -32768 a 32767.Serve para armazenar dados numéricos pequenos."_s,
        u"O tipo de Dado INTEGER, armazena dígitos a serem gravados, mas, diferente do SMALLINT, não existe um limite aparentemente, este tipo é de 32 bits, tem a escala de valores em : -2.147.483.648 até 2.147.483.648"_s,
        u"O tipo de Dado FLOAT, armazena dígitos a serem gravados, mas, com precisão simples de 7 dígitos."_s,
        u"Este é o tipo de campo no qual eu recomenda para uso monetário/valores no Firebird, Dialect 3. Sua precisão é de 64 bits, na documentação fala em usar apenas para valores científicos, mas, pode ser em todos os sistemas, obtendo sempre o arredondamento e precisão desejada."_s,
        u"O tipo de Dado DECIMAL, armazena dígitos a serem gravados na precisão especificada na criação da tabela"_s,
        u"O tipo de Dado NUMERIC, armazenas dígitos a serem gravados na precisão especificada na criação da tabela"_s,
        u"O tipo de Dado DATE, no DIALECT 3, armazena a Data, e seu tamanho é de 32 bits inteiros longos."_s,
        u"O tipo de Dado TIME, no DIALECT 3, armazena a hora, e seu tamanho é de 32 bits inteiros longos."_s,
        u"O tipo de Dado TIMESTAMP, no DIALECT 3, armazena a Data e a hora ao mesmo tempo, e seu tamanho é de 32 bits inteiros longos"_s,
        u"O tipo de Dado CHAR, tem o seu tamanho definido na hora da criação da tabela. Seu tamanho máximo é de 32767, 32k. Este tipo tem o seu tamanho fixo."_s,
        u"O tipo de Dado VARCHAR, tem o seu tamanho definido na hora da criação da tabela. Seu tamanho máximo é de 32767, 32k. Este tipo tem o seu tamanho variado na tabela. Isto é, se você criar uma coluna de 45 Caracteres, mas, a coluna tenha apenas 20 Caracteres gravados, o restante, os 25 Caracteres são descartados"_s,
        QStringList {
            u"O tipo de Dado BLOB, tem o tamanho variável, isto é, não sabemos na hora da criação do campo BLOB qual será o seu tamanho realmente, mas, o limite do campo Blob que está na documentação do Firebird, é de 64k por segmento. "_s,
            u"O BLOB serve para guardar textos grandes, os chamados \"Memos\", e também fotos, gráficos e ícones."_s,
            u"Um campo BLOB não pode ser indexado."_s,
            u"O sub-tipo 0 é o binário, usado para imagens e arquivos."_s,
            u"O sub-tipo 1 é o texto, usado para os Memos."_s,
            u"Os sub-tipos negativos são definidos pelo usuário, e são escritos depois da palavra SUB_TYPE."_s,
            u"O Firebird não confere o que é gravado no campo, então cabe à aplicação gravar o conteúdo de acordo com o sub-tipo."_s,
        }.join(u'\r'),
    };
    return textos;
}

bool ehIdentificador(const QString &texto)
{
    // One letter plus up to 30 further characters gives the 31-character limit quoted in the
    // message of nome().
    static const QRegularExpression identificador(u"^[A-Za-z][A-Za-z0-9_$]{0,30}$"_s);
    return identificador.match(texto).hasMatch();
}

} // namespace

// ComandoSQL is declared before m_window and so is initialised first, which is why it is built
// from the parameter. The window is held by reference and must outlive this object.
NovaTabela::NovaTabela(designer::FirebirdAsp &window)
    : ComandoSQL(window.dados().BancoOrigem, &window.dados().IBTransaction2)
    , m_window(window)
{
    m_controls.add<shell::Edit>(u"NomeTabela"_s).setText(u"NomeTabela"_s);
    m_controls.add<shell::Edit>(u"NomeCampo"_s).setText(u"NomeCampo"_s);
    shell::ComboBox &tipo = m_controls.add<shell::ComboBox>(u"Tipo"_s);
    tipo.setItems(Tipos);
    tipo.setText(u"Tipo"_s);
    m_controls.add<shell::Edit>(u"Tamanho"_s).setText(u"1"_s);
    m_controls.add<shell::Label>(u"LabelTamanho"_s).setCaption(u"Tamanho"_s);
    m_controls.add<shell::CheckBox>(u"CheckBox1"_s).setCaption(u"Chave Primaria"_s);
    m_controls.checkBox(u"CheckBox1"_s).setChecked(true);
    m_controls.add<shell::CheckBox>(u"PermiteNulo"_s).setCaption(u"Não permitir conteudo nulo? "_s);
    m_controls.add<shell::Memo>(u"Memo1"_s);
    m_controls.add<shell::Button>(u"BitBtn1"_s).setCaption(u"Criar Tabela"_s);
    m_controls.button(u"BitBtn1"_s).setOnClick([this](shell::Control &) { BitBtn1Click(); });
    m_controls.add<shell::Button>(u"BitBtn2"_s).setCaption(u"Desistir"_s);
    // Closing is left to whoever listens to the signal; nothing is undone or reset here.
    m_controls.button(u"BitBtn2"_s).setOnClick([this](shell::Control &) { emit closeRequested(); });
    // Must come after the controls are added, because it looks up the combo, the size edit, its
    // label and the memo to set their starting state.
    TipoChange();
}

void NovaTabela::setCaption(const QString &caption)
{
    // Setting the same caption again emits nothing, so a listener that writes the caption back
    // does not start a loop.
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit captionChanged(caption);
}

QString NovaTabela::descricaoDoTipo(int index)
{
    // A combo with no item selected, index -1, gives an empty text.
    return index >= 0 && index < int(descricoes().size()) ? descricoes()[size_t(index)] : QString();
}

void NovaTabela::FormActivate()
{
    shell::Edit &tabela = m_controls.edit(u"NomeTabela"_s);
    shell::Edit &campo = m_controls.edit(u"NomeCampo"_s);
    shell::Button &botao = m_controls.button(u"BitBtn1"_s);
    // CriarTabela is tested first and wins when both flags are true, which is their default;
    // comandos() and the messages follow the same precedence.
    if (CriarTabela) {
        tabela.setText(QString());
        tabela.setEnabled(true);
        m_controls.checkBox(u"CheckBox1"_s).setChecked(true);
        campo.setEnabled(true);
        botao.setCaption(u"Criar Nova Tabela"_s);
        m_focus = tabela.name();
    } else if (CriarNovoCampo) {
        tabela.setEnabled(false);
        campo.setEnabled(true);
        m_controls.checkBox(u"CheckBox1"_s).setChecked(false);
        botao.setCaption(u"Criar Novo Campo"_s);
        m_focus = campo.name();
    } else {
        // Altering a column works on the names the opener passed, so neither can be edited and no
        // focus is requested.
        tabela.setEnabled(false);
        campo.setEnabled(false);
        m_focus.clear();
    }
    if (!m_focus.isEmpty())
        emit focusRequested(m_focus);
}

void NovaTabela::TipoChange()
{
    const shell::ComboBox &tipo = m_controls.comboBox(u"Tipo"_s);
    const bool sized = dimensionado();
    m_controls.edit(u"Tamanho"_s).setVisible(sized);
    m_controls.label(u"LabelTamanho"_s).setVisible(sized);
    m_controls.memo(u"Memo1"_s).setText(descricaoDoTipo(tipo.itemIndex()));
}

bool NovaTabela::dimensionado() const
{
    const int index = m_controls.comboBox(u"Tipo"_s).itemIndex();
    // Tested by index rather than by text, so it relies on the order of Tipos.
    return index == IndiceChar || index == IndiceVarchar;
}

QString NovaTabela::nome(const QString &member, bool passadoPeloAbridor) const
{
    // A name from the opener belongs to something that already exists, so it is written as the
    // database's identifier and skips the plain-name rule. A typed name must pass that rule:
    // "1VENDAS" is refused because it starts with a digit.
    const QString texto = m_controls.edit(member).text().trimmed();
    if (passadoPeloAbridor)
        return repository::identificadorSql(m_window.dados().BancoOrigem, texto);
    if (!ehIdentificador(texto))
        throw db::Error(u"\"%1\" não é um nome válido: use letras, dígitos, \"_\" ou \"$\", começando por uma letra, "
                        "com até 31 caracteres."_s.arg(texto));
    return texto;
}

QString NovaTabela::tamanho() const
{
    const QString texto = m_controls.edit(u"Tamanho"_s).text().trimmed();
    bool numero = false;
    const int valor = texto.toInt(&numero);
    // The text itself goes into the SQL, not the parsed value, so "+5" has to be refused although
    // toInt accepts it. Zero, negative numbers and values beyond the range of int are refused too.
    if (!numero || valor <= 0 || texto.startsWith(u'+'))
        throw db::Error(u"O Tamanho deve ser um número inteiro positivo; \"%1\" não é."_s.arg(texto));
    return texto;
}

QStringList NovaTabela::comandos() const
{
    const bool pk = m_controls.checkBox(u"CheckBox1"_s).isChecked();
    const bool naoNulo = m_controls.checkBox(u"PermiteNulo"_s).isChecked();
    const QString chave = pk ? u"PRIMARY KEY"_s : QString();
    // The table name is typed only when creating a table. The column name is typed when creating a
    // table or adding a column, and comes from the opener when altering.
    const QString tabela = nome(u"NomeTabela"_s, !CriarTabela);
    const QString campo = nome(u"NomeCampo"_s, !CriarTabela && !CriarNovoCampo);
    const QString tipo = m_controls.comboBox(u"Tipo"_s).text();
    const bool sized = dimensionado();
    // Read only for CHAR and VARCHAR, so a leftover bad size does not block the other types.
    const QString n = sized ? tamanho() : QString();

    if (CriarTabela || CriarNovoCampo) {
        const QString nn = naoNulo ? u"NOT NULL"_s : QString();
        // With both boxes checked, CODIGO as INTEGER gives "CODIGO INTEGER NOT NULL PRIMARY KEY",
        // and NOME as VARCHAR of 40 starts "NOME VARCHAR(40)". Unchecked boxes add empty texts,
        // which leave just extra blanks.
        const QString coluna = sized ? campo + u' ' + tipo + u'(' + n + u") "_s + u' ' + nn + u' ' + chave
                                     : campo + u' ' + tipo + u' ' + nn + u' ' + chave;
        if (CriarTabela)
            return {u"CREATE TABLE "_s + tabela + u"(\r\n"_s + coluna + (sized ? u" )"_s : u")"_s)};
        return {u"ALTER TABLE "_s + tabela + u" ADD \r\n"_s + coluna};
    }
    // The type change and NOT NULL are separate statements, the type first. The primary key box
    // has no effect in this mode.
    QStringList sql = {u"ALTER TABLE "_s + tabela + u" ALTER \r\n"_s + campo + u" TYPE "_s + tipo
                       + (sized ? u'(' + n + u')' : QString())};
    if (naoNulo)
        sql << u"ALTER TABLE "_s + tabela.trimmed() + u" ALTER  COLUMN "_s + campo + u' ' + u"SET NOT NULL"_s;
    return sql;
}

void NovaTabela::BitBtn1Click()
{
    m_window.NaoTemNovoCampo = true;
    shell::UserInterface &ui = m_window.ui();
    QStringList sql;
    try {
        // Building the whole list before running anything means a refused name or size ends here
        // with its message and no statement sent.
        sql = comandos();
    } catch (const db::Error &erro) {
        ui.showMessage(shell::MessageKind::Warning, erro.message());
        return;
    }
    // Creating a table is the one mode that asks for confirmation.
    if (CriarTabela && !ui.confirm(u"Deseja Realmente Criar a Nova Tabela?"_s))
        return;
    QString falhou;
    try {
        for (const QString &comando : sql) {
            // Recorded before the run so that the handler can show the statement that failed. The
            // loop stops there, and nothing here reverts a statement that already ran: when SET
            // NOT NULL fails, the type change before it has already been executed.
            falhou = comando;
            runCommitted(ComandoSQL, comando);
        }
    } catch (const db::Error &) {
        if (CriarTabela)
            ui.showMessage(shell::MessageKind::Error, u"Erro na Criação da Tabela:"_s + falhou);
        else if (CriarNovoCampo)
            ui.showMessage(shell::MessageKind::Error, u"Erro na Criação do Campo:"_s + falhou);
        else
            ui.showMessage(shell::MessageKind::Error, u"Erro na Alteração do Campo:"_s + falhou
                                                          + u". Se for not null e já possuir valor, a atualização irá dar erro"_s);
        return;
    }
    const QString feito = CriarTabela ? u"Tabela Criarda"_s : CriarNovoCampo ? u"Campo Adicionado"_s : u"Campo Atualizado"_s;
    ui.showMessage(shell::MessageKind::Information, feito);
}

} // namespace pelmora::tools
