/*
 * Remembers the rows of finished selects in one process-wide state and hands them out again while
 * at least one ReusedReads object is alive. A caller notes generation() before it reads and passes
 * that number to keep() afterwards, so a written() in between makes the rows unfit to keep.
 * reuse() looks a read up by equality, and both calls move what they touch to the front of the
 * list, which leaves the read unused longest to be dropped first.
 */
#include "ReusedReads.h"

#include <algorithm>
#include <list>

namespace pelmora::db {

namespace {

// Enough for the field rows, line totals and key lookups of the page being built.
constexpr std::size_t MaximumReads = 32;

struct KeptRead
{
    ReusedReads::Read read;
    std::vector<RowValues> rows;
};

struct State
{
    int scopes = 0;
    quint64 generation = 1;
    quint64 reused = 0;
    std::list<KeptRead> kept; // most recently kept first
};

State &state()
{
    static State current;
    return current;
}

// The type is compared too because QVariant finds an int 1 equal to a double 1.0, which are
// different inputs here.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isNull() == b.isNull() && a.metaType() == b.metaType() && a == b;
}

} // namespace

bool ReusedReads::Read::operator==(const Read &other) const
{
    return connection == other.connection && transaction == other.transaction && sql == other.sql
        && inputs.size() == other.inputs.size()
        && std::equal(inputs.cbegin(), inputs.cend(), other.inputs.cbegin(), sameValue);
}

ReusedReads::ReusedReads()
{
    ++state().scopes;
}

ReusedReads::~ReusedReads()
{
    State &s = state();
    if (--s.scopes == 0)
        s.kept.clear();
}

quint64 ReusedReads::reusedCount()
{
    return state().reused;
}

bool ReusedReads::active()
{
    return state().scopes > 0;
}

void ReusedReads::written()
{
    State &s = state();
    ++s.generation;
    s.kept.clear();
}

quint64 ReusedReads::generation()
{
    return state().generation;
}

void ReusedReads::keep(const Read &read, quint64 generation, std::vector<RowValues> rows)
{
    State &s = state();
    // A changed number means a write came after the caller began reading, so these rows may
    // already be stale.
    if (s.scopes == 0 || generation != s.generation || rows.size() > MaximumRows)
        return;
    s.kept.remove_if([&read](const KeptRead &kept) { return kept.read == read; });
    s.kept.push_front({read, std::move(rows)});
    if (s.kept.size() > MaximumReads)
        s.kept.pop_back();
}

void ReusedReads::resumed()
{
    ++state().reused;
}

std::optional<std::vector<RowValues>> ReusedReads::reuse(const Read &read)
{
    State &s = state();
    if (s.scopes == 0)
        return std::nullopt;
    const auto found =
        std::find_if(s.kept.begin(), s.kept.end(), [&read](const KeptRead &kept) { return kept.read == read; });
    if (found == s.kept.end())
        return std::nullopt;
    ++s.reused;
    // splice relinks the node without copying its rows; the return below then copies them, so the
    // kept ones stay intact.
    s.kept.splice(s.kept.begin(), s.kept, found);
    return s.kept.front().rows;
}

} // namespace pelmora::db
