/*
 * Backs Recordset with RecordsetImpl, a cursor over rows held in memory and read from a shared
 * Connection. A recordset opens either over a table, read in rowid pages of kPageRows, or over a
 * statement stepped one row at a time, with rowid slipped in as a first column when the
 * statement's form allows it. ensure() reads forward until a wanted row is held, and a
 * forward-only recordset drops rows behind its position as it goes. Changes gather in buffer with
 * an assigned mask and are written on update() by a cached INSERT or an UPDATE keyed on rowid;
 * moving the cursor discards them unwritten.
 */
#include "recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <regex>

#include "database_error.h"
#include "recordset_impl.h"
#include "runtime/strings.h"
#include "select_shape.h"
#include "sql_dialect.h"

namespace db {

namespace {

// A table of 1000 rows is read as a page of 512 and then one of 488, and the short page marks the
// end.
constexpr long kPageRows = 512;

[[noreturn]] void no_current_row() {
    throw Error(kGeneralError, "No hay registro activo.");
}

// "SELECT a, b FROM t ..." with the rowid as a hidden first column, or "" when
// the statement's form does not allow adding it safely.
std::string with_rowid(const std::string& sql) {
    static const std::regex head(R"(^\s*SELECT\s+)", std::regex::icase);
    // Forms the added column would change: inserting after SELECT would split DISTINCT or ALL from
    // it, and ORDER BY 1 or GROUP BY 1 would then name rowid instead of the first field.
    static const std::regex unsafe(R"(^\s*SELECT\s+(DISTINCT|ALL)\b|\b(ORDER|GROUP)\s+BY\s+\d)",
                                   std::regex::icase);
    std::smatch match;
    if (!std::regex_search(sql, match, head) || std::regex_search(sql, unsafe))
        return "";
    // "SELECT a FROM t" becomes "SELECT rowid, a FROM t".
    return "SELECT rowid, " + sql.substr(match.length(0));
}

}  // namespace

// Opening.

std::unique_ptr<RecordsetImpl> RecordsetImpl::open_table(std::shared_ptr<Connection> connection,
                                                         const std::string& table, Cursor cursor) {
    std::unique_ptr<RecordsetImpl> r(new RecordsetImpl);
    r->connection = std::move(connection);
    r->table = table;
    r->paged = true;
    r->has_rowid = true;
    // LIMIT 0 reads no rows, only the column names; column 0 is rowid, so the fields start at 1.
    PooledStatement probe =
        r->connection->prepare("SELECT rowid, * FROM " + quoted_identifier(table) + " LIMIT 0");
    for (int i = 1; i < probe->column_count(); ++i)
        r->names.push_back(probe->column_name(i));
    // Over a table each field is its own column, so updates target the names themselves.
    r->target_columns = r->names;
    r->finish_opening(cursor);
    return r;
}

std::unique_ptr<RecordsetImpl> RecordsetImpl::open_sql(std::shared_ptr<Connection> connection,
                                                       const std::string& sql, Cursor cursor,
                                                       const Params& params, bool old_dialect) {
    std::unique_ptr<RecordsetImpl> r(new RecordsetImpl);
    r->connection = std::move(connection);
    // Only the old dialect is translated; other text goes to SQLite as given.
    std::string text = old_dialect ? r->connection->translated(sql) : sql;
    std::string injected = with_rowid(text);
    if (!injected.empty()) {
        try {
            r->reader = r->connection->prepare(injected);
            r->has_rowid = true;
        } catch (const Error&) {
            // A join, a view or a compound statement: no single row to change.
        }
    }
    if (!r->reader)
        r->reader = r->connection->prepare(text);
    Statement& s = *r->reader;
    // The parameters are bound to whichever of the two statements was prepared.
    s.bind_all(params);
    int first = r->has_rowid ? 1 : 0;
    std::string origin;
    // Starts true only with a rowid; a column from another table, or with no origin table such as
    // an expression, makes the rows not writable.
    bool one_table = r->has_rowid;
    for (int i = first; i < s.column_count(); ++i) {
        r->names.push_back(s.column_name(i));
        r->target_columns.push_back(s.origin_column(i));
        std::string from = s.origin_table(i);
        if (from.empty() || (!origin.empty() && from != origin))
            one_table = false;
        if (origin.empty())
            origin = from;
    }
    // Over a view or a subquery the rowid has no table: nothing to change by it.
    if (one_table && !origin.empty() && s.origin_table(0) == origin)
        r->table = origin;
    r->finish_opening(cursor);
    return r;
}

void RecordsetImpl::finish_opening(Cursor cursor) {
    open = true;
    // Registered with its connection until close() removes it.
    connection->recordsets.insert(this);
    forward_only = cursor == Cursor::ForwardOnly;
    // A static cursor reads everything now; the others read just the first row, so that eof() and
    // bof() can answer.
    if (cursor == Cursor::Static)
        read_all();
    else
        ensure(0);
}

RecordsetImpl::~RecordsetImpl() {
    close();
}

// Idempotent: once open is false, the destructor's call does nothing.
void RecordsetImpl::close() noexcept {
    if (!open)
        return;
    open = false;
    reader.release();
    insert_statement.release();
    update_statement.release();
    if (connection)
        connection->recordsets.erase(this);
    rows.clear();
    rowids.clear();
    first = 0;
    pending = Pending::None;
}

void RecordsetImpl::check_open() const {
    if (!open)
        throw Error(kGeneralError, "El recordset está cerrado.");
}

// Reading rows.

bool RecordsetImpl::fetch() {
    if (done)
        return false;
    // Each page is a fresh query that starts after the last rowid read, so no statement stays open
    // between pages.
    if (paged) {
        PooledStatement page = connection->prepare(
            "SELECT rowid, * FROM " + quoted_identifier(table) +
            " WHERE rowid > ? ORDER BY rowid LIMIT " + std::to_string(kPageRows));
        page->bind(1, runtime::Value(last_rowid));
        long read = 0;
        while (page->step()) {
            std::vector<runtime::Value> row;
            row.reserve(names.size());
            for (int i = 1; i <= static_cast<int>(names.size()); ++i)
                row.push_back(page->column(i));
            last_rowid = sqlite3_column_int64(page->get(), 0);
            rowids.push_back(last_rowid);
            rows.push_back(std::move(row));
            ++read;
        }
        // A short page ends the table; a full last page costs one more query that reads nothing.
        if (read < kPageRows)
            done = true;
        return read > 0;
    }
    // At the end the reader is released, freeing the statement for the connection.
    if (!reader || !reader->step()) {
        done = true;
        reader.release();
        return false;
    }
    int first = has_rowid ? 1 : 0;
    std::vector<runtime::Value> row;
    row.reserve(names.size());
    for (int i = first; i < first + static_cast<int>(names.size()); ++i)
        row.push_back(reader->column(i));
    // Without a rowid column, 0 keeps rowids aligned with rows, index for index.
    rowids.push_back(has_rowid ? sqlite3_column_int64(reader->get(), 0) : 0);
    rows.push_back(std::move(row));
    return true;
}

// rows[0] holds row `first`: with first 0, five rows read and index 3, rows 0 to 2 are dropped and
// first becomes 3.
void RecordsetImpl::drop_rows_before(long index) {
    long dropped = std::min(index, read_count()) - first;
    if (dropped <= 0)
        return;
    rows.erase(rows.begin(), rows.begin() + dropped);
    rowids.erase(rowids.begin(), rowids.begin() + dropped);
    first += dropped;
}

bool RecordsetImpl::ensure(long index) {
    // Rows already dropped by a forward-only recordset can't be reached again.
    if (index >= 0 && index < first)
        throw Error(kGeneralError, "El recordset solo avanza: la fila " + std::to_string(index) +
                                       " ya quedó atrás.");
    // A forward-only recordset keeps only the rows from the current position on, so memory stays
    // bounded while it reads ahead.
    while (read_count() <= index) {
        if (forward_only)
            drop_rows_before(position);
        if (!fetch())
            return false;
    }
    // A negative index reads nothing and returns false.
    return index >= 0;
}

void RecordsetImpl::read_all() {
    for (;;) {
        // A forward-only recordset keeps only the last row it reads.
        if (forward_only)
            drop_rows_before(read_count() - 1);  // only the last row stays
        if (!fetch())
            return;
    }
}

void RecordsetImpl::check_current() const {
    check_open();
    // Only rows from first up to read_count() - 1 are held.
    if (position < first || position >= read_count())
        no_current_row();
}

const runtime::Value& RecordsetImpl::field(int position_) const {
    check_open();
    if (position_ < 0 || position_ >= static_cast<int>(names.size()))
        throw Error(kGeneralError, "Elemento no encontrado en esta colección: campo " +
                                       std::to_string(position_) + ".");
    // While an edit or a new row is pending, fields read from the buffer, so assigned values show
    // before update().
    if (pending != Pending::None)
        return buffer[position_];
    check_current();
    return row(position)[position_];
}

int RecordsetImpl::position_of(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (runtime::equal_case_blind(names[i], name))
            return static_cast<int>(i);
    return -1;
}

// Changing rows.

void RecordsetImpl::check_updatable() const {
    check_open();
    // Forward-only recordsets are excluded, and they are the only ones that drop rows, so first is
    // 0 for any updatable recordset.
    if (table.empty() || forward_only)
        throw Error(kGeneralError, "No se puede actualizar: el recordset no es de una sola tabla.");
}

void RecordsetImpl::begin_edit() {
    check_updatable();
    check_current();
    // Because first is 0 here, rows[position] is the current row.
    buffer = rows[position];
    assigned.assign(names.size(), false);
    pending = Pending::Edit;
}

void RecordsetImpl::store_new_row() {
    // The cached statement is reused only for the same set of assigned fields, since the column
    // list depends on it.
    if (!insert_statement || assigned != insert_mask) {
        std::string columns, marks;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!assigned[i])
                continue;
            columns += (columns.empty() ? "" : ", ") + quoted_identifier(target_columns[i]);
            marks += marks.empty() ? "?" : ", ?";
        }
        // With no field assigned, the row takes every default; otherwise unassigned columns take
        // their table defaults.
        std::string sql =
            "INSERT INTO " + quoted_identifier(table) +
            (columns.empty() ? " DEFAULT VALUES" : " (" + columns + ") VALUES (" + marks + ")");
        insert_statement = connection->prepare(sql);
        insert_mask = assigned;
    }
    int index = 1;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (assigned[i])
            insert_statement->bind(index++, buffer[i]);
    // The statement is reset on failure too, so that its next use starts clean; the error still
    // reaches the caller.
    try {
        insert_statement->step();
    } catch (...) {
        insert_statement->reset();
        throw;
    }
    insert_statement->reset();
}

