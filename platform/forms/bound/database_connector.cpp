/*
 * Connects the forms data controls to platform/database. DatabaseConnector::open builds a
 * DatabaseRecordSource, which owns a db::Database on the named file and a db::PagedRows over the
 * record source. Most RecordSource calls are forwarded to the paged rows. Several that read the
 * file go through translated(), which rethrows a db::Error as a DataError carrying the file name.
 * databaseConnector() hands every caller one shared connector, and dataControl() attaches it to a
 * new control.
 */
#include "database_connector.h"

#include <filesystem>
#include <utility>

#include "controls.h"
#include "database/database.h"
#include "database/paged_rows.h"
#include "database_failure.h"

namespace forms::bound {

namespace {

// Runs a database call on `file`, its failures raised as the data control's
// errors, with the file and the engine's reason.
template <class Call>
auto translated(const std::string& file, Call&& call) -> decltype(call()) {
    // Only db::Error is translated. Any other exception passes out unchanged.
    try {
        return call();
    } catch (const db::Error& error) {
        throw DataError(error.number(), error.reason(), error.cause(), file);
    }
}

// A record source on its own connection to the file, read page by page: no
// read stays open between two pages, so the file is free for other writers
// while a window shows a source of any size.
class DatabaseRecordSource : public RecordSource {
public:
    // rows_ is built from database_, and the declaration order (file_, database_, rows_)
    // constructs them in that order. Reordering the members would hand PagedRows an unopened
    // database.
    DatabaseRecordSource(const QString& databaseName, const QString& recordSource)
        : file_(databaseName.toStdString()),
          database_(std::filesystem::path(file_)),
          rows_(database_, recordSource.toStdString()) {}

    int fieldCount() const override { return rows_.field_count(); }

    QString fieldName(int field) const override {
        return QString::fromStdString(translated(file_, [&] { return rows_.field_name(field); }));
    }

    int fieldPosition(const QString& name) const override {
        return rows_.field_position(name.toStdString());
    }

    bool counted() const override { return rows_.counted(); }
    long rowsKnown() const override { return rows_.rows_known(); }
    long rowCount() override {
        return translated(file_, [&] { return rows_.row_count(); });
    }
    // The call is handed on to the paged rows, which decide when it runs.
    void whenCounted(std::function<void()> call) override { rows_.when_counted(std::move(call)); }

    runtime::Value value(long row, int field) override {
        return translated(file_, [&] { return rows_.value(row, field); });
    }

    long rowsCached() const override { return rows_.cached_rows(); }

    long findFirst(const QString& criteria) override {
        return translated(file_, [&] { return rows_.find_first(criteria.toStdString()); });
    }

    bool updatable() const override { return rows_.updatable(); }

    void update(long row, const std::vector<std::pair<int, runtime::Value>>& fields) override {
        translated(file_, [&] { rows_.update(row, fields); });
    }

private:
    std::string file_;
    db::Database database_;
    db::PagedRows rows_;
};

}  // namespace

std::unique_ptr<RecordSource> DatabaseConnector::open(const QString& databaseName,
                                                      const QString& recordSource) {
    // Construction runs inside translated, so a failure to open the file or the statement comes
    // out as a DataError.
    return translated(databaseName.toStdString(), [&]() -> std::unique_ptr<RecordSource> {
        return std::make_unique<DatabaseRecordSource>(databaseName, recordSource);
    });
}

std::shared_ptr<DataConnector> databaseConnector() {
    // Built on the first call. Every later call returns the same shared connector.
    static const auto connector = std::make_shared<DatabaseConnector>();
    return connector;
}

QString failureText(const std::exception& error, const std::filesystem::path& file) {
    // A database error shows the file and the engine's cause. Any other exception falls back to
    // forms::failureText.
    if (const auto* database = dynamic_cast<const db::Error*>(&error))
        return databaseFailureText(QString::fromStdString(file.string()),
                                   QString::fromStdString(database->cause()));
    return forms::failureText(error);
}

DataControl* dataControl(const QString& name, QWidget* parent) {
    // The control gets its name and parent through control<>, then the shared connector.
    auto* data = control<DataControl>(name, parent);
    data->setConnector(databaseConnector());
    return data;
}

}  // namespace forms::bound
