/*
 * Drives the copying of tables from a source database to a Firebird destination through the
 * controls of a form. Picking a source table opens its query and picking a destination table opens
 * m_tabelaF; both feed the Tab1 and Tab2 grids, which then hold the mapping that the copy and the
 * schema files read back. Scripts for a new table go through three memos, so what runs is their
 * current text. The grids, edits and memos are the working state, so handlers read them at the
 * moment of use. A destination must be opened before its tables can be listed or chosen.
 */
#include "TransferWorkbench.h"

#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/UserInterface.h"
#include "db/DirectStatement.h"
#include "db/Error.h"
#include "repository/Dados.h"
#include "repository/SourceMetadata.h"
#include "repository/Vocabulario.h"
#include "designer/Projects.h"
#include "tools/ColumnType.h"
#include "tools/Mapping.h"
#include "tools/MappingFiles.h"
#include "tools/KeyedRowWrite.h"
#include "tools/PictureColumn.h"
#include "tools/TableScripts.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

namespace pelmora::tools {

using namespace Qt::StringLiterals;

namespace {

// Surrounding blanks are accepted, so " 3 " gives 3. Anything else that is not a whole number
// throws, and the message quotes the text as it was typed.
int dialeto(const QString &texto)
{
    bool ok = false;
    const int value = texto.trimmed().toInt(&ok);
    if (!ok)
        throw db::Error(u"O dialeto SQL \"%1\" não é um número"_s.arg(texto));
    return value;
}

// Returns the first column of the first row. A query without rows gives an invalid QVariant, which
// toLongLong turns into 0 and toString into an empty text.
QVariant single(db::Connection &connection, db::Transaction &transaction, const QString &sql)
{
    db::DirectStatement query(connection, &transaction);
    query.setSql(sql);
    query.execQuery();
    return query.next() ? query.value(0) : QVariant();
}

// Replaces the whole content of an existing file. An open that fails or a write that takes fewer
// bytes than given throws with the path and the system's reason.
void gravar(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error(u"Não foi possível gravar o arquivo %1: %2"_s.arg(path, file.errorString()).toStdString());
}

// Throws when the file cannot be opened, so the schema parsers get bytes only from a file that
// opened.
QByteArray ler(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(u"Não foi possível ler o arquivo %1: %2"_s.arg(path, file.errorString()).toStdString());
    return file.readAll();
}

// A page control with its pages (name and caption), the first active.

// A dataset's refresh and delete by the key of its table; it inserts and modifies nothing.
db::WriteBackSql escritaPorChave(const KeyedRowWrite &escrita)
{
    // Only the delete and refresh texts are filled, both taken from the same KeyedRowWrite, so
    // they address a row by the same key.
    db::WriteBackSql statements;
    statements.remove = escrita.deleteSql();
    statements.refresh = escrita.refreshSql();
    return statements;
}

// Adapts the progress window to the callback that RowCopy asks after its steps. It holds only a
// reference, so the window must outlive it.
class StepProgress : public CopyProgress
{
public:
    explicit StepProgress(shell::Progress &progress) : m_progress(progress) {}
    bool proceed(qint64 done, qint64 total) override
    {
        // A negative total means the number of rows is unknown: 5 of 20 shows "5 de 20", while 5
        // with a total of -1 shows just "5".
        const QString of = total < 0 ? QString() : u" de %1"_s.arg(total);
        // report answers true when the user wants to stop, while proceed answers true to go on,
        // hence the negation.
        return !m_progress.report(static_cast<int>(done), QString::number(done) + of);
    }

private:
    shell::Progress &m_progress;
};

} // namespace

// Puts "***" before a generator value that has gone down since the last listing. With "12" before
// and 10 now the cell becomes "***10". On the next listing the mark is stripped before comparing,
// 10 is not above 10, and the cell returns to "10". An empty or non-numeric earlier cell never
// marks.
QString celulaGenerator(const QString &anterior, qint64 valor)
{
    bool ok = false;
    // remove edits the string in place, so it works on a copy of the earlier cell.
    const qint64 antes = QString(anterior).remove(u"***"_s).trimmed().toLongLong(&ok);
    return (ok && antes > valor ? u"***"_s : QString()) + QString::number(valor);
}

// The controls, data module, interface and source dataset are kept by reference and must outlive
// this object. m_tabelaF belongs to the workbench and reads the destination through
// IBTransaction1, the transaction that scripts and the copy also use. The handlers are attached
// last, because they use all of these members.
TransferWorkbench::TransferWorkbench(shell::ControlRegistry &controls, repository::Dados &dados, shell::UserInterface &ui,
                                     db::Dataset &origem, std::function<void(const QString &)> abrirOrigem, QObject *parent)
    : QObject(parent)
    , DataSource1(&origem)
    , m_controls(controls)
    , m_dados(dados)
    , m_ui(ui)
    , m_origem(origem)
    , m_abrirOrigem(std::move(abrirOrigem))
    , m_tabelaF(dados.BancoFirebird, &dados.IBTransaction1, u"TabelaF"_s)
{
    xTabelaF.setDataSet(&m_tabelaF);
    attachHandlers();
}

void TransferWorkbench::attachHandlers()
{
    auto &c = m_controls;
    // Wraps a member function without arguments as a click handler. The wrapper that is stored
    // captures this and the member pointer by value; the captures by reference serve only while
    // attachHandlers runs.
    const auto on = [&](const QString &button, auto handler) {
        c.button(button).setOnClick([this, handler](shell::Control &) { (this->*handler)(); });
    };
    on(u"AbrirTabelaDestino"_s, &TransferWorkbench::AbrirTabelaDestinoClick);
    shell::StringGrid &tabelas = c.stringGrid(u"w_Tabelas"_s);
    tabelas.onSelectCell = [this](int row) { w_TabelasSelectCell(row); };
    tabelas.onDblClick = [this](int row) {
        // The double click selects its row first, because the handler after it works on Arquivo
        // and not on a row number. The destination grid does the same with Arquivof.
        w_TabelasSelectCell(row);
        w_TabelasDblClick();
    };
    c.stringGrid(u"w_Campos"_s).onSetEditText = [this] { w_CamposSetEditText(); };
    shell::StringGrid &tabelasF = c.stringGrid(u"w_TabelasF"_s);
    tabelasF.onSelectCell = [this](int row) { w_TabelasFSelectCell(row); };
    tabelasF.onDblClick = [this](int row) {
        w_TabelasFSelectCell(row);
        w_TabelasFDblClick();
    };
    // This button repeats the double click on the destination grid, using the table last stored in
    // Arquivof.
    on(u"BitBtn6"_s, &TransferWorkbench::w_TabelasFDblClick);
    on(u"BitBtn7"_s, &TransferWorkbench::BitBtn7Click);
    c.checkBox(u"CheckBox1"_s).setOnClick([this](shell::Control &) { CheckBox1Click(); });
    c.pageControl(u"PageControl7"_s).onChange = [this](shell::PageControl &) { PageControl7Change(); };
    c.pageControl(u"PageControl1"_s).onChange = [this](shell::PageControl &) { tabshet(); };
    on(u"BitBtn1"_s, &TransferWorkbench::BitBtn1Click);
    on(u"BitBtn3"_s, &TransferWorkbench::BitBtn3Click);
    on(u"BitBtn5"_s, &TransferWorkbench::BitBtn5Click);
    on(u"BitBtn2"_s, &TransferWorkbench::BitBtn2Click);
    // BitBtn2 and BitBtn4 start the same copy.
    on(u"BitBtn4"_s, &TransferWorkbench::BitBtn2Click);
    on(u"SpeedButton29"_s, &TransferWorkbench::SpeedButton29Click);
    on(u"BtLerImagem"_s, &TransferWorkbench::BtLerImagemClick);
    on(u"BitBtn18"_s, &TransferWorkbench::BitBtn18Click);
    c.checkBox(u"w_Imagem"_s).setOnClick([this](shell::Control &) { w_ImagemClick(); });
    // Each change notice of the source dataset may reload the picture; DataSource1DataChange
    // decides whether it does.
    DataSource1.addObserver([this](db::Field *) { DataSource1DataChange(); });
    c.button(u"BitBtn8"_s).setOnClick([this](shell::Control &) {
        m_dados.BancoOrigem.close();
        m_controls.tabSheet(u"TabSheet1"_s).setVisible(false);
    });
    c.button(u"BitBtn9"_s).setOnClick([this](shell::Control &) {
        m_dados.BancoFirebird.close();
        m_controls.tabSheet(u"TabSheet2"_s).setVisible(false);
    });
    c.button(u"BotaoApagar"_s).setOnClick([this](shell::Control &) {
        limparTabela(m_dados.BancoOrigem, m_dados.IBTransaction2, m_controls.edit(u"w_Origem"_s).text());
    });
    c.button(u"BotaoLimpaDestino"_s).setOnClick([this](shell::Control &) {
        limparTabela(m_dados.BancoFirebird, m_dados.IBTransaction1, m_controls.edit(u"w_Destino"_s).text());
    });
    // Reads the destination rows back from the grid, moves their order numbers by the step and
    // redraws. The handlers below copy this lambda, since the local one is gone when
    // attachHandlers returns.
    const auto shift = [this](int passo) {
        QList<DestinationColumn> destino = gradeDestino();
        deslocarOrdens(destino, passo);
        mostrarGrades(gradeOrigem(), destino);
    };
    c.button(u"SpeedButton1"_s).setOnClick([shift](shell::Control &) { shift(1); });
    c.button(u"SpeedButton2"_s).setOnClick([shift](shell::Control &) { shift(-1); });
    c.button(u"SpeedButton9"_s).setOnClick([this](shell::Control &) {
        QList<DestinationColumn> destino = gradeDestino();
        // The destination rows are arranged by the source rows as they stand in the grid;
        // SpeedButton10 does the reverse and arranges the source by the destination.
        ordenarDestinoPorCampo(destino, gradeOrigem());
        mostrarGrades(gradeOrigem(), destino);
    });
    c.button(u"SpeedButton5"_s).setOnClick([this](shell::Control &) {
        // Saves what the grid shows, hand edits included, in the current folder under a name
        // derived from the source table.
        gravar(QDir::current().filePath(nomeEsquemaOrigem(arquivoOrigem())), esquemaOrigem(gradeOrigem()));
    });
    c.button(u"SpeedButton6"_s).setOnClick([this](shell::Control &) {
        gravar(QDir::current().filePath(nomeEsquemaDestino(arquivoOrigem())),
               esquemaDestino(m_controls.edit(u"w_Chave"_s).text(), m_controls.edit(u"w_Trigger"_s).text(), gradeDestino()));
    });
    c.button(u"SpeedButton7"_s).setOnClick([this](shell::Control &) {
        const auto path = escolherEsquema(nomeEsquemaOrigem(arquivoOrigem()));
        if (!path)
            return;
        QString erro;
        // A file that does not parse leaves both grids as they were and shows the reader's reason.
        // One that does replaces only the source rows.
        if (const auto rows = lerEsquemaOrigem(ler(*path), &erro))
            mostrarGrades(*rows, gradeDestino());
        else
            m_ui.showMessage(shell::MessageKind::Error, erro);
    });
    c.button(u"SpeedButton8"_s).setOnClick([this](shell::Control &) {
        const auto path = escolherEsquema(nomeEsquemaDestino(arquivoOrigem()));
        if (!path)
            return;
        QString erro;
        if (const auto esquema = lerEsquemaDestino(ler(*path), &erro)) {
            // The destination schema also carries the key and the trigger name, so these edits
            // change together with the rows, and only after the whole file has parsed.
            m_controls.edit(u"w_Chave"_s).setText(esquema->chave);
            m_controls.edit(u"w_Trigger"_s).setText(esquema->trigger);
            mostrarGrades(gradeOrigem(), esquema->linhas);
        } else {
            m_ui.showMessage(shell::MessageKind::Error, erro);
        }
    });
    c.button(u"SpeedButton10"_s).setOnClick([this](shell::Control &) {
        QList<SourceColumn> origem = gradeOrigem();
        ordenarOrigemPorCampo(origem, gradeDestino());
        mostrarGrades(origem, gradeDestino());
    });
}

void TransferWorkbench::AbrirTabelaDestinoClick()
{
    auto &c = m_controls;
    c.tabSheet(u"TabSheet2"_s).setVisible(true);
    shell::Button &button = c.button(u"AbrirTabelaDestino"_s);
    button.setEnabled(false);
    // The guard enables the button again on every way out, including an exception from a bad
    // dialect or a failed connection.
    const auto enableAgain = qScopeGuard([&button] { button.setEnabled(true); });

    db::Connection &destino = m_dados.BancoFirebird;
    // The connection is closed before its dialect and login change. A dialect that is not a number
    // throws after this point, so the destination then stays closed.
    destino.close();
    destino.setSqlDialect(dialeto(c.edit(u"w_DialetoDestino"_s).text()));
    destino.setParams({u"user_name="_s + c.edit(u"w_Usr2"_s).text(), u"password="_s + c.edit(u"w_Senha2"_s).text()});
    // The path is chosen and the connection opened here; the listing that follows needs it open.
    reconectarDestino();
    listDestinationTables();

    c.panel(u"PanelWeb"_s).setVisible(false);
    auto &workArea = c.pageControl(u"PageControl1"_s);
    workArea.setVisible(true);
    workArea.setActiveTab(c.tabSheet(u"TabSheet2"_s));
}

// The destination again at the path of w_BancoDados, or at the project's external database, with the
// user and dialect it has.
void TransferWorkbench::reconectarDestino()
{
    db::Connection &destino = m_dados.BancoFirebird;
    destino.close();
    // The project's BANCOEXT is used only in external mode with the project dataset open;
    // otherwise the typed path counts.
    if (m_dados.modoExterno() && m_dados.Projeto.isActive())
        destino.setDatabaseName(m_dados.Projeto.fieldByName(u"BANCOEXT"_s).asString());
    else
        destino.setDatabaseName(m_controls.edit(u"w_BancoDados"_s).text());
    destino.open();
}

// The counts are read before the grid changes: a failing count leaves the earlier list whole.
void TransferWorkbench::listDestinationTables()
{
    db::Connection &destino = m_dados.BancoFirebird;
    shell::StringGrid &grid = m_controls.stringGrid(u"w_TabelasF"_s);
    bool contar = m_controls.checkBox(u"CheckBox6"_s).isChecked();
    QHash<QString, QString> anteriores;
    // Keeps the generator cell of each listed table by name, since the rows can shift when tables
    // are created or dropped between two listings.
    for (int row = 0; row < grid.rowCount(); ++row)
        anteriores.insert(grid.cell(0, row), grid.cell(2, row));

    const QStringList tables = destino.tableNames();
    QList<QStringList> rows;
    std::unique_ptr<shell::Progress> progress;
    if (contar)
        progress = m_ui.startProgress(u"Contando os registros"_s, static_cast<int>(tables.size()));
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QString &table = tables[i];
        QStringList row {table, QString(), QString()};
        // report returning true means the user cancelled. The tables already counted keep their
        // figures, and this one and those after it are listed by name with empty cells.
        if (contar && !progress->report(static_cast<int>(i), table)) {
            const QString sql = repository::identificadorSql(destino, table);
            row[1] = single(destino, m_dados.IBTransaction1, u"SELECT COUNT(*) AS NHX_CONTAGEM FROM "_s + sql).toString();
            // The earlier cell goes in first, so that a failing generator query below still leaves
            // something to show.
            row[2] = anteriores.value(table);
            try {
                // GEN_ID with a step of 0 reads the generator without advancing it, and
                // RDB$DATABASE is the one-row system table that lets it be selected. Only a
                // database error here is tolerated; one from the count above goes to the caller.
                const QVariant value = single(destino, m_dados.IBTransaction1,
                                              u"SELECT GEN_ID( "_s + repository::identificadorSql(destino, u"GEN_"_s + table)
                                                  + u", 0 ) FROM RDB$DATABASE"_s);
                row[2] = celulaGenerator(anteriores.value(table), value.toLongLong());
            } catch (const db::Error &) {
                // a table without a generator keeps its cell
            }
        } else if (contar) {
            // Closes the progress window at once and turns counting off for the remaining tables,
            // so the null pointer is not used again.
            progress.reset();
            contar = false;
        }
        rows << row;
    }
    // The grid is touched only from here on, when the queries have finished.
    grid.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int col = 0; col < 3; ++col)
            grid.setCell(col, r, rows[r][col]);
}

