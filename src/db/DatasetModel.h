#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

namespace pelmora::db {

class DataSource;
class Dataset;

// A table model over a data source's dataset, for the grids: one row per buffered row, the chosen
// fields as columns. It follows the dataset through the data source; editing a cell moves the
// dataset to that row and edits it, and the row is posted when the dataset leaves it.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DatasetModel(DataSource &source, QObject *parent = nullptr);
    ~DatasetModel() override;

    // Field names to show, in order; empty shows every field.
    void setColumns(const QStringList &fieldNames, const QStringList &titles = {});
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Edits and moves made from the view run through this, so that the view can catch what they throw
    // (a refused value, a silent stop) before it reaches the event loop.
    using ActionRunner = std::function<void(const std::function<void()> &)>;
    void setActionRunner(ActionRunner runner) { m_runAction = std::move(runner); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // The row the dataset is on; -1 when it is closed or empty.
    int currentRow() const;
    // Moves the dataset to a shown row.
    void moveTo(int row);
    QString fieldNameAt(int column) const;

signals:
    void currentRowChanged(int row);

private:
    int fieldIndexAt(int column) const;
    void datasetChanged();

    DataSource &m_source;
    int m_observer = 0;
    QStringList m_columns;
    QStringList m_titles;
    bool m_readOnly = false;
    ActionRunner m_runAction = [](const std::function<void()> &action) { action(); };
};

} // namespace pelmora::db
