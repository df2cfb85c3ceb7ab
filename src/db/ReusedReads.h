#pragma once

#include "PreparedStatement.h"

#include <QString>

#include <optional>
#include <vector>

namespace pelmora::db {

class Connection;
class Transaction;

// While one lives, a dataset that takes part (Dataset::setReusesReads) and opens again on a select
// it has read to the end before gets that read's rows back without asking the server: the same
// connection, transaction, statement text and parameter values, and nothing written through this
// program since. A dataset whose statement changes while a read is part way keeps that read's cursor
// open, and goes on with it when it next opens on the same read. Any statement other than a select, any rollback, any change of structure and any
// connection opened or closed forgets every kept read. What other programs write while it lives is
// seen once it has ended. Scopes nest; the outermost one's end forgets every kept read.
//
// The whole-project build holds one: its commands reopen the same field rows several times for
// each page, and nothing between those reopens writes them.
class ReusedReads
{
public:
    ReusedReads();
    ~ReusedReads();
    ReusedReads(const ReusedReads &) = delete;
    ReusedReads &operator=(const ReusedReads &) = delete;

    // How many opens have been served from a kept read since the process began.
    static quint64 reusedCount();

    // A read of more rows than a page's design holds is read again rather than kept.
    static constexpr std::size_t MaximumRows = 2000;

    // What identifies a read: where it ran, the text the server was given and the values bound.
    struct Read
    {
        const Connection *connection = nullptr;
        const Transaction *transaction = nullptr;
        QString sql;
        RowValues inputs;

        // The same place, text and values, each value of the same type.
        bool operator==(const Read &other) const;
    };

    static bool active();
    // Told by the data layer whenever something may have changed the rows of a database.
    static void written();
    // Changes with every written(): a read made under one number may be kept while it stays.
    static quint64 generation();
    // Keeps every row of a read made under `generation`, its fetched columns first; nothing is kept
    // outside a scope, when the number has changed since, or for a read too large to keep.
    static void keep(const Read &read, quint64 generation, std::vector<RowValues> rows);
    // The rows kept of the same read, if any, counted as reused; they stay kept.
    static std::optional<std::vector<RowValues>> reuse(const Read &read);
    // Counts an open that went on with the cursor of a read its dataset had left part way.
    static void resumed();
};

} // namespace pelmora::db
