/*
 * Holds the rows of a query in memory, reads them from the cursor as they are needed, and lets
 * callers move, edit and write back. Opening prepares the select, takes the master's values and
 * reads at least one row; navigation then pulls more through available() and fetchOne(). Edits
 * live in m_editValues until post() writes them or, with cached updates, marks the row for
 * applyUpdates(). Data sources hear of changes, and handlers run around the steps. With reuse
 * active, rows read before can serve a later open.
 */
#include "Dataset.h"

#include "DataSource.h"
#include "Error.h"

#include <algorithm>

namespace pelmora::db {

// For table T, key ID and stored columns A and B this gives "insert into T (A, B) values (:A, :B)
// returning ID" and "update T set A = :A, B = :B where ID = :OLD_ID". The OLD_ prefix makes
// statementInputs() take the key as it was last read or written, so a row whose key was edited is
// still found.
WriteBackSql buildWriteBack(const QString &table, const QString &key, const QStringList &storedColumns,
                            const QStringList &refreshColumns)
{
    QStringList markers;
    QStringList assignments;
    for (const QString &column : storedColumns) {
        markers.append(QLatin1Char(':') + column);
        assignments.append(column + QStringLiteral(" = :") + column);
    }
    WriteBackSql sql;
    sql.insert = QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                     .arg(table, storedColumns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")), key);
    sql.modify = QStringLiteral("update %1 set %2 where %3 = :OLD_%3")
                     .arg(table, assignments.join(QStringLiteral(", ")), key);
    sql.remove = QStringLiteral("delete from %1 where %2 = :OLD_%2").arg(table, key);
    sql.refresh = QStringLiteral("select %1 from %2 where %3 = :%3")
                      .arg(refreshColumns.isEmpty() ? QStringLiteral("*") : refreshColumns.join(QStringLiteral(", ")),
                           table, key);
    return sql;
}

Dataset::Dataset(Connection &connection, Transaction *transaction, const QString &name)
    : m_name(name)
    , m_connection(&connection)
    , m_transaction(transaction ? transaction : &connection.defaultTransaction())
    , m_selectSql([this] { sqlChanging(); })
{
    // The transaction closes the dataset through releaseHandles() when it ends. It must outlive
    // the dataset, whose destructor still uses it.
    m_transaction->addClient(this);
}

Dataset::~Dataset()
{
    try {
        keepRead(true);
    } catch (const Error &) {
        // A read that cannot be finished is not kept.
    }
    releaseParked();
    // Set directly instead of through close(), so that no close handlers or state notifications
    // run during destruction.
    m_state = DataSetState::Inactive;
    m_connection->statementCache().keep(*m_transaction, std::move(m_statement));
    m_writeStatements.clear();
    setDataSource(nullptr);
    // Sources can outlive the dataset, so they lose their pointer to it here.
    for (DataSource *source : std::vector<DataSource *>(m_dataSources))
        source->m_dataset = nullptr;
    m_transaction->removeClient(this);
}

// ---- statements and parameters

void Dataset::sqlChanging()
{
    // The reader moves on to another statement: the rows it left unread are not read for keeping.
    closeRows(false);
    m_connection->statementCache().keep(*m_transaction, std::move(m_statement));
    // Parsing waits for the next params() call, so several changes of the text in a row cost one
    // parse.
    m_paramsParsed = false;
}

Params &Dataset::params()
{
    // Two parses are kept: m_parsedSelect names the parameters that callers see, m_parsedRun is
    // the statement that is really run. They are the same unless the select has run forms.
    if (!m_paramsParsed) {
        m_parsedSelect = parseParameters(m_selectSql.text());
        m_params.rebuild(m_parsedSelect.names);
        m_runValues = m_selectSql.runValues();
        m_parsedRun = m_selectSql.hasRunForms() ? parseParameters(m_selectSql.runText()) : m_parsedSelect;
        m_paramsParsed = true;
    }
    return m_params;
}

// With assignedByServer, post() lets an empty key pass, because the insert's returning clause
// brings the value back.
void Dataset::setKeyField(const QString &name, bool assignedByServer)
{
    m_keyField = name;
    m_keyAssignedByServer = assignedByServer;
}

void Dataset::setDataSource(DataSource *master)
{
    if (m_master == master)
        return;
    if (m_master)
        m_master->removeDetail(this);
    m_master = master;
    if (m_master)
        m_master->addDetail(this);
}

void Dataset::prepare()
{
    params();
    // A statement that is no longer current is destroyed instead of going back to the cache.
    if (m_statement && !StatementCache::isCurrent(*m_statement))
        m_statement.reset();
    if (!m_statement)
        m_statement = m_connection->statementCache().take(*m_transaction, m_parsedRun.sql);
}

// The values of the running statement's markers: a run form's own parameters take the values it
// gives, every other one the dataset's parameter of its name.
RowValues Dataset::selectInputs()
{
    // positions holds an index into names for each marker, so the values come out in marker order
    // and one name can supply several markers. A name found nowhere gives null.
    RowValues inputs;
    for (int position : m_parsedRun.positions) {
        const QString &name = m_parsedRun.names.at(position);
        const auto own = std::find_if(m_runValues.cbegin(), m_runValues.cend(), [&name](const auto &value) {
            return value.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (own != m_runValues.cend())
            inputs.append(own->second);
        else if (const Param *param = m_params.find(name))
            inputs.append(param->value());
        else
            inputs.append(QVariant());
    }
    return inputs;
}

namespace {

// The key under which a field name is indexed: equal for names that differ only in letter case.
// Plain upper-case names, the common case, are their own key.
QString fieldKey(const QString &name)
{
    // Other names are case-folded, and then only a to z are raised: "Nome" becomes "NOME", the
    // same as the plain name, while "AÇÃO" and "ação" both become "AçãO".
    const bool plain = std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 0x80 && !(c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
    if (plain)
        return name;
    QString key = name.toCaseFolded();
    for (QChar &c : key) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return key;
}

} // namespace

void Dataset::describeFields()
{
    // Fields that describe these very columns already stay as they are.
    const auto &columns = m_statement->columns();
    if (m_describedColumns && *m_describedColumns == columns)
        return;
    m_describedColumns = columns;
    std::vector<std::unique_ptr<Field>> fields;
    // Fields whose name comes back are moved to the new list rather than made again, so pointers
    // to them and handlers set on them survive an open with other columns.
    auto takeExisting = [this](const QString &name) -> std::unique_ptr<Field> {
        const auto found = m_fieldIndex.constFind(fieldKey(name));
        if (found == m_fieldIndex.constEnd())
            return nullptr;
        if (std::unique_ptr<Field> &indexed = m_fields[static_cast<size_t>(*found)])
            return std::move(indexed);
        // The first field of this name is taken already: a later one of the same name may be left.
        for (auto &field : m_fields) {
            if (field && field->fieldName().compare(name, Qt::CaseInsensitive) == 0)
                return std::move(field);
        }
        return nullptr;
    };
    for (const ColumnInfo &column : columns) {
        std::unique_ptr<Field> field = takeExisting(column.name);
        // A column with the name of a calculated field takes its place with a new ordinary field.
        if (!field || field->isCalculated())
            field = std::make_unique<Field>(*this, column.name, column.type, column.size, false);
        const QString origin = column.relation.isEmpty() || column.field.isEmpty()
                                   ? QString()
                                   : column.relation + QLatin1Char('.') + column.field;
        field->describe(column.type, column.size, !column.nullable, origin, column.field);
        fields.push_back(std::move(field));
    }
    // Calculated fields go behind the columns, so a column's position in the statement is also its
    // field index; makeRow() depends on that.
    for (auto &field : m_fields) {
        if (field && field->isCalculated())
            fields.push_back(std::move(field));
    }
    // Fields that no longer have a column are destroyed here, and references to them end.
    m_fields = std::move(fields);
    indexFields();
}

void Dataset::indexFields()
{
    m_fieldIndex.clear();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->m_index = static_cast<int>(i);
        const QString key = fieldKey(m_fields[i]->fieldName());
        // Of several fields with one name the first is indexed; the later ones can be reached by
        // position only.
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, static_cast<int>(i));
    }
}

Field &Dataset::addCalculatedField(const QString &name, FieldType type, int size)
{
    if (findField(name))
        throw Error(QStringLiteral("Campo '%1' já existe em %2").arg(name, m_name));
    // Rows in memory are sized to the field count, so the list must not grow under them.
    if (isActive())
        throw Error(QStringLiteral("Não é possível incluir campos em um dataset aberto"));
    m_fields.push_back(std::make_unique<Field>(*this, name, type, size, true));
    m_describedColumns.reset();
    indexFields();
    return *m_fields.back();
}

// ---- open and close

void Dataset::open()
{
    if (isActive())
        return;
    // Runs before the statement is prepared, so the handler can still change the SQL or the
    // parameters.
    run(beforeOpen);
    prepare();
    // Must come before startRead(), which takes the parameter values as they are then.
    takeMasterValues();
    std::optional<TakenRows> taken = startRead();
    ++m_rowsRevision;
    // Must follow startRead(), which may exchange m_statement for the parked one, and come before
    // makeRow(), which sizes rows by the field count.
    describeFields();
    m_rows.clear();
    m_deleted.clear();
    m_allFetched = false;
    m_state = DataSetState::Browse;
    m_modified = false;
    try {
        if (taken) {
            for (const RowValues &columns : taken->rows)
                m_rows.push_back(makeRow(columns));
            m_allFetched = taken->complete;
        }
        // One row is enough to tell whether the dataset is empty; the rest waits until it is asked
        // for.
        if (m_rows.empty())
            fetchOne();
    } catch (...) {
        // A failing fetch or calculation leaves the dataset closed with its cursor freed. The
        // close handlers do not run, as afterOpen has not run either.
        m_state = DataSetState::Inactive;
        m_statement->closeCursor();
        throw;
    }
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    run(afterOpen);
    notifyStateChange();
    notifyDataChange(nullptr);
    run(afterScroll);
}

void Dataset::close()
{
    closeRows(true);
}

void Dataset::closeRows(bool finishRead)
{
    if (!isActive())
        return;
    run(beforeClose);
    // Comes before the cursor closes and the rows are cleared, as it needs both. It may move
    // m_statement away with the parked read, hence the null check that follows.
    keepRead(finishRead);
    if (m_statement)
        m_statement->closeCursor();
    m_rows.clear();
    m_deleted.clear();
    // An edit in progress is dropped here, not posted.
    m_editValues.clear();
    m_editOriginal.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_modified = false;
    m_state = DataSetState::Inactive;
    run(afterClose);
    notifyStateChange();
}

void Dataset::releaseHandles()
{
    // Closing comes first because it may fetch the rest of the read through the handles dropped
    // afterwards. Statements that go to the cache on the way are released by Transaction::end()
    // once its clients are done.
    close();
    releaseParked();
    m_statement.reset();
    m_writeStatements.clear();
}

// ---- fetching

std::optional<Dataset::TakenRows> Dataset::startRead()
{
    const RowValues inputs = selectInputs();
    // While m_read is empty, keepRead() keeps nothing. It stays empty when reuse is off and when
    // the rows come from a read already kept.
    m_read.reset();
    if (!m_reusesReads || !ReusedReads::active()) {
        releaseParked();
        m_statement->openCursor(m_transaction->handle(), inputs);
        return std::nullopt;
    }
    const ReusedReads::Read read {m_connection, m_transaction, m_parsedRun.sql, inputs};
    // A parked read is resumed only for the same connection, transaction, text and inputs, in the
    // same generation and with its cursor still open.
    if (m_parked && (m_parked->read != read || m_parked->generation != ReusedReads::generation()
                     || !m_parked->statement->cursorOpen()))
        releaseParked();
    if (m_parked) {
        // The statement just prepared is not needed: the parked one replaces it, with its cursor
        // standing behind the rows already read. With 20 rows parked, the next fetch brings the
        // 21st, which is why the taken rows are marked incomplete.
        m_connection->statementCache().keep(*m_transaction, std::move(m_statement));
        m_statement = std::move(m_parked->statement);
        TakenRows taken {std::move(m_parked->rows), false};
        m_readGeneration = m_parked->generation;
        m_parked.reset();
        m_read = read;
        ReusedReads::resumed();
        return taken;
    }
    if (std::optional<std::vector<RowValues>> kept = ReusedReads::reuse(read)) {
        // The read stays kept as it is: closing these rows has nothing to add.
        return TakenRows {std::move(*kept), true};
    }
    m_read = read;
    // The generation at the start of the read goes with the rows, so a change of generation while
    // they are being fetched is not overlooked.
    m_readGeneration = ReusedReads::generation();
    m_statement->openCursor(m_transaction->handle(), inputs);
    return std::nullopt;
}

// Rows left as they were read are kept for the next open of the same read. With `finish`, a read
// not fetched to the end is finished first, unless it holds more rows than a kept read may; without,
// it is parked with its cursor.
void Dataset::keepRead(bool finish)
{
    // Only untouched rows in browse state qualify: a pending edit, a cached deletion or a row with
    // a pending status would make them differ from what the server gave.
    if (!m_read || m_state != DataSetState::Browse || !m_deleted.empty())
        return;
    // Stops at the latest with MaximumRows + 1 rows in memory; if the end has not been seen by
    // then, the read is given up as too large.
    while (finish && !m_allFetched && m_rows.size() <= ReusedReads::MaximumRows)
        fetchOne();
    if (finish && !m_allFetched)
        return;
    std::vector<RowValues> rows;
    rows.reserve(m_rows.size());
    for (const Row &row : m_rows) {
        if (row.status != UpdateStatus::Unmodified)
            return;
        rows.push_back(row.values);
    }
    // Parking hands m_statement over with its open cursor and leaves it null until the next
    // prepare(). This branch is reached only without finish.
    if (m_allFetched)
        ReusedReads::keep(*m_read, m_readGeneration, std::move(rows));
    else
        m_parked = ParkedRead {*m_read, m_readGeneration, std::move(rows), std::move(m_statement)};
}

void Dataset::releaseParked()
{
    if (!m_parked)
        return;
    // Moved out first, since the reset would destroy the statement instead of letting the cache
    // have it.
    std::unique_ptr<PreparedStatement> statement = std::move(m_parked->statement);
    m_parked.reset();
    m_connection->statementCache().keep(*m_transaction, std::move(statement));
}

Dataset::Row Dataset::makeRow(const RowValues &columns)
{
    Row row;
    row.values = columns;
    // A kept row brings the calculated values of its first reading: they are worked out afresh.
    row.values.resize(static_cast<qsizetype>(m_statement->columns().size()));
    // With 5 columns and 2 calculated fields, a kept row of 7 values is cut to 5 and widened to 7
    // again, the last two null.
    row.values.resize(fieldCount());
    // The counter is not reset on close, so a bookmark from before a reopen matches no row read
    // later.
    row.id = m_nextBookmark++;
    calculate(row.values);
    row.original = row.values;
    return row;
}

bool Dataset::fetchOne()
{
    if (m_allFetched)
        return false;
    RowValues columns;
    if (!m_statement || !m_statement->fetch(columns)) {
        m_allFetched = true;
        return false;
    }
    m_rows.push_back(makeRow(columns));
    return true;
}

void Dataset::fetchAll()
{
    while (fetchOne()) {
    }
}

int Dataset::available(int index)
{
    // Reads up to and including index, and returns the number of rows held, not the total. With 3
    // rows held, available(5) fetches three more and returns 6, or less if the rows run out.
    while (index >= static_cast<int>(m_rows.size()) && fetchOne()) {
    }
    return static_cast<int>(m_rows.size());
}

void Dataset::calculate(RowValues &values)
{
    if (!onCalcFields)
        return;
    // While m_calcTarget is set, fieldValue() and setFieldValue() work on this row instead of the
    // current one. The former target is put back, even after an exception, because calculations
    // can nest.
    RowValues *previous = m_calcTarget;
    m_calcTarget = &values;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_calcTarget = previous;
        throw;
    }
    m_calcTarget = previous;
}

// ---- navigation

void Dataset::requireActive() const
{
    if (!isActive())
        throw Error(QStringLiteral("Operação não permitida em um dataset fechado (%1)").arg(m_name));
}

void Dataset::checkBrowseMode()
{
    requireActive();
    if (isEditing()) {
        // Moving away from a changed row posts it, so navigation can write to the database and can
        // throw; an unchanged edit is just cancelled.
        if (m_modified)
            post();
        else
            cancel();
    }
}

bool Dataset::isEmpty()
{
    requireActive();
    return m_rows.empty() && available(0) == 0;
}

void Dataset::scrollTo(int index)
{
    // Callers set m_bof and m_eof before this call, so the handlers already see the final flags.
    run(beforeScroll);
    m_current = index;
    run(afterScroll);
    notifyDataChange(nullptr);
}

void Dataset::first()
{
    checkBrowseMode();
    const bool empty = available(0) == 0;
    m_bof = true;
    m_eof = empty;
    // Already on the first row: the flags change, but no scroll handler runs.
    if (empty || m_current == 0) {
        return;
    }
    scrollTo(0);
}

void Dataset::next()
{
    checkBrowseMode();
    if (m_eof)
        return;
    // On the last row the position stays and only m_eof is set, so a loop until the end sees every
    // row. With 3 rows, the third next() after first() sets m_eof while m_current remains 2.
    if (m_current + 1 < available(m_current + 1)) {
        m_bof = false;
        scrollTo(m_current + 1);
    } else {
        m_eof = true;
    }
}

void Dataset::prior()
{
    checkBrowseMode();
    if (m_bof)
        return;
    if (m_current > 0) {
        m_eof = false;
        scrollTo(m_current - 1);
    } else {
        m_bof = true;
    }
}

void Dataset::last()
{
    checkBrowseMode();
    fetchAll();
    const int count = static_cast<int>(m_rows.size());
    // Unlike next(), this sets m_eof as soon as the last row is reached.
    m_eof = true;
    m_bof = count == 0;
    if (count > 0 && m_current != count - 1)
        scrollTo(count - 1);
}

int Dataset::recordCount()
{
    if (!isActive())
        return 0;
    fetchAll();
    return static_cast<int>(m_rows.size());
}

int Dataset::visibleRowCount()
{
    // The row being inserted is not in m_rows yet, so it is counted separately.
    return recordCount() + (m_state == DataSetState::Insert ? 1 : 0);
}

QVariant Dataset::valueAt(int row, int fieldIndex)
{
    if (!isActive() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    int stored = row;
    // The new row is shown at m_insertIndex and pushes the rows from there down by one. With
    // m_insertIndex 2, row 1 shows stored row 1, row 2 the edit values and row 3 stored row 2.
    if (m_state == DataSetState::Insert) {
        if (row == m_insertIndex)
            return m_editValues.value(fieldIndex);
        if (row > m_insertIndex)
            --stored;
    } else if (m_state == DataSetState::Edit && row == m_current) {
        return m_editValues.value(fieldIndex);
    }
    if (stored < 0 || stored >= available(stored))
        return QVariant();
    return m_rows[static_cast<size_t>(stored)].values.value(fieldIndex);
}

int Dataset::currentVisibleRow() const
{
    return m_state == DataSetState::Insert ? m_insertIndex : m_current;
}

int Dataset::recNo() const
{
    // Record numbers start at 1; without a current row the result is 0.
    if (m_state == DataSetState::Insert)
        return m_insertIndex + 1;
    return m_current + 1;
}

void Dataset::setRecNo(int number)
{
    checkBrowseMode();
    const int index = number - 1;
    // A number outside the rows is ignored and the position stays, though a changed edit has been
    // posted by then.
    if (index < 0 || index >= available(index))
        return;
    m_bof = m_eof = false;
    if (index != m_current)
        scrollTo(index);
}

namespace {

bool sameValue(const QVariant &stored, const QVariant &wanted, LocateOption options)
{
    // Null matches null and nothing else, not even an empty text.
    if (stored.isNull() || wanted.isNull())
        return stored.isNull() && wanted.isNull();
    const bool numeric = [](const QVariant &a, const QVariant &b) {
        auto isNumber = [](const QVariant &v) {
            switch (v.typeId()) {
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Short:
            case QMetaType::UInt: case QMetaType::ULongLong:
                return true;
            default:
                return false;
            }
        };
        return isNumber(a) && isNumber(b);
    }(stored, wanted);
    // Numbers compare by value whatever their types, so 5 matches 5.0, and the options play no
    // part. When just one side is a number both compare as text: a stored 12 matches "12" and,
    // with PartialKey, "1".
    if (numeric)
        return stored.toDouble() == wanted.toDouble();
    const Qt::CaseSensitivity sensitivity =
        hasOption(options, LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString text = stored.toString();
    const QString target = wanted.toString();
    if (hasOption(options, LocateOption::PartialKey))
        return text.startsWith(target, sensitivity);
    return text.compare(target, sensitivity) == 0;
}

} // namespace

bool Dataset::locate(const QString &fieldNames, const QVariant &values, LocateOption options)
{
    checkBrowseMode();
    std::vector<Field *> fields;
    for (const QString &name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields.push_back(&fieldByName(name.trimmed()));
    // A single field takes the value as it is; for "A;B" values must be a list of two, in the
    // order of the names.
    const QVariantList wanted = fields.size() == 1 ? QVariantList {values} : values.toList();
    if (static_cast<size_t>(wanted.size()) != fields.size())
        throw Error(QStringLiteral("Número de valores diferente do número de campos em Locate"));
    // Rows are fetched only as far as the first match: the rows after it are read when asked for.
    for (int row = 0; row < available(row); ++row) {
        bool match = true;
        for (size_t i = 0; i < fields.size() && match; ++i)
            match = sameValue(m_rows[static_cast<size_t>(row)].values.at(fields[i]->index()), wanted.at(static_cast<int>(i)), options);
        if (match) {
            m_bof = m_eof = false;
            if (row != m_current)
                scrollTo(row);
            return true;
        }
    }
    // Nothing found: all rows have been fetched, but the current row is unchanged.
    return false;
}

Bookmark Dataset::bookmark() const
{
    return m_current >= 0 ? m_rows[static_cast<size_t>(m_current)].id : 0;
}

bool Dataset::bookmarkValid(Bookmark bookmark) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [bookmark](const Row &row) { return row.id == bookmark; });
}

void Dataset::gotoBookmark(Bookmark bookmark)
{
    checkBrowseMode();
    // Searching the rows held is enough, because a bookmark exists only for a row that has been
    // read.
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
        if (m_rows[static_cast<size_t>(row)].id == bookmark) {
            m_bof = m_eof = false;
            if (row != m_current)
                scrollTo(row);
            return;
        }
    }
    throw Error(QStringLiteral("Registro não encontrado"));
}

// ---- fields

Field &Dataset::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("Campo %1 fora dos limites em %2").arg(index).arg(m_name));
    return *m_fields[static_cast<size_t>(index)];
}