void RecordsetImpl::store_edited_row() {
    // With nothing assigned there is nothing to write, and the held row stays as it was.
    if (std::find(assigned.begin(), assigned.end(), true) == assigned.end())
        return;
    if (!update_statement || assigned != update_mask) {
        std::string sets;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (assigned[i])
                sets += (sets.empty() ? "" : ", ") + quoted_identifier(target_columns[i]) + " = ?";
        update_statement = connection->prepare("UPDATE " + quoted_identifier(table) + " SET " +
                                               sets + " WHERE rowid = ?");
        update_mask = assigned;
    }
    int index = 1;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (assigned[i])
            update_statement->bind(index++, buffer[i]);
    // rowids is indexed like rows, and first is 0 here, so position picks the current row's rowid.
    update_statement->bind(index, runtime::Value(rowids[position]));
    try {
        update_statement->step();
    } catch (...) {
        update_statement->reset();
        throw;
    }
    update_statement->reset();
    // The held row takes the new values only after the write succeeds.
    rows[position] = buffer;
}

// The interface.

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

RecordsetImpl& Recordset::impl() const {
    // A recordset that is empty or closed refuses every call made through it.
    if (!impl_ || !impl_->open)
        throw Error(kGeneralError, "El recordset está cerrado.");
    return *impl_;
}

