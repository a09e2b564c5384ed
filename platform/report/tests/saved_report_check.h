#pragma once
// Reading a report window's saved PDF back: its words, and its page rendered
// at the size of the window's own picture, to compare the two.

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "process.h"

namespace report_test {

// The words of a PDF's text, each with the number of times it appears.
inline std::map<std::string, int> wordsOf(const std::string& text) {
    std::map<std::string, int> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        ++words[word];
    return words;
}

// The report on the saved PDF's page (A4 landscape, 842 x 595 points, with
// margins of 15 points, the report scaled to fit them from the top left),
// rendered back at one pixel to the window's pixel: a picture of `size`.
inline QImage pdfPageAsShown(const std::filesystem::path& pdf, QSize size,
                             const std::filesystem::path& workFolder) {
    const double pointsPerPixel = std::min(812.0 / size.width(), 565.0 / size.height());
    const int margin = int(std::lround(15 / pointsPerPixel));
    testsupport::ProcessSpec pdftoppm;
    pdftoppm.program = "pdftoppm";
    pdftoppm.env = {{"PATH", "/usr/bin:/bin"}};
    pdftoppm.args = {"-r",         std::to_string(72 / pointsPerPixel),
                     "-x",         std::to_string(margin),
                     "-y",         std::to_string(margin),
                     "-W",         std::to_string(size.width()),
                     "-H",         std::to_string(size.height()),
                     "-png",       "-singlefile",
                     pdf.string(), (workFolder / "pagina").string()};
    if (testsupport::run_process(pdftoppm).status != 0)
        return QImage();
    return QImage(QString::fromStdString((workFolder / "pagina.png").string()));
}

// How many 8x8 blocks of two pictures of one size have mean colours that
// differ noticeably: text drawn by two engines differs only a little in each
// block, a missing or misplaced mark (a legend's colour marker, a label) much.
// -1 when the sizes differ.
inline int differingBlocks(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return -1;
    int differing = 0;
    for (int top = 0; top + 8 <= x.height(); top += 8)
        for (int left = 0; left + 8 <= x.width(); left += 8) {
            double sum[2][3] = {};
            for (int row = top; row < top + 8; ++row)
                for (int col = left; col < left + 8; ++col)
                    for (int i = 0; i < 2; ++i) {
                        const QRgb pixel = (i == 0 ? x : y).pixel(col, row);
                        sum[i][0] += qRed(pixel);
                        sum[i][1] += qGreen(pixel);
                        sum[i][2] += qBlue(pixel);
                    }
            double most = 0;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(sum[0][c] - sum[1][c]) / 64);
            differing += most > 40;
        }
    return differing;
}

}  // namespace report_test
