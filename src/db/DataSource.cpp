/*
 * Passes a dataset's notifications on to its details, observers and handlers, and keeps the links
 * between source and dataset the same on both sides. The dataset calls dataChanged or stateChanged
 * on the sources that setDataSet registered with it. The loops run over copies of the lists,
 * because whoever is called may add or remove entries.
 */
#include "DataSource.h"

#include "Dataset.h"

#include <algorithm>

namespace pelmora::db {

DataSource::DataSource(Dataset *dataset)
{
    setDataSet(dataset);
}

DataSource::~DataSource()
{
    // setDataSource(nullptr) calls back into removeDetail(), which shrinks m_details.
    for (Dataset *detail : std::vector<Dataset *>(m_details))
        detail->setDataSource(nullptr);
    setDataSet(nullptr);
}

void DataSource::setDataSet(Dataset *dataset)
{
    if (m_dataset == dataset)
        return;
    if (m_dataset) {
        auto &sources = m_dataset->m_dataSources;
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
    }
    m_dataset = dataset;
    if (m_dataset)
        m_dataset->m_dataSources.push_back(this);
}

int DataSource::addObserver(Observer dataChanged, std::function<void()> stateChanged)
{
    const int id = m_nextObserver++;
    m_observers.push_back({id, std::move(dataChanged), std::move(stateChanged)});
    return id;
}

void DataSource::removeObserver(int id)
{
    std::erase_if(m_observers, [id](const ObserverEntry &entry) { return entry.id == id; });
}

void DataSource::dataChanged(Field *field)
{
    // A notification that arrives while disabled is dropped; enabling does not send it later.
    if (!m_enabled)
        return;
    // Details follow only a change of the whole row, not an edit of one field.
    if (!field) {
        for (Dataset *detail : std::vector<Dataset *>(m_details))
            detail->masterChanged();
    }
    for (const ObserverEntry &entry : std::vector<ObserverEntry>(m_observers)) {
        if (entry.dataChanged)
            entry.dataChanged(field);
    }
    if (onDataChange)
        onDataChange(*this, field);
}

void DataSource::stateChanged()
{
    if (!m_enabled)
        return;
    for (const ObserverEntry &entry : std::vector<ObserverEntry>(m_observers)) {
        if (entry.stateChanged)
            entry.stateChanged();
    }
    if (onStateChange)
        onStateChange(*this);
}

void DataSource::addDetail(Dataset *detail)
{
    if (std::find(m_details.begin(), m_details.end(), detail) == m_details.end())
        m_details.push_back(detail);
}

void DataSource::removeDetail(Dataset *detail)
{
    m_details.erase(std::remove(m_details.begin(), m_details.end(), detail), m_details.end());
}

} // namespace pelmora::db