void Recordset::close() {
    if (impl_)
        impl_->close();
}

bool Recordset::is_open() const {
    return impl_ && impl_->open;
}

bool Recordset::eof() {
    RecordsetImpl& r = impl();
    // Before the first row only an empty recordset is at its end as well.
    return !r.ensure(r.position < 0 ? 0 : r.position);
}

bool Recordset::bof() {
    RecordsetImpl& r = impl();
    // A forward-only recordset that dropped rows has rows.
    return r.position < 0 || (r.first == 0 && !r.ensure(0));
}

void Recordset::move_first() {
    RecordsetImpl& r = impl();
    // A forward-only recordset that has dropped row 0 throws from ensure().
    if (!r.ensure(0))
        no_current_row();
    // Any pending edit is discarded unwritten.
    r.pending = RecordsetImpl::Pending::None;
    r.position = 0;
}

void Recordset::move_next() {
    RecordsetImpl& r = impl();
    // eof() also covers position -1, so a move from before the first row lands on row 0.
    if (eof())
        no_current_row();
    r.pending = RecordsetImpl::Pending::None;
    ++r.position;
    r.ensure(r.position);  // the new current row is read, and counted
}

void Recordset::move_previous() {
    RecordsetImpl& r = impl();
    if (r.forward_only)
        throw Error(kGeneralError, "El recordset solo avanza.");
    // From row 0 the position moves to -1, before the first row; from -1 it throws.
    if (r.position < 0 || !r.ensure(0))
        no_current_row();
    r.pending = RecordsetImpl::Pending::None;
    --r.position;
}

void Recordset::move_last() {
    RecordsetImpl& r = impl();
    // Everything is read; a forward-only recordset keeps only the last row, but read_count() still
    // counts all of them.
    r.read_all();
    if (r.read_count() == 0)
        no_current_row();
    r.pending = RecordsetImpl::Pending::None;
    r.position = r.read_count() - 1;
}

long Recordset::absolute_position() const {
    RecordsetImpl& r = impl();
    // -1 when the position is before the first row or past the last.
    return r.position >= 0 && r.position < r.read_count() ? r.position : -1;
}

void Recordset::move_to(long position) {
    RecordsetImpl& r = impl();
    if (position < 0 || !r.ensure(position))
        no_current_row();
    r.pending = RecordsetImpl::Pending::None;
    r.position = position;
}

