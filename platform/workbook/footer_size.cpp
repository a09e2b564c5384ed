#include "footer_size.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zip.h>

#include "file_failure.h"
#include "footer_scale_edit.h"
#include "zip_failure.h"

namespace workbook {

namespace {

struct ArchiveDiscarder {
    void operator()(zip_t* archive) const noexcept { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscarder>;

constexpr std::size_t kChunk = 1 << 16;

bool isSheet(std::string_view name) {
    return name.starts_with("xl/worksheets/sheet") && name.ends_with(".xml");
}

// One sheet of the old file, edited as the new file is written: the archive
// library reads it through sheetSource.
struct SheetStream {
    zip_t* oldFile = nullptr;  // open on the file as it was before
    zip_uint64_t index = 0;
    zip_uint64_t size = 0;  // of the old sheet
    zip_file_t* entry = nullptr;
    FooterScaleEdit edit;
    std::vector<char> chunk;
    std::string ready;  // edited bytes not given yet, from `given` on
    std::size_t given = 0;
    bool ended = false;
    zip_error_t error;

    SheetStream() { zip_error_init(&error); }
    ~SheetStream() {
        close();
        zip_error_fini(&error);
    }

    void close() {
        if (entry)
            zip_fclose(entry);
        entry = nullptr;
    }

    zip_int64_t open() {
        entry = zip_fopen_index(oldFile, index, 0);
        if (!entry) {
            zip_error_t* failure = zip_get_error(oldFile);
            zip_error_set(&error, zip_error_code_zip(failure), zip_error_code_system(failure));
            return -1;
        }
        edit = FooterScaleEdit{};
        chunk.resize(kChunk);
        ready.clear();
        given = 0;
        ended = false;
        return 0;
    }

    zip_int64_t read(void* data, zip_uint64_t length) {
        while (given == ready.size() && !ended) {
            ready.clear();
            given = 0;
            const zip_int64_t got = zip_fread(entry, chunk.data(), chunk.size());
            if (got < 0) {
                zip_error_t* failure = zip_file_get_error(entry);
                zip_error_set(&error, zip_error_code_zip(failure), zip_error_code_system(failure));
                return -1;
            }
            if (got == 0) {
                edit.finish(ready);
                ended = true;
            } else {
                edit.feed({chunk.data(), static_cast<std::size_t>(got)}, ready);
            }
        }
        const std::size_t count = std::min<std::size_t>(length, ready.size() - given);
        std::memcpy(data, ready.data() + given, count);
        given += count;
        return static_cast<zip_int64_t>(count);
    }

    zip_int64_t stat(void* data) {
        zip_stat_t* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        // The size is told before the sheet is read: at most this. The
        // library counts the bytes it is given for the file, and uses this
        // only to know whether the entry needs the large-file form.
        stat->valid = ZIP_STAT_SIZE;
        stat->size = size + FooterScaleEdit::kMostAdded;
        return sizeof(zip_stat_t);
    }
};

zip_int64_t sheetSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    SheetStream& sheet = *static_cast<SheetStream*>(state);
    try {
        switch (command) {
            case ZIP_SOURCE_OPEN:
                return sheet.open();
            case ZIP_SOURCE_READ:
                return sheet.read(data, length);
            case ZIP_SOURCE_CLOSE:
                sheet.close();
                return 0;
            case ZIP_SOURCE_STAT:
                return sheet.stat(data);
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&sheet.error, data, length);
            case ZIP_SOURCE_FREE:
                delete &sheet;
                return 0;
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(
                    ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                    ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
            default:
                zip_error_set(&sheet.error, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    } catch (const std::bad_alloc&) {
        zip_error_set(&sheet.error, ZIP_ER_MEMORY, 0);
        return -1;
    } catch (...) {  // nothing may be thrown through the library
        zip_error_set(&sheet.error, ZIP_ER_INTERNAL, 0);
        return -1;
    }
}

std::string openFailure(int code, const std::filesystem::path& place) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zipFailure(&error, place);
    zip_error_fini(&error);
    return text;
}

}  // namespace

void keepFooterSize(const std::filesystem::path& file) {
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    auto fail = [&](const std::string& reason) { throw std::runtime_error(reason); };

    // zip_close writes the new file beside the old one and renames it into
    // place; the reader keeps the old one open until the new one is whole.
    int code = 0;
    Archive oldFile(zip_open(file.c_str(), ZIP_RDONLY, &code));
    if (!oldFile)
        fail(code == ZIP_ER_NOZIP   ? "no es un libro"
             : code == ZIP_ER_NOENT ? fileFailureReason(ENOENT, file)
                                    : openFailure(code, file));
    Archive newFile(zip_open(file.c_str(), 0, &code));
    if (!newFile)
        fail(openFailure(code, file));

    const zip_int64_t count = zip_get_num_entries(oldFile.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(oldFile.get(), index, 0, &stat) != 0)
            fail(zipFailure(zip_get_error(oldFile.get()), file));
        if (!isSheet(stat.name))
            continue;
        auto sheet = std::make_unique<SheetStream>();
        sheet->oldFile = oldFile.get();
        sheet->index = index;
        sheet->size = stat.size;
        zip_source_t* source = zip_source_function(newFile.get(), sheetSource, sheet.get());
        if (!source)
            fail(zipFailure(zip_get_error(newFile.get()), folder));
        sheet.release();  // the source frees it
        // The sheet goes in as a new entry of the same name: the library
        // compresses a replaced entry at its slowest level whatever it is
        // told, and the sheet is most of the file's size and writing time.
        zip_int64_t added = -1;
        if (zip_delete(newFile.get(), index) == 0)
            added = zip_file_add(newFile.get(), stat.name, source, 0);
        if (added < 0) {
            zip_source_free(source);
            fail(zipFailure(zip_get_error(newFile.get()), folder));
        }
        if (zip_set_file_compression(newFile.get(), added, ZIP_CM_DEFLATE, 1) != 0)
            fail(zipFailure(zip_get_error(newFile.get()), folder));
    }
    if (zip_close(newFile.get()) != 0)
        fail(zipFailure(zip_get_error(newFile.get()), folder));
    newFile.release();  // closed, and freed by zip_close
}

}  // namespace workbook