Field *Dataset::findField(const QString &name) const
{
    const auto found = m_fieldIndex.constFind(fieldKey(name));
    return found == m_fieldIndex.constEnd() ? nullptr : m_fields[static_cast<size_t>(*found)].get();
}

Field &Dataset::fieldByName(const QString &name) const
{
    if (Field *field = findField(name))
        return *field;
    throw Error(QStringLiteral("%1: Campo '%2' não encontrado").arg(m_name, name));
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const auto &field : m_fields)
        names.append(field->fieldName());
    return names;
}

QVariant Dataset::fieldValue(const Field &field) const
{
    const RowValues *values = nullptr;
    // The calculation target comes first because calculate() also runs for rows not yet in m_rows
    // and for the edit values. During an edit the edit values hide the stored row.
    if (m_calcTarget)
        values = m_calcTarget;
    else if (isEditing())
        values = &m_editValues;
    else if (m_current >= 0 && m_current < static_cast<int>(m_rows.size()))
        values = &m_rows[static_cast<size_t>(m_current)].values;
    if (!values || field.index() >= values->size())
        return QVariant();
    return values->at(field.index());
}

QVariant Dataset::fieldOldValue(const Field &field) const
{
    const RowValues *values = nullptr;
    // For a row being inserted the old values are all null.
    if (isEditing())
        values = &m_editOriginal;
    else if (m_current >= 0 && m_current < static_cast<int>(m_rows.size()))
        values = &m_rows[static_cast<size_t>(m_current)].original;
    if (!values || field.index() >= values->size())
        return QVariant();
    return values->at(field.index());
}

