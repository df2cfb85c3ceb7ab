#pragma once

#include "Connection.h"
#include "Field.h"
#include "Params.h"
#include "PreparedStatement.h"
#include "ReusedReads.h"
#include "SqlText.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pelmora::db {

class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum class LocateOption { None = 0, CaseInsensitive = 1, PartialKey = 2 };
inline LocateOption operator|(LocateOption a, LocateOption b)
{
    return static_cast<LocateOption>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool hasOption(LocateOption set, LocateOption option)
{
    return (static_cast<int>(set) & static_cast<int>(option)) != 0;
}

using Bookmark = quint64;

// The write-back statements of an updatable dataset. Parameters name fields; a parameter "OLD_<name>"
// takes the value the field had when the row was read.
struct WriteBackSql
{
    QString insert;
    QString modify;
    QString remove;
    QString refresh;
};

// Builds the four statements for a table from its stored columns: the insert names every column and
// returns the key (which the server assigns), the modify sets every column, the key included.
WriteBackSql buildWriteBack(const QString &table, const QString &key, const QStringList &storedColumns,
                            const QStringList &refreshColumns = {});

// A dataset over a select: rows fetched into a buffer as navigation needs them, fields with typed
// access, the edit states, and write-back through its insert, modify and delete statements.
class Dataset : public ConnectionClient
{
public:
    using Handler = std::function<void(Dataset &)>;

    explicit Dataset(Connection &connection, Transaction *transaction = nullptr, const QString &name = {});
    ~Dataset() override;
    Dataset(const Dataset &) = delete;
    Dataset &operator=(const Dataset &) = delete;

    QString name() const { return m_name; }
    Connection &connection() const { return *m_connection; }
    Transaction &transaction() const { return *m_transaction; }

    // The select as numbered lines; any change closes the dataset.
    SqlLines &selectSql() { return m_selectSql; }
    const SqlLines &selectSql() const { return m_selectSql; }
    void setWriteBack(const WriteBackSql &statements) { m_writeBack = statements; }
    const WriteBackSql &writeBack() const { return m_writeBack; }

    Params &params();
    Param &param(const QString &name) { return params().byName(name); }

    // The key column: used to return to a row after a reopen; when the server assigns it, an insert
    // may leave it empty and learns it from the insert's RETURNING.
    void setKeyField(const QString &name, bool assignedByServer);
    QString keyField() const { return m_keyField; }

    // Master link: parameters named after the master's columns take the master's current row, and the
    // dataset is re-queried whenever the master moves.
    void setDataSource(DataSource *master);
    DataSource *dataSource() const { return m_master; }

    void open();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    bool modified() const { return m_modified; }
    // Changes whenever the rows the dataset holds may have changed: on every open, post, delete,
    // refresh and applied or cancelled update. Equal counts mean the same rows, read once.
    quint64 rowsRevision() const { return m_rowsRevision; }
    // Whether, while a ReusedReads lives, an open may take the rows of the same read made before
    // instead of asking the server. Only for selects that read tables: one whose rows change from one
    // run to the next (a generator, the current time) must not take part.
    void setReusesReads(bool reuses) { m_reusesReads = reuses; }
    bool reusesReads() const { return m_reusesReads; }

    bool isEmpty();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void next();
    void prior();
    void last();
    int recordCount();
    // For views: the rows a grid shows (the row being inserted counts), the value of a field in any of
    // them without moving, and the shown row that is current.
    int visibleRowCount();
    QVariant valueAt(int row, int fieldIndex);
    int currentVisibleRow() const;
    int recNo() const;
    void setRecNo(int number);
    bool locate(const QString &fieldNames, const QVariant &values, LocateOption options = LocateOption::None);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark bookmark) const;
    void gotoBookmark(Bookmark bookmark);

    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    Field &field(int index) const;
    Field &fieldByName(const QString &name) const;
    Field *findField(const QString &name) const;
    QStringList fieldNames() const;
    // A calculated field, filled by onCalcFields and never written back.
    Field &addCalculatedField(const QString &name, FieldType type, int size = 0);

    void edit();
    void append();
    void insert();
    void post();
    void cancel();
    void remove();
    // Runs the refresh statement for the current row and takes its values.
    void refreshRecord();
    // Makes the work so far durable (commit-retaining), reopens, and returns to the row that was
    // current, found again by its key.
    void commitReopenAndReturn();

    void setCachedUpdates(bool cached);
    bool cachedUpdates() const { return m_cachedUpdates; }
    bool updatesPending() const;
    void applyUpdates();
    void cancelUpdates();

    // Nested: controls and details hear nothing until the last enable, which reports one change.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost, afterPost;
    Handler beforeCancel, afterCancel, beforeDelete, afterDelete, beforeScroll, afterScroll;
    Handler onNewRecord, onCalcFields;

    void releaseHandles() override;

private:
    friend class Field;
    friend class DataSource;

    enum class UpdateStatus { Unmodified, Modified, Inserted };
    struct Row
    {
        RowValues values;
        RowValues original;
        UpdateStatus status = UpdateStatus::Unmodified;
        Bookmark id = 0;
    };
    struct DeletedRow
    {
        Row row;
        int position;
    };

    QVariant fieldValue(const Field &field) const;
    QVariant fieldOldValue(const Field &field) const;
    void setFieldValue(Field &field, const QVariant &value);

    void sqlChanging();
    void prepare();
    RowValues selectInputs();
    void describeFields();
    void indexFields();
    // Rows an open takes instead of reading them: all of them, or those before the cursor.
    struct TakenRows
    {
        std::vector<RowValues> rows;
        bool complete;
    };
    // Opens the cursor, or gives the rows of the same read kept or left part way before.
    std::optional<TakenRows> startRead();
    void keepRead(bool finish);
    void releaseParked();
    void closeRows(bool finishRead);
    bool fetchOne();
    void fetchAll();
    int available(int index);
    void requireActive() const;
    void checkBrowseMode();
    void scrollTo(int index);
    void beginInsert(bool atEnd);
    Row makeRow(const RowValues &columns);
    void calculate(RowValues &values);
    RowValues statementInputs(const ParsedSql &parsed, const RowValues &current, const RowValues &original) const;
    RowValues runWriteBack(const QString &sql, const RowValues &current, const RowValues &original);
    void writeRow(const QString &sql, Row &row);
    // Takes the master's current values into the parameters named after its columns; true when any
    // of them changed.
    bool takeMasterValues();
    void masterChanged();
    void notifyDataChange(Field *field);
    void notifyStateChange();
    void setState(DataSetState state);
    void run(const Handler &handler);

    QString m_name;
    Connection *m_connection;
    Transaction *m_transaction;
    SqlLines m_selectSql;
    WriteBackSql m_writeBack;
    Params m_params;
    bool m_paramsParsed = false;
    ParsedSql m_parsedSelect;
    // The statement that runs: the select with its lines' run forms, the values they add.
    ParsedSql m_parsedRun;
    SqlLines::Values m_runValues;
    std::unique_ptr<PreparedStatement> m_statement;
    std::map<QString, std::unique_ptr<PreparedStatement>> m_writeStatements;
    QString m_keyField;
    bool m_keyAssignedByServer = false;
    DataSource *m_master = nullptr;
    std::vector<DataSource *> m_dataSources;

    std::vector<std::unique_ptr<Field>> m_fields;
    std::optional<std::vector<ColumnInfo>> m_describedColumns; // those the fields were last described from
    // Field positions by name, letter case ignored; the first of two fields of the same name wins.
    QHash<QString, int> m_fieldIndex;
    std::vector<Row> m_rows;
    std::vector<DeletedRow> m_deleted;
    bool m_allFetched = true;
    bool m_reusesReads = false;
    // The read the open rows came from, kept on close while a ReusedReads lives.
    std::optional<ReusedReads::Read> m_read;
    quint64 m_readGeneration = 0;
    // A read left part way when the statement changed, with its statement and open cursor, for an
    // open on the same read to go on with.
    struct ParkedRead
    {
        ReusedReads::Read read;
        quint64 generation;
        std::vector<RowValues> rows;
        std::unique_ptr<PreparedStatement> statement;
    };
    std::optional<ParkedRead> m_parked;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    Bookmark m_nextBookmark = 1;

    DataSetState m_state = DataSetState::Inactive;
    RowValues m_editValues;
    RowValues m_editOriginal;
    int m_insertIndex = -1;
    bool m_modified = false;
    RowValues *m_calcTarget = nullptr;

    quint64 m_rowsRevision = 0;

    bool m_cachedUpdates = false;
    int m_disableCount = 0;
    bool m_changedWhileDisabled = false;
};

} // namespace pelmora::db