void TransferWorkbench::w_TabelasFSelectCell(int row)
{
    Arquivof = m_controls.stringGrid(u"w_TabelasF"_s).cell(0, row);
}

// The table picked in the grid wins over the typed name. The schema file names and the
// TABELAPADRAO of a new page follow this choice.
QString TransferWorkbench::arquivoOrigem() const
{
    return Arquivo.isEmpty() ? m_controls.edit(u"w_Origem"_s).text() : Arquivo;
}

// The dialog opens in the folder the saves write to, proposing the name they write.
std::optional<QString> TransferWorkbench::escolherEsquema(const QString &nome) const
{
    shell::FileDialog dialog;
    dialog.filter = u"Arquivos de Imagens|*.JPG|Arquivo Texto|*.TXT|Todos|*.*"_s;
    dialog.folder = QDir::currentPath();
    // A name is proposed only when such a file is already in the folder; otherwise the dialog
    // starts without one. An empty result means that nothing was chosen, and the callers stop
    // there.
    if (QFile::exists(QDir::current().filePath(nome)))
        dialog.fileName = nome;
    return m_ui.openFile(dialog);
}

void TransferWorkbench::w_TabelasSelectCell(int row)
{
    Arquivo = m_controls.stringGrid(u"w_Tabelas"_s).cell(0, row);
}