void Dataset::setFieldValue(Field &field, const QVariant &value)
{
    // Inside onCalcFields only calculated fields may be set, outside it only the others.
    if (m_calcTarget) {
        if (!field.isCalculated())
            throw Error(QStringLiteral("Campo '%1' não pode ser modificado").arg(field.fieldName()));
        (*m_calcTarget)[field.index()] = value;
        return;
    }
    if (!isEditing())
        throw Error(QStringLiteral("%1: Dataset não está em modo de edição ou inserção").arg(m_name));
    if (field.readOnly() || field.isCalculated())
        throw Error(QStringLiteral("Campo '%1' não pode ser modificado").arg(field.fieldName()));
    const QVariant previous = m_editValues.at(field.index());
    // The new value is in place before onValidate runs, so the handler reads it through the field;
    // if the handler throws, the previous one returns.
    m_editValues[field.index()] = value;
    if (field.onValidate) {
        try {
            field.onValidate(field);
        } catch (...) {
            m_editValues[field.index()] = previous;
            throw;
        }
    }
    m_modified = true;
    if (field.onChange)
        field.onChange(field);
    // Comes after onChange, so the calculated values take in whatever that handler changed in
    // other fields.
    calculate(m_editValues);
    notifyDataChange(&field);
}

// ---- editing

