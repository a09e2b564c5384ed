/*
 * Reads a zip archive into memory as a list of named parts, and writes such a list back out as a
 * new archive. read checks the path, opens the archive read-only and copies each entry that is not
 * a folder, whole, into a PackagePart, keeping archive order. Every failure becomes a
 * WorkbookError naming the file. find looks a part up by its exact name. write adds each part's
 * bytes as a buffer source, and the archive reaches the disk only in zip_close. The libzip handles
 * are held by unique_ptrs, so a throw at any step still releases them.
 */
#include "package.h"

#include <memory>

#include <zip.h>

#include "file_failure.h"
#include "workbook_error.h"
#include "zip_failure.h"

namespace workbook {

namespace {

// An open archive; one that was never closed successfully is discarded, so
// nothing of it reaches the disk.
struct ArchiveDiscarder {
    void operator()(zip_t* archive) const noexcept { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscarder>;

// Closes an entry opened by zip_fopen_index when the Entry leaves scope, also when a short read
// makes failToRead throw.
struct EntryCloser {
    void operator()(zip_file_t* entry) const noexcept { zip_fclose(entry); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// zip_open reports its failure as a bare code, with no archive to hold an error, so a temporary
// zip_error_t is built from the code, formatted by zipFailure and finalized before the text is
// returned.
std::string openErrorText(int code, const std::filesystem::path& place) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zipFailure(&error, place);
    zip_error_fini(&error);
    return text;
}

// Formats the error that the archive's last failing call left on it.
std::string archiveErrorText(zip_t* archive, const std::filesystem::path& place) {
    return zipFailure(zip_get_error(archive), place);
}

// The reason goes both into the message that cannotOpen builds and into the error itself.
[[noreturn]] void failToRead(const std::filesystem::path& file, const std::string& reason) {
    throw WorkbookError(cannotOpen(file, reason), reason);
}

}  // namespace

// The existence and folder checks come first so that those two cases get their own reasons rather
// than a libzip code. The error_code overloads keep these calls from throwing: a path whose status
// can't be read counts as missing. Of the zip_open failures, only ZIP_ER_NOZIP (not a zip archive)
// becomes "no es un libro"; libzip describes every other code.
Package Package::read(const std::filesystem::path& file) {
    std::error_code status;
    if (!std::filesystem::exists(file, status))
        failToRead(file, "el archivo no existe");
    if (std::filesystem::is_directory(file, status))
        failToRead(file, "es una carpeta");

    int code = 0;
    Archive archive(zip_open(file.c_str(), ZIP_RDONLY, &code));
    if (!archive)
        failToRead(file, code == ZIP_ER_NOZIP ? "no es un libro" : openErrorText(code, file));

    Package package;
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        // With flags 0 the stat gives the entry's name and its uncompressed size.
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0)
            failToRead(file, archiveErrorText(archive.get(), file));
        std::string name = stat.name;
        if (name.ends_with('/'))
            continue;  // a folder entry carries nothing of the workbook
        // The buffer is sized to the uncompressed size before reading, so a single zip_fread must
        // fill it. A part of 1200 bytes must read back exactly 1200; a shorter read, or an entry
        // that won't open, fails the whole read.
        PackagePart part{std::move(name), std::string(stat.size, '\0')};
        Entry entry(zip_fopen_index(archive.get(), index, 0));
        if (!entry || zip_fread(entry.get(), part.content.data(), stat.size) !=
                          static_cast<zip_int64_t>(stat.size))
            failToRead(file, "no se puede leer su parte " + part.name + ": " +
                                 archiveErrorText(archive.get(), file));
        package.parts_.push_back(std::move(part));
    }
    // The parts keep the archive's order, without its folder entries.
    return package;
}

// Linear search that returns the first part with exactly that name, or nullptr. The pointer points
// into parts_, so it lasts only while that vector is not changed.
PackagePart* Package::find(std::string_view name) {
    for (PackagePart& part : parts_)
        if (part.name == name)
            return &part;
    return nullptr;
}

// Reuses the non-const search; that search only reads, so the cast leads to no change of a const
// object.
const PackagePart* Package::find(std::string_view name) const {
    return const_cast<Package*>(this)->find(name);
}

void Package::write(const std::filesystem::path& file) const {
    auto fail = [&](const std::string& reason) {
        throw WorkbookError(cannotSave(file, reason), reason);
    };
    std::error_code status;
    if (std::filesystem::is_directory(file, status))
        fail("una carpeta de ese nombre ocupa su lugar");

    // The archive is assembled in memory and written by zip_close into a
    // temporary file beside the target, which then replaces the target.
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    // ZIP_TRUNCATE starts an empty archive even when the file exists, and nothing is written
    // before zip_close. Errors name the folder because the file written first lands there.
    int code = 0;
    Archive archive(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive)
        fail(openErrorText(code, folder));
    for (const PackagePart& part : parts_) {
        // With freep 0 the source neither copies nor frees the bytes; zip_close reads them later,
        // so parts_ must stay as it is until then.
        zip_source_t* source =
            zip_source_buffer(archive.get(), part.content.data(), part.content.size(), 0);
        if (!source)
            fail(archiveErrorText(archive.get(), folder));
        // The archive takes the source only when zip_file_add succeeds; otherwise it is still ours
        // and is freed here. ZIP_FL_ENC_UTF_8 marks the names as UTF-8.
        if (zip_file_add(archive.get(), part.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            fail(archiveErrorText(archive.get(), folder));
        }
    }
    // If zip_close fails the handle stays open, so its error can still be read, and the Archive
    // then discards it.
    if (zip_close(archive.get()) != 0)
        fail(archiveErrorText(archive.get(), folder));
    // Without this the deleter would call zip_discard on a handle that zip_close already freed.
    archive.release();  // closed, and freed by zip_close
}

}  // namespace workbook
