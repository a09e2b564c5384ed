// Headers and footers that keep their size: the edit of a sheet's XML in
// pieces of any size, and the rewriting of a whole saved workbook.

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zip.h>

#include "footer_scale_edit.h"
#include "footer_size.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using workbook::FooterScaleEdit;

// The text edited when it arrives in the given pieces.
std::string editedInPieces(const std::vector<std::string_view>& pieces) {
    // Feeds every piece into one edit and one output; finish then writes out whatever the edit
    // held back while waiting for more input.
    FooterScaleEdit edit;
    std::string out;
    for (std::string_view piece : pieces)
        edit.feed(piece, out);
    edit.finish(out);
    return out;
}

// Each case is edited whole, split in two at every position and fed byte by byte, and every time
// it must come out the same. The output may grow by at most kMostAdded.
TEST(FooterScaleEditTest, EditsTheFirstHeaderFooterTagWherePiecesSplitIt) {
    // The cases: the attribute goes right after the element name; a scaleWithDoc that is already
    // there only gets its value set to 0, keeping its quotes and spacing; a ">" inside a quoted
    // value does not end the tag; only the first tag is edited; and input with no complete tag
    // (escaped text, a name cut short, a tag never closed) passes unchanged.
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"the library's tag",
         "<sheetData/><headerFooter><oddFooter>&amp;L</oddFooter></headerFooter>",
         "<sheetData/><headerFooter "
         "scaleWithDoc=\"0\"><oddFooter>&amp;L</oddFooter></headerFooter>"},
        {"other attributes",
         "<a/><headerFooter differentFirst=\"1\"\n alignWithMargins='0'></headerFooter>",
         "<a/><headerFooter scaleWithDoc=\"0\" differentFirst=\"1\"\n "
         "alignWithMargins='0'></headerFooter>"},
        {"scaling already told", "<headerFooter alignWithMargins=\"0\" scaleWithDoc = 'true'>x",
         "<headerFooter alignWithMargins=\"0\" scaleWithDoc = '0'>x"},
        {"empty value", "<headerFooter scaleWithDoc=\"\"/>", "<headerFooter scaleWithDoc=\"0\"/>"},
        {"an empty element", "<headerFooter/><x/>", "<headerFooter scaleWithDoc=\"0\"/><x/>"},
        {"a > in a value", "<headerFooter a=\"1>2\" b='>'>end",
         "<headerFooter scaleWithDoc=\"0\" a=\"1>2\" b='>'>end"},
        {"a name that only starts alike", "<headerFooterX/><headerFooter\t>",
         "<headerFooterX/><headerFooter scaleWithDoc=\"0\"\t>"},
        {"only the first tag", "<headerFooter></headerFooter><headerFooter>",
         "<headerFooter scaleWithDoc=\"0\"></headerFooter><headerFooter>"},
        {"no tag", "<worksheet><c>&lt;headerFooter&gt;</c></worksheet><headerFoo",
         "<worksheet><c>&lt;headerFooter&gt;</c></worksheet><headerFoo"},
        {"a tag never finished", "<x/><headerFooter a=\">\"", "<x/><headerFooter a=\">\""},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string_view in = c.in;
        EXPECT_EQ(editedInPieces({in}), c.out);
        EXPECT_LE(c.out.size(), c.in.size() + FooterScaleEdit::kMostAdded);
        // Splits at 0 and at in.size() put an empty piece first or last.
        for (size_t split = 0; split <= in.size(); ++split) {
            SCOPED_TRACE("split at " + std::to_string(split));
            EXPECT_EQ(editedInPieces({in.substr(0, split), in.substr(split)}), c.out);
        }
        std::vector<std::string_view> bytes;
        for (size_t at = 0; at < in.size(); ++at)
            bytes.push_back(in.substr(at, 1));
        EXPECT_EQ(editedInPieces(bytes), c.out);
    }
}