void Dataset::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    notifyStateChange();
}

void Dataset::edit()
{
    requireActive();
    if (isEditing())
        return;
    // There is no row to edit, so editing an empty dataset starts a new one.
    if (isEmpty()) {
        append();
        return;
    }
    run(beforeEdit);
    const Row &row = m_rows[static_cast<size_t>(m_current)];
    m_editValues = row.values;
    // With cached updates these are still the values from the database, even when the row has been
    // posted several times since.
    m_editOriginal = row.original;
    m_modified = false;
    setState(DataSetState::Edit);
    run(afterEdit);
    notifyDataChange(nullptr);
}

void Dataset::beginInsert(bool atEnd)
{
    checkBrowseMode();
    run(beforeInsert);
    if (atEnd)
        fetchAll();
    // An insert goes in front of the current row, an append or an insert without a current row
    // behind the last. m_current is left alone, so cancel() returns to where the user was.
    m_insertIndex = atEnd || m_current < 0 ? static_cast<int>(m_rows.size()) : m_current;
    m_editValues = RowValues(fieldCount());
    m_editOriginal = RowValues(fieldCount());
    m_modified = false;
    setState(DataSetState::Insert);
    try {
        // Runs in Insert state because setFieldValue() refuses values outside editing.
        run(onNewRecord);
        calculate(m_editValues);
    } catch (...) {
        m_state = DataSetState::Browse;
        notifyStateChange();
        throw;
    }
    // The new row is neither end of the dataset; cancel() works the flags out again.
    m_eof = m_bof = false;
    run(afterInsert);
    notifyDataChange(nullptr);
}