void TransferWorkbench::w_TabelasDblClick()
{
    auto &c = m_controls;
    // The picture option goes off before the new table opens, because row changes during the
    // opening would otherwise look for the picture column of the earlier table.
    c.checkBox(u"w_Imagem"_s).setChecked(false);
    mostrarFoto({});
    m_abrirOrigem(Arquivo);
    shell::Memo &consulta = c.memo(u"MemoConsultaOrigem"_s);
    const QStringList names = m_origem.fieldNames();
    // The column list lives on the second line of the query memo. A memo with a single line has no
    // such place and is left alone.
    if (consulta.lineCount() > 1)
        consulta.setLine(1, names.join(u","_s));
    shell::StringGrid &campos = c.stringGrid(u"w_Campos"_s);
    campos.setColumnCount(4);
    campos.setRowCount(static_cast<int>(names.size()));
    for (int r = 0; r < names.size(); ++r) {
        campos.setCell(0, r, names[r]);
        // Every column starts ticked with "S", which matches the full list just written into the
        // query. w_CamposSetEditText rebuilds that list from these marks.
        campos.setCell(1, r, u"S"_s);
    }
    c.edit(u"w_NovaTabela"_s).setText(Arquivo);
    c.edit(u"w_Origem"_s).setText(Arquivo);
}