struct ArchiveDiscarder {
    void operator()(zip_t* archive) const noexcept { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscarder>;

struct Part {
    std::string name;
    std::string content;
    bool stored = false;  // kept uncompressed in the file
};

// Writes the parts in the given order, compressed by libzip's default method unless a part is
// marked stored.
void writeZip(const fs::path& file, const std::vector<Part>& parts) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const Part& part : parts) {
        zip_source_t* source =
            zip_source_buffer(archive, part.content.data(), part.content.size(), 0);
        zip_int64_t index = zip_file_add(archive, part.name.c_str(), source, 0);
        ASSERT_GE(index, 0);
        if (part.stored)
            zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Every part, in order, read from a file checked whole.
std::vector<Part> readZip(const fs::path& file) {
    int code = 0;
    // ZIP_CHECKCONS checks the archive's structure when it is opened.
    Archive archive(zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    EXPECT_TRUE(archive) << "zip error " << code;
    std::vector<Part> parts;
    if (!archive)
        return parts;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        zip_stat_t stat;
        EXPECT_EQ(zip_stat_index(archive.get(), index, 0, &stat), 0);
        Part part{stat.name, std::string(stat.size, '\0')};
        zip_file_t* entry = zip_fopen_index(archive.get(), index, 0);
        EXPECT_NE(entry, nullptr);
        if (!entry)
            continue;
        EXPECT_EQ(zip_fread(entry, part.content.data(), stat.size),
                  static_cast<zip_int64_t>(stat.size));
        char more;
        // Reading one more byte must give 0 bytes: the entry's end is reached, and libzip checks
        // the data there.
        EXPECT_EQ(zip_fread(entry, &more, 1), 0);  // and its checksum is right
        zip_fclose(entry);
        parts.push_back(std::move(part));
    }
    return parts;
}

// A sheet of that many rows, its footer settings after them as the format
// orders them, so that they come late in the stream.
std::string sheetXml(int rows) {
    // Each cell's text holds an escaped "<headerFooter>" that the edit must leave alone, plus a
    // number that differs from row to row.
    std::string xml = "<?xml version=\"1.0\"?>\n<worksheet><sheetData>";
    for (int row = 1; row <= rows; ++row)
        xml += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
               "\" t=\"inlineStr\"><is><t>&lt;headerFooter&gt; " + std::to_string(row * 7919) +
               "</t></is></c></row>";
    return xml +
           "</sheetData><headerFooter><oddFooter>&amp;CPágina &amp;P</oddFooter>"
           "</headerFooter></worksheet>";
}

std::string withScale(std::string xml) {
    // 13 is the length of "<headerFooter", so the attribute goes right after the name, before its
    // ">".
    xml.insert(xml.find("<headerFooter>") + 13, " scaleWithDoc=\"0\"");
    return xml;
}

std::vector<std::string> folderContents(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct FooterSizeTest : ::testing::Test {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "libro.xlsx";
};

// The picture is 300000 bytes of varied values, kept stored. One sheet is compressed and one is
// stored. The relationships and workbook parts contain a headerFooter but are not sheets, so they
// must come back byte for byte. The test then checks that the first entry is still
// [Content_Types].xml and that no other file is left in the folder.
TEST_F(FooterSizeTest, EverySheetIsEditedAndEveryOtherPartKeptAsItWas) {
    std::string picture;
    for (int at = 0; at < 300000; ++at)
        picture += static_cast<char>((at * 2654435761u) >> 24);
    const std::vector<Part> before = {
        {"[Content_Types].xml", "<Types/>"},
        {"xl/worksheets/sheet1.xml", sheetXml(40000)},  // many pieces of the stream
        {"xl/worksheets/_rels/sheet1.xml.rels", "<Relationships><headerFooter/></Relationships>"},
        {"xl/media/image1.png", picture, true},
        {"xl/worksheets/sheet2.xml", sheetXml(1), true},
        {"xl/workbook.xml", "<workbook><headerFooter/></workbook>"},
    };
    writeZip(file, before);

    workbook::keepFooterSize(file);

    // The sheets may come last in the new file; the file's own list finds them.
    std::map<std::string, std::string> after;
    for (Part& part : readZip(file))
        after[part.name] = std::move(part.content);
    ASSERT_EQ(after.size(), before.size());
    for (const Part& part : before) {
        SCOPED_TRACE(part.name);
        // Only names starting "xl/worksheets/sheet" count as sheets; "xl/worksheets/_rels/…" does
        // not.
        bool sheet = part.name.starts_with("xl/worksheets/sheet");
        EXPECT_EQ(after[part.name], sheet ? withScale(part.content) : part.content);
    }
    EXPECT_EQ(readZip(file).front().name, "[Content_Types].xml");
    EXPECT_EQ(folderContents(dir.path()), std::vector<std::string>{"libro.xlsx"});
}

// Each case must fail with its reason in the message, leave the file as it was (or still missing)
// and leave the folder's listing unchanged.
TEST_F(FooterSizeTest, AFileThatCantBeRewrittenIsLeftAsItWas) {
    // A sheet whose bytes no longer match their checksum: the failure comes
    // halfway through writing the new file.
    std::string sheet = sheetXml(2000);
    writeZip(file,
             {{"[Content_Types].xml", "<Types/>"}, {"xl/worksheets/sheet1.xml", sheet, true}});
    std::string damaged = testsupport::read_file(file);
    // The sheet is stored, so its text lies in the file as it is; changing one byte of the first
    // row's text breaks the checksum that the entry keeps.
    damaged[damaged.find("&lt;headerFooter&gt; 7919")] = '#';
    const fs::path damagedFile = dir.write("dañado.xlsx", damaged);
    const fs::path notAZip = dir.write("texto.xlsx", "registro;importe\n");

    struct Case {
        const char* name;
        fs::path file;
        std::string reason;  // a part of the reason
    } cases[] = {
        {"a damaged sheet", damagedFile, "CRC"},
        {"not a workbook", notAZip, "no es un libro"},
        {"no file", dir.path() / "ninguno.xlsx", "no existe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file's state and the folder's listing are taken before the call so that they can be
        // compared after the failure.
        const bool existed = fs::exists(c.file);
        const std::string content = existed ? testsupport::read_file(c.file) : "";
        const std::vector<std::string> folder = folderContents(dir.path());
        try {
            workbook::keepFooterSize(c.file);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.reason), std::string::npos)
                << failure.what();
        }
        EXPECT_EQ(fs::exists(c.file), existed);
        if (existed) {
            EXPECT_EQ(testsupport::read_file(c.file), content);
        }
        EXPECT_EQ(folderContents(dir.path()), folder);  // nothing left beside it
    }
}

}  // namespace