long Recordset::record_count() const {
    // Counts only the rows read so far; it is the full count after move_last() or a static
    // opening.
    return impl().read_count();
}

bool Recordset::find_first(std::string_view criteria) {
    RecordsetImpl& r = impl();
    if (r.forward_only)
        throw Error(kGeneralError, "El recordset solo avanza: no se puede buscar en él.");
    // The criteria evaluated over one row at a time, the fields bound under their names.
    std::string fields;
    // Repeated names get "#" and their place so each binding has its own name: fields "a" and "A"
    // become "a" and "A#1".
    for (std::size_t i = 0; i < r.names.size(); ++i) {
        std::string name = r.names[i];
        for (std::size_t j = 0; j < i; ++j)
            if (runtime::equal_case_blind(r.names[j], name))
                name += "#" + std::to_string(i);
        fields += (i ? ", ?" : "?") + std::string(" COLLATE ") + kCaseBlindCollation + " AS " +
                  quoted_identifier(name);
    }
    // The criteria name fields as columns of a one-row subquery, compared blind to case by the
    // collation.
    PooledStatement probe = r.connection->prepare("SELECT (" + r.connection->translated(criteria) +
                                                  ") FROM (SELECT " + fields + ")");
    // The scan starts at row 0 whatever the current position, reading further rows as it needs
    // them; when ensure() runs out, nothing matched.
    for (long row = 0; r.ensure(row); ++row) {
        for (std::size_t i = 0; i < r.names.size(); ++i)
            probe->bind(static_cast<int>(i) + 1, r.row(row)[i]);
        bool found = false;
        if (probe->step()) {
            runtime::Value v = probe->column(0);
            // A match is a non-null result whose numeric value is not zero.
            found = !v.is_null() && sqlite3_column_double(probe->get(), 0) != 0;
        }
        // Reset before the next row's values are bound.
        probe->reset();
        if (found) {
            r.pending = RecordsetImpl::Pending::None;
            r.position = row;
            return true;
        }
    }
    return false;
}

int Recordset::field_count() const {
    return static_cast<int>(impl().names.size());
}

std::string Recordset::field_name(int position) const {
    RecordsetImpl& r = impl();
    if (position < 0 || position >= static_cast<int>(r.names.size()))
        throw Error(kGeneralError, "Elemento no encontrado en esta colección.");
    return r.names[position];
}

const runtime::Value& Recordset::operator[](int position) const {
    return impl().field(position);
}

const runtime::Value& Recordset::operator[](std::string_view name) const {
    RecordsetImpl& r = impl();
    int position = r.position_of(name);
    if (position < 0)
        throw Error(kGeneralError,
                    "Elemento no encontrado en esta colección: " + std::string(name) + ".");
    return r.field(position);
}

int Recordset::field_position(std::string_view name) const {
    return impl().position_of(name);
}

bool Recordset::updatable() const {
    return !impl().table.empty() && !impl().forward_only;
}

void Recordset::add_new() {
    RecordsetImpl& r = impl();
    r.check_updatable();
    // A new row starts as all nulls, and no field counts as assigned.
    r.buffer.assign(r.names.size(), runtime::Value());
    r.assigned.assign(r.names.size(), false);
    r.pending = RecordsetImpl::Pending::New;
}

void Recordset::edit() {
    impl().begin_edit();
}

void Recordset::set(int position, runtime::Value value) {
    RecordsetImpl& r = impl();
    if (position < 0 || position >= static_cast<int>(r.names.size()))
        throw Error(kGeneralError, "Elemento no encontrado en esta colección: campo " +
                                       std::to_string(position) + ".");
    // Assigning with nothing pending starts an edit of the current row.
    if (r.pending == RecordsetImpl::Pending::None)
        r.begin_edit();
    r.buffer[position] = std::move(value);
    r.assigned[position] = true;
}

void Recordset::set(std::string_view name, runtime::Value value) {
    int position = impl().position_of(name);
    if (position < 0)
        throw Error(kGeneralError,
                    "Elemento no encontrado en esta colección: " + std::string(name) + ".");
    set(position, std::move(value));
}

void Recordset::update() {
    RecordsetImpl& r = impl();
    // With nothing pending there is nothing to write.
    if (r.pending == RecordsetImpl::Pending::None)
        return;
    r.check_updatable();
    // A statement still being read must not see its own table change under it.
    if (!r.paged)
        r.read_all();
    // pending is cleared only after the write succeeds; a throw leaves the buffer in place, so
    // update() can be tried again.
    if (r.pending == RecordsetImpl::Pending::New)
        r.store_new_row();
    else
        r.store_edited_row();
    r.pending = RecordsetImpl::Pending::None;
}

}  // namespace db