void Dataset::append()
{
    beginInsert(true);
}

void Dataset::insert()
{
    beginInsert(false);
}

RowValues Dataset::statementInputs(const ParsedSql &parsed, const RowValues &current, const RowValues &original) const
{
    RowValues inputs;
    for (int position : parsed.positions) {
        const QString &name = parsed.names.at(position);
        // For a key edited from 7 to 9, ":OLD_ID" gives 7 and ":ID" gives 9. If there is no field
        // X, ":OLD_X" is looked up as a field of that full name and takes its current value. An
        // unknown name gives null.
        const bool old = name.startsWith(QLatin1String("OLD_"));
        const Field *field = findField(old ? name.mid(4) : name);
        if (!field)
            field = findField(name);
        if (!field || field->index() >= current.size()) {
            inputs.append(QVariant());
            continue;
        }
        inputs.append((old && field->fieldName().compare(name, Qt::CaseInsensitive) != 0 ? original : current)
                          .at(field->index()));
    }
    return inputs;
}

RowValues Dataset::runWriteBack(const QString &sql, const RowValues &current, const RowValues &original)
{
    const ParsedSql parsed = parseParameters(sql);
    // Write statements are prepared once for each SQL text and stay in m_writeStatements until
    // releaseHandles().
    auto &statement = m_writeStatements[sql];
    if (!statement)
        statement = std::make_unique<PreparedStatement>(m_connection->attachment(), m_transaction->handle(),
                                                        parsed.sql, m_connection->sqlDialect());
    const RowValues output = statement->execute(m_transaction->handle(), statementInputs(parsed, current, original));
    RowValues merged = current;
    const auto &columns = statement->columns();
    // Values that the server returns replace those sent: an insert that left the key empty comes
    // back with the key assigned.
    for (size_t i = 0; i < columns.size() && static_cast<int>(i) < output.size(); ++i) {
        if (const Field *field = findField(columns[i].name); field && !field->isCalculated())
            merged[field->index()] = output.at(static_cast<int>(i));
    }
    return merged;
}