void TransferWorkbench::mostrarFoto(const QByteArray &foto)
{
    // Equal bytes raise no signal, so repeated clearing or rereading of the same picture does not
    // redraw anything.
    if (foto == Foto)
        return;
    Foto = foto;
    emit FotoChanged();
}

// A name the source query does not have is said once: "Ler Imagens" is unticked with it.
void TransferWorkbench::ObtemImagem()
{
    const QString coluna = m_controls.edit(u"w_Campoimagem"_s).text().trimmed();
    // A closed source has no picture, which is no error: the photo is cleared without a message.
    if (!m_origem.isActive()) {
        mostrarFoto({});
        return;
    }
    if (!m_origem.findField(coluna)) {
        // Unticking before the message stops DataSource1DataChange from coming back here on the
        // next row and repeating it.
        m_controls.checkBox(u"w_Imagem"_s).setChecked(false);
        m_ui.showMessage(shell::MessageKind::Error, u"A consulta da tabela origem não tem o campo de imagem \"%1\""_s.arg(coluna));
        return;
    }
    if (m_lendoImagem)
        return;
    // The flag is up while the field is read, so a change notice raised by the reading does not
    // start a second read. The guard lowers it even when an exception leaves the function.
    m_lendoImagem = true;
    const auto done = qScopeGuard([this] { m_lendoImagem = false; });
    try {
        mostrarFoto(PictureColumn(m_origem, coluna).ObtemImagem());
    } catch (const db::Error &error) {
        // A picture that cannot be read clears the photo, so the one of an earlier row does not
        // stay beside the current row.
        mostrarFoto({});
        m_ui.showMessage(shell::MessageKind::Error, error.message());
    }
}

void TransferWorkbench::CarregaFoto(const QString &fileName)
{
    // The earlier flag is saved and put back instead of being set to false, so a call made during
    // a read does not lower the flag of that outer read. While it is up, change notices caused by
    // storing the file do not reload the picture.
    const bool lendo = m_lendoImagem;
    m_lendoImagem = true;
    const auto done = qScopeGuard([this, lendo] { m_lendoImagem = lendo; });
    PictureColumn(m_origem, m_controls.edit(u"w_Campoimagem"_s).text().trimmed()).CarregaFoto(fileName);
}

void TransferWorkbench::DataSource1DataChange()
{
    // The picture follows the current row only while the box is ticked and no read or load is
    // under way.
    if (m_controls.checkBox(u"w_Imagem"_s).isChecked() && !m_lendoImagem)
        ObtemImagem();
}

void TransferWorkbench::w_ImagemClick()
{
    const bool ler = m_controls.checkBox(u"w_Imagem"_s).isChecked();
    m_controls.button(u"BtLerImagem"_s).setVisible(ler);
    m_controls.button(u"BtApagarImagem"_s).setVisible(ler);
    // Unticking clears the photo. Ticking only shows the two buttons; the picture comes with the
    // next change notice or with BtLerImagemClick.
    if (!ler)
        mostrarFoto({});
}

