/*
 * Shows a dataset as a Qt table without keeping rows of its own: counts, values and the current
 * row are asked of the data source's dataset on each call. Changes arrive through an observer and
 * cause a full model reset. fieldIndexAt() turns a model column into a dataset field for reading,
 * headers and editing. Moves and edits go out through m_runAction, which decides what becomes of
 * an exception.
 */
#include "DatasetModel.h"

#include "DataSource.h"
#include "Dataset.h"

namespace pelmora::db {

DatasetModel::DatasetModel(DataSource &source, QObject *parent)
    : QAbstractTableModel(parent)
    , m_source(source)
{
    // Both callbacks capture this, so the destructor has to remove the observer, and the source
    // must outlive the model.
    m_observer = m_source.addObserver([this](Field *) { datasetChanged(); }, [this] { datasetChanged(); });
}

DatasetModel::~DatasetModel()
{
    m_source.removeObserver(m_observer);
}

void DatasetModel::setColumns(const QStringList &fieldNames, const QStringList &titles)
{
    beginResetModel();
    m_columns = fieldNames;
    m_titles = titles;
    endResetModel();
}

void DatasetModel::datasetChanged()
{
    beginResetModel();
    endResetModel();
    // A reset makes a view drop its current index, so the row is announced after it, even when it
    // is the same row as before.
    emit currentRowChanged(currentRow());
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    Dataset *dataset = m_source.dataSet();
    if (parent.isValid() || !dataset || !dataset->isActive())
        return 0;
    return dataset->visibleRowCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    Dataset *dataset = m_source.dataSet();
    if (parent.isValid() || !dataset)
        return 0;
    // A chosen column list keeps its count while the dataset is closed; without one the count is 0
    // until it opens.
    return m_columns.isEmpty() ? (dataset->isActive() ? dataset->fieldCount() : 0) : static_cast<int>(m_columns.size());
}

int DatasetModel::fieldIndexAt(int column) const
{
    Dataset *dataset = m_source.dataSet();
    if (!dataset)
        return -1;
    // Without a column list the model column is the field index itself. With m_columns B, A over
    // fields A (0) and B (1), column 0 gives 1. An unknown name gives -1.
    if (m_columns.isEmpty())
        return column < dataset->fieldCount() ? column : -1;
    const Field *field = dataset->findField(m_columns.value(column));
    return field ? field->index() : -1;
}

QString DatasetModel::fieldNameAt(int column) const
{
    Dataset *dataset = m_source.dataSet();
    const int index = fieldIndexAt(column);
    return dataset && index >= 0 ? dataset->field(index).fieldName() : QString();
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    Dataset *dataset = m_source.dataSet();
    const int fieldIndex = fieldIndexAt(index.column());
    if (!dataset || !index.isValid() || fieldIndex < 0)
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const QVariant value = dataset->valueAt(index.row(), fieldIndex);
    if (role == Qt::EditRole)
        return value;
    return formatValue(value, dataset->field(fieldIndex).dataType());
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Titles may be fewer than columns: with two titles, section 2 falls back to the field's
    // label.
    if (section < m_titles.size())
        return m_titles.at(section);
    Dataset *dataset = m_source.dataSet();
    const int fieldIndex = fieldIndexAt(section);
    return dataset && fieldIndex >= 0 ? dataset->field(fieldIndex).displayLabel() : QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    Dataset *dataset = m_source.dataSet();
    const int fieldIndex = fieldIndexAt(index.column());
    if (!m_readOnly && dataset && fieldIndex >= 0 && !dataset->field(fieldIndex).readOnly()
        && !dataset->field(fieldIndex).isCalculated())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Dataset *dataset = m_source.dataSet();
    const int fieldIndex = fieldIndexAt(index.column());
    if (role != Qt::EditRole || !dataset || fieldIndex < 0 || m_readOnly)
        return false;
    bool done = false;
    // The action holds references to locals, so the runner must run it before returning. If the
    // runner swallows an exception, done stays false and the view is told that the edit failed.
    m_runAction([&] {
        // Model rows count from 0 and record numbers from 1: row 4 is record 5.
        if (index.row() != currentRow())
            dataset->setRecNo(index.row() + 1);
        dataset->edit();
        dataset->field(fieldIndex).setValue(value);
        done = true;
    });
    return done;
}

int DatasetModel::currentRow() const
{
    Dataset *dataset = m_source.dataSet();
    return dataset && dataset->isActive() ? dataset->currentVisibleRow() : -1;
}

void DatasetModel::moveTo(int row)
{
    Dataset *dataset = m_source.dataSet();
    if (!dataset || !dataset->isActive() || row == currentRow())
        return;
    m_runAction([&] { dataset->setRecNo(row + 1); });
}

} // namespace pelmora::db