void Dataset::writeRow(const QString &sql, Row &row)
{
    if (sql.trimmed().isEmpty())
        throw Error(QStringLiteral("%1: o dataset não pode ser atualizado").arg(m_name));
    row.values = runWriteBack(sql, row.values, row.original);
}

void Dataset::post()
{
    requireActive();
    if (!isEditing())
        return;
    // Comes before the checks, so the handler can still fill in required values. If a check fails,
    // the dataset stays in editing with its values.
    run(beforePost);
    for (const auto &field : m_fields) {
        if (field->isCalculated() || !field->required() || !m_editValues.at(field->index()).isNull())
            continue;
        if (m_keyAssignedByServer && field->fieldName().compare(m_keyField, Qt::CaseInsensitive) == 0)
            continue;
        throw Error(QStringLiteral("Campo '%1' deve ter um valor").arg(field->displayLabel()));
    }
    // A text longer than its column is refused rather than cut: a cut password, path or name would
    // be lost without a word.
    for (const auto &field : m_fields) {
        if (field->isCalculated() || field->size() <= 0 || !isTextType(field->dataType()))
            continue;
        // Counts QString's UTF-16 units, not bytes.
        const qsizetype length = m_editValues.at(field->index()).toString().size();
        if (length > field->size())
            throw Error(QStringLiteral("O valor do campo '%1' tem %2 caracteres; o campo aceita no máximo %3")
                            .arg(field->displayLabel())
                            .arg(length)
                            .arg(field->size()));
    }
    const bool inserting = m_state == DataSetState::Insert;
    Row row;
    if (inserting) {
        row.id = m_nextBookmark++;
        row.values = m_editValues;
        row.original = m_editOriginal;
    } else {
        // Starting from the stored row keeps its bookmark, status and original values.
        row = m_rows[static_cast<size_t>(m_current)];
        row.values = m_editValues;
    }
    if (m_cachedUpdates) {
        // An inserted row that is edited again stays Inserted, because the database does not have
        // it yet and an update would find nothing.
        if (inserting)
            row.status = UpdateStatus::Inserted;
        else if (row.status == UpdateStatus::Unmodified)
            row.status = UpdateStatus::Modified;
    } else {
        // Written before the rows in memory change, so that a failing statement leaves the edit
        // open. What was written then becomes the original, from which the next OLD_ values are
        // taken.
        writeRow(inserting ? m_writeBack.insert : m_writeBack.modify, row);
        row.original = row.values;
    }
    ++m_rowsRevision;
    // Repeated because beforePost or the server may have changed values.
    calculate(row.values);
    if (inserting) {
        m_rows.insert(m_rows.begin() + m_insertIndex, row);
        m_current = m_insertIndex;
    } else {
        m_rows[static_cast<size_t>(m_current)] = row;
    }
    m_editValues.clear();
    m_editOriginal.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    run(afterPost);
    notifyDataChange(nullptr);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    run(beforeCancel);
    m_editValues.clear();
    m_editOriginal.clear();
    m_modified = false;
    // beginInsert() cleared both flags. The row that was current before the insert is current
    // again, and m_bof is set if that is the first.
    if (m_state == DataSetState::Insert) {
        m_eof = m_rows.empty();
        m_bof = m_rows.empty() || m_current <= 0;
    }
    setState(DataSetState::Browse);
    run(afterCancel);
    notifyDataChange(nullptr);
}

