// The window icons of riruzoz and Zovavidevir: drawn, in the usual sizes,
// and each its own.

#include "program_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

// Converts to ARGB32 so that pixel() carries alpha and the two icons' images compare in the same
// format.
QImage image(const QIcon& icon, int size) {
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A picture counts as blank only when every pixel is fully transparent, the fill each pixmap
// starts with.
bool blank(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                return false;
    return true;
}

TEST(ProgramIcon, EachProgramHasItsOwnDrawnIcon) {
    for (int size : {16, 32, 48}) {
        const QImage dovrane = image(shell::dovraneIcon(), size);
        const QImage salvient = image(shell::salvientIcon(), size);
        EXPECT_EQ(dovrane.size(), QSize(size, size));
        EXPECT_EQ(salvient.size(), QSize(size, size));
        EXPECT_FALSE(blank(dovrane)) << size;
        EXPECT_FALSE(blank(salvient)) << size;
        // The two icons must differ at every size.
        EXPECT_NE(dovrane, salvient) << size;
    }
}

}  // namespace