void TransferWorkbench::BtLerImagemClick()
{
    shell::FileDialog dialog;
    dialog.filter = u"Arquivos de Imagens|*.JPG|Arquivo Texto|*.TXT|Todos|*.*"_s;
    const auto path = m_ui.openFile(dialog);
    if (!path)
        return;
    CarregaFoto(*path);
    // The photo is read back from the dataset, so what appears is what the field now holds. If the
    // loading throws, this line is not reached.
    ObtemImagem();
}

// The new page of the open project and system shows the source query's rows.
void TransferWorkbench::BitBtn18Click()
{
    const QString titulo = m_controls.edit(u"w_NovaConsulta"_s).text();
    db::Dataset &projeto = m_dados.Projeto;
    // A blank title, a closed project and a project without rows all stop here with the same
    // message, before the pages dataset is opened or touched.
    if (titulo.trimmed().isEmpty() || !projeto.isActive() || projeto.isEmpty()) {
        m_ui.showMessage(shell::MessageKind::Information, u"Favor abrir Primeiro o Projeto"_s);
        return;
    }
    db::Dataset &paginas = m_dados.Paginas;
    if (!paginas.isActive())
        paginas.open();
    paginas.append();
    // The object returned here is held until the function ends, so it is still alive while the
    // fields are set and gravaNovaLinha runs.
    const auto cancel = designer::cancelaSeNaoGravada(paginas);
    const auto set = [&paginas](const QString &column, const QVariant &value) { paginas.fieldByName(column).setValue(value); };
    set(u"PROJETO"_s, designer::valorAtual(projeto, u"PROJETO"_s));
    set(u"SISTEMA"_s, designer::valorAtual(m_dados.Sistema, u"INDICE"_s));
    set(u"PAGINACAO"_s, 20);
    set(u"TITULO"_s, titulo);
    set(u"STRINGSQL"_s, m_controls.memo(u"MemoConsultaOrigem"_s).text());
    set(u"TIPO"_s, vocabulario::tipoPaginaGravado(vocabulario::TipoPaginaBancoDeDados));
    set(u"TABELAPADRAO"_s, arquivoOrigem());
    designer::gravaNovaLinha(paginas);
}

// The refresh and delete of the source rows go by the table's key, the first column when it has none,
// and a delete runs only on a row its key alone selects.
void TransferWorkbench::BitBtn7Click()
{
    try {
        m_origem.close();
        // The old write-back statements belong to the previous query's table, so they go before
        // the new text is opened.
        m_origem.setWriteBack({});
        m_origem.selectSql().setText(m_controls.memo(u"MemoConsultaOrigem"_s).text());
        // The query is opened once without write-back, because its field names and origins are
        // needed to work out the key. It is opened again below with the statements made from them.
        m_origem.open();
        if (m_origem.fieldCount() == 0)
            return;
        const QString primeira = m_origem.field(0).fieldName();
        m_controls.edit(u"w_chaveprimaria"_s).setText(primeira);
        // Without an origin the first field names no table column to build a key from. The rows
        // stay open with the empty write-back set above.
        if (m_origem.field(0).origin().isEmpty())
            return;
        const KeyedRowWrite escrita(m_origem, primeira);
        // The edit first shows the first field and now the first column of the key that was found,
        // which can be another one.
        m_controls.edit(u"w_chaveprimaria"_s).setText(escrita.chave().first());
        m_origem.close();
        m_origem.setWriteBack(escritaPorChave(escrita));
        // The hook captures the column name by value, because it runs long after this function. It
        // stays set when another query is opened, so it checks first that the column is there.
        m_origem.beforeDelete = [primeira](db::Dataset &rows) {
            if (rows.findField(primeira))
                KeyedRowWrite(rows, primeira).verificarLinhaUnica();
        };
        m_origem.open();
    } catch (const db::Error &error) {
        m_ui.showMessage(shell::MessageKind::Error, u"Erro no Script do Comando\n"_s + error.message());
    }
}

// Ticked means that the copy uses the generator, as BitBtn2Click passes on in usarGenerator; the
// trigger name and its label are then hidden.
void TransferWorkbench::CheckBox1Click()
{
    const bool usar = m_controls.checkBox(u"CheckBox1"_s).isChecked();
    m_controls.edit(u"w_Trigger"_s).setVisible(!usar);
    m_controls.label(u"Label8"_s).setVisible(!usar);
}

void TransferWorkbench::tabshet()
{
    // Entering the export page rebuilds both grids from the open datasets, which replaces edited
    // cells and loaded schemas.
    if (m_controls.pageControl(u"PageControl1"_s).activeTab() == &m_controls.tabSheet(u"TabExporta"_s))
        montarGrades();
}

// The destination table's columns that an insert can write: its computed columns are read only.
QStringList TransferWorkbench::colunasGravaveis(const QString &tabela) const
{
    const QStringList somenteLeitura = repository::colunasSomenteLeitura(m_dados.BancoFirebird, tabela);
    QStringList colunas;
    for (const QString &nome : m_tabelaF.fieldNames())
        if (!somenteLeitura.contains(nome))
            colunas << nome;
    return colunas;
}

// The condition that opens the destination without its rows, on the key column as the table names it.
QString TransferWorkbench::condicaoDestino(const QString &tabela) const
{
    const QString chave = m_controls.edit(u"w_Chave"_s).text();
    db::Connection &destino = m_dados.BancoFirebird;
    const QString coluna = repository::nomeColunaNoBanco(destino, tabela, chave.trimmed());
    // The key goes in untrimmed, exactly as its length is used below. The condition starts with
    // that text, so for "codigo" the first 6 characters are cut and the quoted column name takes
    // their place.
    const QString condicao = condicaoChave(gradeDestino(), chave);
    // An unknown key column or an empty condition gives an empty text, and the caller then opens
    // the table without a WHERE.
    if (coluna.isEmpty() || condicao.isEmpty())
        return QString();
    return repository::identificadorSql(destino, coluna) + condicao.mid(chave.size());
}

