/*
 * Checks providePrivateRuntimeFolder: with XDG_RUNTIME_DIR unset it points the variable at a
 * runtime-<uid> folder under TMPDIR, created or tightened to mode 0700, so Qt's RuntimeLocation
 * gives that folder without a warning; a variable already set stays as it is. ScopedVariable sets
 * TMPDIR and XDG_RUNTIME_DIR for one case and puts them back afterwards, and keepWarning gathers
 * Qt's warnings while a temporary message handler is installed.
 */
#include "runtime_folder.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// An environment variable set for the test, put back as it was afterwards.
class ScopedVariable {
public:
    // The old value is read before set runs, so the destructor can restore it; an unset variable
    // is kept as nullopt and is unset again.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedVariable() { set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // nullopt unsets the variable; any other value overwrites it, because the last argument of
    // setenv is 1.
    void set(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

// Qt's warnings while the test looks at the runtime folder.
QString warnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg)
        warnings += message + "\n";
}

// Keeps only the permission bits, so file type and setuid, setgid and sticky bits are dropped; if
// stat fails, the zeroed status gives 0.
mode_t modeOf(const fs::path& folder) {
    struct stat status {};
    stat(folder.c_str(), &status);
    return status.st_mode & 0777;
}

TEST(RuntimeFolder, ASessionWithoutOneGetsAPrivateFolderAndQtNoWarning) {
    struct Case {
        const char* what;
        std::optional<mode_t> before;  // the folder as an earlier start left it
    };
    const Case cases[] = {{"no folder yet", std::nullopt},
                          {"the folder of an earlier start", 0700},
                          {"a folder others may read", 0755}};
    for (const Case& c : cases) {
        testsupport::TempDir temporary;
        // For uid 1000 the folder expected is runtime-1000 directly under the temporary folder.
        const fs::path folder = temporary.path() / ("runtime-" + std::to_string(getuid()));
        if (c.before) {
            fs::create_directory(folder);
            // The 0755 case checks that an existing folder others may read is tightened to 0700,
            // not just reused.
            chmod(folder.c_str(), *c.before);
        }
        ScopedVariable tmpdir("TMPDIR", temporary.path().string());
        ScopedVariable runtime("XDG_RUNTIME_DIR", std::nullopt);

        forms::providePrivateRuntimeFolder();
        EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), folder.string()) << c.what;
        EXPECT_EQ(modeOf(folder), 0700u) << c.what;
        warnings.clear();
        // The handler is installed only around writableLocation and the previous one restored
        // right after, so only Qt's check of the runtime folder is captured.
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        const QString location = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        qInstallMessageHandler(previous);
        EXPECT_EQ(location.toStdString(), folder.string()) << c.what;
        EXPECT_EQ(warnings, "") << c.what;
    }
}

TEST(RuntimeFolder, TheSessionsOwnFolderStays) {
    testsupport::TempDir temporary;
    ScopedVariable runtime("XDG_RUNTIME_DIR", temporary.path().string());
    forms::providePrivateRuntimeFolder();
    // A session's own XDG_RUNTIME_DIR is left pointing at its folder.
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), temporary.path().string());
}

}  // namespace