void Dataset::remove()
{
    requireActive();
    // A new row that was not posted exists nowhere else, so cancelling is all it takes.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw Error(QStringLiteral("Não é possível executar esta operação em um dataset vazio"));
    if (m_state == DataSetState::Edit)
        cancel();
    run(beforeDelete);
    run(beforeScroll);
    ++m_rowsRevision;
    Row &row = m_rows[static_cast<size_t>(m_current)];
    if (m_cachedUpdates) {
        // A row the database never had is simply forgotten. Others are remembered with their
        // position, for applyUpdates() to delete or cancelUpdates() to put back.
        if (row.status != UpdateStatus::Inserted)
            m_deleted.push_back({row, m_current});
    } else {
        if (m_writeBack.remove.trimmed().isEmpty())
            throw Error(QStringLiteral("%1: o dataset não pode ser atualizado").arg(m_name));
        // If the delete fails, the exception leaves before the erase and the row stays.
        runWriteBack(m_writeBack.remove, row.values, row.original);
    }
    m_rows.erase(m_rows.begin() + m_current);
    // Fetches the row that moves up. If rows 0 to 4 are held and row 4 is deleted, the next row
    // from the cursor becomes current; if there is none, row 3 does.
    const int count = available(m_current);
    if (m_current >= count)
        m_current = count - 1;
    m_eof = count == 0;
    m_bof = count == 0 || m_current == 0;
    run(afterDelete);
    run(afterScroll);
    notifyDataChange(nullptr);
}

void Dataset::refreshRecord()
{
    requireActive();
    if (m_current < 0 || m_writeBack.refresh.trimmed().isEmpty())
        return;
    checkBrowseMode();
    // Taken only now, since the post that checkBrowseMode() may run can insert into m_rows and
    // move the rows.
    Row &row = m_rows[static_cast<size_t>(m_current)];
    const ParsedSql parsed = parseParameters(m_writeBack.refresh);
    ++m_rowsRevision;
    StatementCache &cache = m_connection->statementCache();
    // A statement of its own leaves the cursor of the select, and the rows still unread there,
    // undisturbed.
    std::unique_ptr<PreparedStatement> statement = cache.take(*m_transaction, parsed.sql);
    statement->openCursor(m_transaction->handle(), statementInputs(parsed, row.values, row.original));
    RowValues fetched;
    // If the server no longer has the row, the values in memory stay as they were.
    if (statement->fetch(fetched)) {
        const auto &columns = statement->columns();
        for (size_t i = 0; i < columns.size(); ++i) {
            if (const Field *field = findField(columns[i].name); field && !field->isCalculated())
                row.values[field->index()] = fetched.at(static_cast<int>(i));
        }
        statement->closeCursor();
        calculate(row.values);
        row.original = row.values;
    }
    cache.keep(*m_transaction, std::move(statement));
    notifyDataChange(nullptr);
}