void TransferWorkbench::PageControl7Change()
{
    auto &c = m_controls;
    if (c.pageControl(u"PageControl7"_s).activeTab() != &c.tabSheet(u"TabSheet4"_s))
        return;
    db::Connection &destino = m_dados.BancoFirebird;
    // The typed name is resolved to the one the database holds. An unknown table throws before
    // m_tabelaF is closed, so the dataset in use is not disturbed.
    const QString tabela = repository::nomeTabelaNoBanco(destino, c.edit(u"w_Destino"_s).text());
    if (tabela.isEmpty())
        throw db::Error(u"A tabela %1 não existe no banco de destino"_s.arg(c.edit(u"w_Destino"_s).text()));
    const QString condicao = condicaoDestino(tabela);
    m_tabelaF.close();
    m_tabelaF.selectSql().setText(u"SELECT * FROM "_s + repository::identificadorSql(destino, tabela)
                                  + (condicao.isEmpty() ? QString() : u" WHERE "_s + condicao));
    m_tabelaF.open();
    // The proposal replaces whatever Memo2 held. It needs the dataset opened just above, since
    // colunasGravaveis reads its field names.
    c.memo(u"Memo2"_s).setText(propostaInsercao(c.edit(u"w_Destino"_s).text(), colunasGravaveis(tabela)));
}

void TransferWorkbench::w_CamposSetEditText()
{
    const shell::StringGrid &campos = m_controls.stringGrid(u"w_Campos"_s);
    QStringList ticked;
    // Only an exact capital "S" counts. With Arquivo "CLIENTES" and a ticked NOME, the entry is
    // "clientes.NOME".
    for (int r = 0; r < campos.rowCount(); ++r)
        if (campos.cell(1, r) == u"S"_s)
            ticked << Arquivo.toLower() + u"."_s + campos.cell(0, r);
    shell::Memo &consulta = m_controls.memo(u"MemoConsultaOrigem"_s);
    if (consulta.lineCount() > 1)
        consulta.setLine(1, ticked.join(u","_s));
}

void TransferWorkbench::w_TabelasFDblClick()
{
    auto &c = m_controls;
    db::Connection &destino = m_dados.BancoFirebird;
    const QString tabela = repository::nomeTabelaNoBanco(destino, Arquivof);
    if (tabela.isEmpty())
        throw db::Error(u"A tabela %1 não existe no banco de destino"_s.arg(Arquivof));
    m_tabelaF.close();
    // The statements of the previous destination table must not stay attached to the new one. As
    // with the source, the table opens once to find its key and a second time with the write-back
    // made from it.
    m_tabelaF.setWriteBack({});
    m_tabelaF.selectSql().setText(u"SELECT * FROM "_s + repository::identificadorSql(destino, tabela));
    m_tabelaF.open();
    // A table that yields no fields leaves the key empty, and the second opening is skipped.
    QString chave = m_tabelaF.fieldCount() > 0 ? m_tabelaF.field(0).fieldName() : QString();
    if (!chave.isEmpty()) {
        const KeyedRowWrite escrita(m_tabelaF, chave);
        chave = escrita.chave().first();
        m_tabelaF.close();
        m_tabelaF.setWriteBack(escritaPorChave(escrita));
        m_tabelaF.open();
    }
    c.edit(u"w_chaveprimaria"_s).setText(chave);
    c.edit(u"w_Destino"_s).setText(tabela);
    c.edit(u"w_Chave"_s).setText(chave);
    // An INSERT text left from another table would be used by the next copy. With the memo empty,
    // BitBtn2Click proposes a new one.
    c.memo(u"Memo2"_s).setText(QString());
    montarGrades();
}

void TransferWorkbench::montarGrades()
{
    // A closed dataset counts as an empty list, so the grids can be built with only one side
    // chosen. The destination rows are made second because montarGradeDestino takes the source
    // rows.
    const QList<SourceColumn> origem = m_origem.isActive() ? montarGradeOrigem(m_origem) : QList<SourceColumn>();
    const QList<DestinationColumn> destino = m_tabelaF.isActive() ? montarGradeDestino(m_tabelaF, origem) : QList<DestinationColumn>();
    mostrarGrades(origem, destino);
    // The notice appears when the two sides have different numbers of columns, say 5 against 4.
    m_controls.label(u"w_Obs"_s).setVisible(origem.size() != destino.size());
    // The first destination field becomes the key by default; without destination rows the edit
    // keeps its text.
    if (!destino.isEmpty())
        m_controls.edit(u"w_Chave"_s).setText(destino.first().campo.trimmed());
    m_controls.edit(u"w_Generator"_s).setText(u"GEN_"_s + m_controls.edit(u"w_Destino"_s).text());
}

