#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::commands {

using Writer = std::function<void(GenerationContext &context)>;

// The writers the page commands call, by id. An id no writer is registered for is answered with a
// message that names it, so every branch of the dispatch can be reached before its writer exists.
class WriterRegistry
{
public:
    // Registers the writer under the id, replacing any writer it had.
    void add(const QString &id, Writer writer);
    bool contains(const QString &id) const { return m_writers.contains(id); }

    // Runs the writer of the id, or tells the user that it is not available.
    void run(const QString &id, GenerationContext &context) const;

    // The writers built so far: the PHP list page and its feed, the PHP edit page, the PHP back ends, the PHP
    // menus, the PHP report, master-detail report and chart pages with their filter form, the PHP label page,
    // record sheet and printable form page, the Delphi client project, data module and page forms, the classic
    // site's support files, chart and login pages, edit and save pages and the save scripts of
    // the data command in projects that are not PHP, the ASP.NET page, and the WAP menu, list and
    // login pages.
    static WriterRegistry standard();

private:
    QHash<QString, Writer> m_writers;
};

// The message for an id without a writer.
QString writerNotAvailable(const QString &id);

} // namespace pelmora::generation::commands
