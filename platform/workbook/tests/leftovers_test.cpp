// The drafts and partial copies of reports killed while they wrote: the next
// report removes those whose process is gone and leaves the work of live
// ones alone.

#include "leftovers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "new_workbook.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The number of a process that has ended (and been waited for).
pid_t deadPid() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void touch(const fs::path& file, std::chrono::hours age = std::chrono::hours(0)) {
    std::ofstream(file) << "PK";
    fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        found.insert(entry.path().filename().string());
    return found;
}

const std::string kOwn = std::to_string(::getpid());

TEST(Leftovers, DraftsOfEndedProcessesGoThoseOfLiveOnesStay) {
    testsupport::TempDir dir;
    const std::string dead = std::to_string(deadPid());
    touch(dir.path() / ("libro-nuevo-" + dead + "-a1B2c3"));
    touch(dir.path() / ("libro-nuevo-" + kOwn + "-d4E5f6"));  // a report being written
    // A number given again: the file is older than the live process.
    touch(dir.path() / ("libro-nuevo-" + kOwn + "-g7H8i9"), std::chrono::hours(24 * 365 * 30));
    // The earlier name: gone when older than this program, kept when newer.
    touch(dir.path() / "new-workbook-Ab12Cd", std::chrono::hours(24 * 365 * 30));
    touch(dir.path() / "new-workbook-Ef34Gh");
    touch(dir.path() / "otro-archivo-viejo", std::chrono::hours(24 * 365 * 30));
    touch(dir.path() / ("libro-nuevo-x" + dead + "-a1B2c3"));  // not of the pattern

    workbook::removeDeadDrafts(dir.path());

    EXPECT_EQ(names(dir.path()),
              (std::set<std::string>{"libro-nuevo-" + kOwn + "-d4E5f6", "new-workbook-Ef34Gh",
                                     "otro-archivo-viejo", "libro-nuevo-x" + dead + "-a1B2c3"}));
}

TEST(Leftovers, PartialCopiesOfEndedProcessesGoThoseOfLiveOnesStay) {
    testsupport::TempDir dir;
    const fs::path target = dir.path() / "Reporte de Riruzozs.xls";
    const pid_t dead = deadPid();
    touch(target);
    touch(workbook::partialCopy(target, dead, 1));
    touch(workbook::partialCopy(target, dead, 7));
    touch(workbook::partialCopy(target, ::getpid(), 2));
    touch(workbook::partialCopy(dir.path() / "Registros de Facturación.xls", dead, 1));

    workbook::removeDeadPartials(target);

    EXPECT_EQ(names(dir.path()),
              (std::set<std::string>{
                  "Reporte de Riruzozs.xls", ".Reporte de Riruzozs.xls.partial-" + kOwn + "-2",
                  ".Registros de Facturación.xls.partial-" + std::to_string(dead) + "-1"}));
}

// The next report does it: its draft starts after the dead drafts are gone,
// and its copy after the dead copies of its file are.
TEST(Leftovers, TheNextReportRemovesWhatKilledReportsLeft) {
    testsupport::TempDir dir;
    const fs::path drafts = dir.path() / "tmp";
    fs::create_directory(drafts);
    const fs::path target = dir.path() / "Registros de Facturación.xls";
    const pid_t dead = deadPid();
    touch(drafts / ("libro-nuevo-" + std::to_string(dead) + "-Zz9Yy8"));
    touch(workbook::partialCopy(target, dead, 3));

    const std::string previous = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", drafts.c_str(), 1);
    {
        workbook::NewWorkbook book;
        book.setValue(1, 1, "TR");
        book.saveAs(target);
    }
    previous.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", previous.c_str(), 1);

    EXPECT_TRUE(fs::is_empty(drafts));
    EXPECT_EQ(names(dir.path()), (std::set<std::string>{"Registros de Facturación.xls", "tmp"}));
}

}  // namespace