// Row 0 holds the titles, so 3 columns need 4 grid rows and column r goes to row r + 1.
// gradeOrigem and gradeDestino read back from row 1 in the same cell order, so a change in the
// order here must be made there too.
void TransferWorkbench::mostrarGrades(const QList<SourceColumn> &origem, const QList<DestinationColumn> &destino)
{
    shell::StringGrid &tab1 = m_controls.stringGrid(u"Tab1"_s);
    tab1.setRowCount(static_cast<int>(origem.size()) + 1);
    const QStringList titles1 {u"Ordem"_s, u"Campo"_s, u"Tipo"_s, u"Tamanho"_s};
    for (int col = 0; col < 4; ++col)
        tab1.setCell(col, 0, titles1[col]);
    for (int r = 0; r < origem.size(); ++r) {
        const SourceColumn &s = origem[r];
        const QStringList cells {s.ordem, s.campo, s.tipo, s.tamanho};
        for (int col = 0; col < 4; ++col)
            tab1.setCell(col, r + 1, cells[col]);
    }
    shell::StringGrid &tab2 = m_controls.stringGrid(u"Tab2"_s);
    tab2.setRowCount(static_cast<int>(destino.size()) + 1);
    const QStringList titles2 {u"Ordem"_s, u"Campo"_s, u"Tipo"_s, u"Tamanho"_s, u"Padrão p/ null"_s, u"Casas Decimais"_s};
    for (int col = 0; col < 6; ++col)
        tab2.setCell(col, 0, titles2[col]);
    for (int r = 0; r < destino.size(); ++r) {
        const DestinationColumn &d = destino[r];
        const QStringList cells {d.ordem, d.campo, d.tipo, d.tamanho, d.padrao, d.casasDecimais};
        for (int col = 0; col < 6; ++col)
            tab2.setCell(col, r + 1, cells[col]);
    }
}

QList<SourceColumn> TransferWorkbench::gradeOrigem() const
{
    const shell::StringGrid &tab1 = m_controls.stringGrid(u"Tab1"_s);
    QList<SourceColumn> rows;
    // Starts after the title row. A grid holding only titles gives an empty list.
    for (int r = 1; r < tab1.rowCount(); ++r)
        rows << SourceColumn {tab1.cell(0, r), tab1.cell(1, r), tab1.cell(2, r), tab1.cell(3, r)};
    return rows;
}

QList<DestinationColumn> TransferWorkbench::gradeDestino() const
{
    const shell::StringGrid &tab2 = m_controls.stringGrid(u"Tab2"_s);
    QList<DestinationColumn> rows;
    // The six cells fill DestinationColumn by position, so their order must match both its
    // declaration and mostrarGrades.
    for (int r = 1; r < tab2.rowCount(); ++r)
        rows << DestinationColumn {tab2.cell(0, r), tab2.cell(1, r), tab2.cell(2, r),
                                   tab2.cell(3, r), tab2.cell(4, r), tab2.cell(5, r)};
    return rows;
}

void TransferWorkbench::BitBtn1Click()
{
    auto &c = m_controls;
    // The columns are described from the text of the source query, so the new table gets what the
    // query selects and not necessarily the whole source table. No key is passed, which leaves the
    // default INDICE INTEGER.
    const TableScripts scripts = gerarScripts(c.edit(u"w_NovaTabela"_s).text(),
                                              descreverColunas(m_dados.BancoOrigem, m_origem.selectSql().text()),
                                              m_dados.BancoFirebird);
    // The memos are what BitBtn3Click runs, so the user can adjust each text before executing it.
    c.memo(u"w_Script"_s).setText(scripts.tabela);
    c.memo(u"w_Script1"_s).setText(scripts.generator);
    c.memo(u"w_Script2"_s).setText(scripts.trigger);
    c.pageControl(u"PageControl1"_s).setActiveTab(c.tabSheet(u"TabSheet3"_s));
}

// A database error is shown and not passed on, so BitBtn5Click goes on to the next script after a
// failure. A script that succeeds is committed at once and is visible to those after it.
void TransferWorkbench::executarScript(const QString &script)
{
    db::DirectStatement &sql = m_dados.IBSQL1;
    try {
        sql.setSql(script);
        sql.execQuery();
        m_dados.IBTransaction1.commitRetaining();
    } catch (const db::Error &error) {
        sql.close();
        m_ui.showMessage(shell::MessageKind::Error, u"Erro ao executar:"_s + script + u"\n"_s + error.message());
    }
    m_ui.showMessage(shell::MessageKind::Information, u"Termino de Execução"_s);
}

void TransferWorkbench::BitBtn3Click()
{
    auto &c = m_controls;
    reconectarDestino();
    shell::TabSheet *page = c.pageControl(u"PaginaScript"_s).activeTab();
    // The active page decides which memo runs; any page other than the table and the generator
    // means the trigger.
    const QString memo = page == &c.tabSheet(u"TelaTabela"_s)      ? u"w_Script"_s
                       : page == &c.tabSheet(u"TelaGenerator"_s) ? u"w_Script1"_s
                                                                 : u"w_Script2"_s;
    executarScript(c.memo(memo).text());
}

void TransferWorkbench::BitBtn5Click()
{
    auto &c = m_controls;
    auto &pages = c.pageControl(u"PaginaScript"_s);
    // Each page is made active before the click, because BitBtn3Click picks its script by the
    // active page. The trigger names both the table and the generator, so its page has to come
    // after theirs.
    for (shell::TabSheet *page : pages.tabs()) {
        pages.setActiveTab(*page);
        BitBtn3Click();
    }
    pages.setActiveTab(*pages.tabs().first());
    // Pressing the open button reconnects and lists the tables again, which brings the new one
    // into the grid.
    c.button(u"AbrirTabelaDestino"_s).press();
}

