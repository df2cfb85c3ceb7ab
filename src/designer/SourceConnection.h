#pragma once

#include <QObject>
#include <QString>

namespace pelmora::designer {

class FirebirdAsp;

// Follows the record counts of a source connect table by table, so that counting a large database
// can be watched and stopped between two tables.
class CountProgress
{
public:
    virtual ~CountProgress() = default;
    // The counting of `tables` tables starts.
    virtual void begin(int tables) = 0;
    // Called before the table at `index` (from 0) is counted; false stops the counting there.
    virtual bool proceed(int index, const QString &table) = 0;
    // The counting ended, completely, stopped or by an error.
    virtual void end() = 0;
};

// The command of the button AbrirTabelaOrigem: connects the source side of the application database
// (the data module's BancoOrigem) from the main window's path, user, password and dialect edits, and
// lists its tables in the grid w_Tabelas (name, record count, generator value) and in the lookup-table
// box DBEdit5.
//
// With "Contar Registro da Origem" ticked every table is counted and its generator GEN_<table> read
// when the database has one; a table without a generator leaves its generator cell as it is. The
// listing rebuilds the grid's rows, so a cell never holds an earlier listing's value. Stopping the
// counts through the progress lists the remaining tables with empty count and generator cells.
class SourceConnection : public QObject
{
    Q_OBJECT

public:
    // Attaches the command to the window's button; the window owns the object.
    explicit SourceConnection(FirebirdAsp &window);

    // Who follows the counts; none by default. The object must outlive its use here.
    void setProgress(CountProgress *progress) { m_progress = progress; }

    void AbrirTabelaOrigemClick();

private:
    void connectSource();
    void listTables(const QStringList &tables);
    void showTables();

    FirebirdAsp &m_window;
    CountProgress *m_progress = nullptr;
};

} // namespace pelmora::designer