void Dataset::commitReopenAndReturn()
{
    const Field *key = m_keyField.isEmpty() ? nullptr : findField(m_keyField);
    // Read before closing, since a closed dataset has no current row. If the key is null or not
    // found after the reopen, the first row stays current.
    const QVariant keyValue = key && isActive() ? key->value() : QVariant();
    m_transaction->commitRetaining();
    close();
    open();
    if (!keyValue.isNull())
        locate(m_keyField, keyValue);
}

// ---- cached updates

void Dataset::setCachedUpdates(bool cached)
{
    if (cached == m_cachedUpdates)
        return;
    // Switching off with changes pending discards them; applyUpdates() has to come first if they
    // are wanted.
    if (!cached && updatesPending())
        cancelUpdates();
    m_cachedUpdates = cached;
}

bool Dataset::updatesPending() const
{
    return !m_deleted.empty()
        || std::any_of(m_rows.begin(), m_rows.end(), [](const Row &row) { return row.status != UpdateStatus::Unmodified; });
}

void Dataset::applyUpdates()
{
    checkBrowseMode();
    ++m_rowsRevision;
    // Deletions go first, then changes, then inserts, so a new row can use a unique value that an
    // earlier step freed. An entry leaves the list only after its statement succeeded, so after a
    // failure another call goes on with the rest.
    while (!m_deleted.empty()) {
        const Row &row = m_deleted.front().row;
        runWriteBack(m_writeBack.remove, row.values, row.original);
        m_deleted.erase(m_deleted.begin());
    }
    for (const UpdateStatus pass : {UpdateStatus::Modified, UpdateStatus::Inserted}) {
        for (Row &row : m_rows) {
            if (row.status != pass)
                continue;
            writeRow(pass == UpdateStatus::Inserted ? m_writeBack.insert : m_writeBack.modify, row);
            calculate(row.values);
            row.original = row.values;
            // Cleared row by row, so that rows already written are not written again by a later
            // call. Nothing is committed here.
            row.status = UpdateStatus::Unmodified;
        }
    }
    notifyDataChange(nullptr);
}

void Dataset::cancelUpdates()
{
    if (isEditing())
        cancel();
    ++m_rowsRevision;
    const Bookmark current = bookmark();
    std::erase_if(m_rows, [](const Row &row) { return row.status == UpdateStatus::Inserted; });
    for (Row &row : m_rows) {
        if (row.status == UpdateStatus::Modified) {
            row.values = row.original;
            row.status = UpdateStatus::Unmodified;
        }
    }
    // Deletions are undone last first, because each position was counted after the earlier ones.
    // From A, B, C, deleting A and then B records position 0 twice; B goes back in front of C,
    // then A in front of B.
    for (auto it = m_deleted.rbegin(); it != m_deleted.rend(); ++it) {
        Row row = it->row;
        row.values = row.original;
        row.status = UpdateStatus::Unmodified;
        // The position may have counted inserted rows that are gone now, so it is limited to the
        // end.
        const int position = std::min(it->position, static_cast<int>(m_rows.size()));
        m_rows.insert(m_rows.begin() + position, row);
    }
    m_deleted.clear();
    m_current = -1;
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        if (m_rows[static_cast<size_t>(i)].id == current)
            m_current = i;
    }
    // The current row was an insert that has been discarded, so the first row takes over.
    if (m_current < 0 && !m_rows.empty())
        m_current = 0;
    m_eof = m_bof = m_rows.empty();
    notifyDataChange(nullptr);
}

// ---- notifications

void Dataset::disableControls()
{
    ++m_disableCount;
}

void Dataset::enableControls()
{
    if (m_disableCount == 0)
        return;
    // Calls nest, and only the last enable reports. However many changes came in between, one
    // state change and one whole-row change go out, and details follow the master only then.
    if (--m_disableCount == 0 && m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        notifyStateChange();
        notifyDataChange(nullptr);
    }
}

void Dataset::notifyDataChange(Field *field)
{
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    for (DataSource *source : std::vector<DataSource *>(m_dataSources))
        source->dataChanged(field);
}

void Dataset::notifyStateChange()
{
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    for (DataSource *source : std::vector<DataSource *>(m_dataSources))
        source->stateChanged();
}

bool Dataset::takeMasterValues()
{
    Dataset *master = m_master ? m_master->dataSet() : nullptr;
    if (!master || !master->isActive())
        return false;
    bool changed = false;
    for (int i = 0; i < params().count(); ++i) {
        Param &param = m_params.at(i);
        if (const Field *source = master->findField(param.name())) {
            const QVariant value = source->value();
            // Null and an empty value can compare equal, so whether they are null is compared as
            // well.
            if (value != param.value() || value.isNull() != param.isNull()) {
                param.setValue(value);
                changed = true;
            }
        }
    }
    return changed;
}

void Dataset::masterChanged()
{
    // A closed detail is not opened by its master. When no parameter changed, the detail keeps its
    // rows and its position instead of being read again.
    if (!isActive() || !takeMasterValues())
        return;
    close();
    open();
}

void Dataset::run(const Handler &handler)
{
    if (handler)
        handler(*this);
}

} // namespace pelmora::db