// Collects the mapping from the form, makes sure there is an INSERT text and runs the copy. The
// grids are read as they stand, so manual changes to order, type or default take part.
void TransferWorkbench::BitBtn2Click()
{
    auto &c = m_controls;
    CopyRequest request;
    request.consultaOrigem = m_origem.selectSql().text();
    request.tabelaDestino = c.edit(u"w_Destino"_s).text();
    request.nomeDestino = c.edit(u"w_Destino"_s).text();
    request.origem = gradeOrigem();
    request.destino = gradeDestino();
    request.chave = c.edit(u"w_Chave"_s).text();
    request.generator = c.edit(u"w_Generator"_s).text();
    request.trigger = c.edit(u"w_Trigger"_s).text();
    request.usarGenerator = c.checkBox(u"CheckBox1"_s).isChecked();

    request.insercao = c.memo(u"Memo2"_s).text().trimmed();
    // An empty Memo2 means that no proposal was prepared, so one is offered for adjustment.
    // Cancelling the box ends here, before the old log is cleared or any row is copied.
    if (request.insercao.isEmpty()) {
        const QString destino = c.edit(u"w_Destino"_s).text();
        const auto ajustado = m_ui.inputBox(u"Ajustar Script"_s, u"Texto"_s,
                                            propostaInsercao(destino, colunasGravaveis(repository::nomeTabelaNoBanco(m_dados.BancoFirebird, destino))));
        if (!ajustado)
            return;
        request.insercao = *ajustado;
    }

    c.memo(u"LogImporta"_s).setText(QString());
    CopyResult result;
    {
        const auto progress = m_ui.startProgress(u"Inserir dados para o Destino"_s, 0);
        StepProgress steps(*progress);
        RowCopy copy(m_dados.BancoOrigem, m_dados.BancoFirebird, m_dados.IBTransaction1);
        copy.setProgress(&steps);
        result = copy.run(request);
    }
    // The log is shown whether or not the copy completed; completed only decides the kind of
    // message.
    c.memo(u"LogImporta"_s).setLines(result.log);
    m_ui.showMessage(result.completed ? shell::MessageKind::Information : shell::MessageKind::Error, result.message);
}

// Every generator is checked on the destination before any changes, then set in one pass.
void TransferWorkbench::SpeedButton29Click()
{
    db::DirectStatement list(m_dados.BancoOrigem, &m_dados.IBTransaction2);
    // Names containing "$" are left out, which excludes system generators such as those starting
    // with RDB$.
    list.setSql(u"select RDB$GENERATOR_NAME from RDB$GENERATORS where RDB$GENERATOR_NAME NOT LIKE '%$%' ORDER BY 1"_s);
    list.execQuery();
    QStringList generators;
    // Firebird pads these names with blanks, so they are trimmed before they are compared or
    // quoted.
    while (list.next())
        generators << list.value(0).toString().trimmed();
    list.close();

    db::Connection &destino = m_dados.BancoFirebird;
    db::DirectStatement present(destino, &m_dados.IBTransaction1);
    present.setSql(u"select RDB$GENERATOR_NAME from RDB$GENERATORS"_s);
    present.execQuery();
    QSet<QString> existing;
    while (present.next())
        existing.insert(present.value(0).toString().trimmed());
    present.close();
    QStringList missing;
    // The comparison is exact, capitals included. One missing name stops the operation before the
    // first SET GENERATOR.
    for (const QString &g : generators)
        if (!existing.contains(g))
            missing << g;
    if (!missing.isEmpty()) {
        m_ui.showMessage(shell::MessageKind::Error,
                         u"O banco de destino não tem os generators: "_s + missing.join(u", "_s) + u". Nada foi alterado."_s);
        return;
    }
    shell::Button &button = m_controls.button(u"SpeedButton29"_s);
    for (const QString &g : generators) {
        const QString name = repository::identificadorSql(destino, g);
        // Reads the source value with a step of 0, so the source generator does not move.
        const qint64 valor = single(m_dados.BancoOrigem, m_dados.IBTransaction2,
                                    u"SELECT GEN_ID( "_s + repository::identificadorSql(m_dados.BancoOrigem, g) + u", 0 ) AS VALOR FROM RDB$DATABASE"_s)
                                 .toLongLong();
        // The caption serves as a progress display and keeps the last name after the loop.
        button.setCaption(g);
        // A negative source value is raised to 0: -5 becomes 0, while 42 stays 42.
        m_dados.IBSQL1.setSql(u"SET GENERATOR "_s + name + u" TO "_s + QString::number(std::max<qint64>(valor, 0)));
        m_dados.IBSQL1.execQuery();
    }
    m_dados.IBTransaction1.commitRetaining();
}

void TransferWorkbench::limparTabela(db::Connection &connection, db::Transaction &transaction, const QString &arquivo)
{
    // The two sides are told apart by the address of the connection. This changes only the wording
    // of the question; the steps below are the same for both.
    const bool destino = &connection == &m_dados.BancoFirebird;
    const QString pergunta = u"Deseja Realmente Limpar Conteudo da Tabela "_s + arquivo + u"?\r"_s
                           + (destino ? u"Além de limpar o conteudo da tabela o sistema tenta zerar o generator"_s
                                      : u"Alem de limpar o conteudo da tabela o sistema tenta zerar o generator"_s);
    if (!m_ui.confirm(pergunta))
        return;
    // The name as the database holds it is used for the DELETE and for GEN_ plus the table. An
    // unknown table throws before anything is deleted.
    const QString tabela = repository::nomeTabelaNoBanco(connection, arquivo);
    if (tabela.isEmpty())
        throw db::Error(u"A tabela %1 não existe"_s.arg(arquivo));
    db::DirectStatement sql(connection, &transaction);
    sql.setSql(u"DELETE FROM "_s + repository::identificadorSql(connection, tabela));
    sql.execQuery();
    // The deletion is committed before the generator is tried, so an error there does not take the
    // emptying back.
    transaction.commitRetaining();
    try {
        sql.setSql(u"set generator "_s + repository::identificadorSql(connection, u"GEN_"_s + tabela) + u" to 0"_s);
        sql.execQuery();
        transaction.commitRetaining();
    } catch (const db::Error &) {
        // a table without a generator is emptied all the same
    }
}

} // namespace pelmora::tools
