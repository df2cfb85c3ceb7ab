#pragma once

#include <functional>
#include <vector>

namespace pelmora::db {

class Dataset;
class Field;

// Connects a dataset to its views, its change handlers and its detail datasets. Details hear of a
// move before the handlers run, so a handler sees the details already following the new row.
class DataSource
{
public:
    explicit DataSource(Dataset *dataset = nullptr);
    ~DataSource();
    DataSource(const DataSource &) = delete;
    DataSource &operator=(const DataSource &) = delete;

    Dataset *dataSet() const { return m_dataset; }
    void setDataSet(Dataset *dataset);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // field is null for a move, an open or any change of the whole row.
    std::function<void(DataSource &, Field *)> onDataChange;
    std::function<void(DataSource &)> onStateChange;

    // Views (grids, bound controls) listen here, beside the one handler above.
    using Observer = std::function<void(Field *)>;
    int addObserver(Observer dataChanged, std::function<void()> stateChanged = {});
    void removeObserver(int id);

private:
    friend class Dataset;
    void dataChanged(Field *field);
    void stateChanged();
    void addDetail(Dataset *detail);
    void removeDetail(Dataset *detail);

    struct ObserverEntry
    {
        int id;
        Observer dataChanged;
        std::function<void()> stateChanged;
    };

    Dataset *m_dataset = nullptr;
    bool m_enabled = true;
    std::vector<Dataset *> m_details;
    std::vector<ObserverEntry> m_observers;
    int m_nextObserver = 1;
};

} // namespace pelmora::db
