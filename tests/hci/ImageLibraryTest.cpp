/*
 * Checks that pictures are found by name and rendered at the asked size, scale and button state. A
 * button has one SVG source, named by its stem, and a suffix such as "_R" chooses the state its
 * colours are changed for; other pictures go by their full name. Most checks turn the pixmap into
 * an image of one fixed format through imageOf and then compare or count pixels. The two name
 * lists at the top feed the checks that walk over all pictures, so a picture added to the pages
 * belongs there too.
 */
#include "zerOdori/platform/ImageLibrary.h"

#include "support/TempLogFolder.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <string>

namespace {

using Corvane::HCI::Platform::ImageLibrary;

// Every picture-button stem the pages give their buttons.
const QStringList C_BUTTON_STEMS = {
    "Edit_select", "Edit_resize",  "Edit_rotate",   "Edit_cut",     "Edit_copy",
    "Edit_paste",  "Edit_erase",   "Edit_swatches", "Edit_addpage", "Edit_deletepage",
    "Edit_ZoomIn", "Edit_ZoomOut", "Edit_redo",     "Edit_undo",    "Pens_Find",
    "Pens_Delete", "Pens_Demote",  "ArrowUp",       "ArrowDown",    "CaptureL",
    "EditL",       "HelpL",        "Capture",       "PensC",        "FilesC",
    "SaveC",       "EditC",        "FlipchartsC",   "HelpC",
};

// Appended to each stem, as in "Capture_R". "_R" is the rest state, whose ink the recolouring
// tests look for.
const QStringList C_STATE_SUFFIXES = {"_R", "_H", "_S", "_A"};

// Every single picture, as the pages name it.
const QStringList C_SINGLE_PICTURES = {
    "LogoPelmo_C.png",     "FlipCharts_red_R",     "FlipCharts_purple_R", "FlipCharts_green_R",
    "FlipCharts_orange_R", "FlipCharts_virtual_R", "FlipCharts_U",        "Pens_BlackInk",
    "Pens_BlueInk",        "Pens_GreenInk",        "Pens_RedInk",         "Pens_Rangebar_6",
    "Pens_Rangebar_5",     "Pens_Rangebar_4",      "Pens_Rangebar_3",     "Pens_Rangebar_warning",
    "Pens_Rangebar_Alert", "Pens_Sleep_black",     "Pens_Sleep_blue",     "Pens_Sleep_green",
    "Pens_Sleep_red",      "Pens_Battery_ok",      "Pens_Battery_A",      "Pens_Paper_ok",
    "Pens_Paper_A",        "Landing_Halvern",      "LogoHalvern_R",       "dongle_ok",
    "dongle_error",
};

// Image equality depends on the format as well as the pixels, so both sides of a comparison are
// brought to the same one.
QImage imageOf(const QString& name, const QSize& size = QSize(32, 32))
{
    return ImageLibrary::pixmap(name, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The most frequent colour among the image's opaque pixels, on a 16-level grid.
QColor dominantColour(const QImage& image)
{
    // Similar colours are counted together, but a real pixel is remembered for each group, since
    // the group's key is no usable colour.
    QHash<QRgb, int> counts;
    QHash<QRgb, QRgb> sample;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Partly transparent pixels are left out; at the edges of shapes they would add
            // blended colours.
            if (qAlpha(pixel) < 255) {
                continue;
            }
            // Dividing by 16 puts channel values 176 to 191 into level 11, so slight shading does
            // not split one surface into many colours.
            const QRgb bucket = qRgb(qRed(pixel) / 16, qGreen(pixel) / 16, qBlue(pixel) / 16);
            ++counts[bucket];
            sample[bucket] = pixel;
        }
    }
    QRgb best = 0;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // On a tie the group met first stays, and the order of a QHash is not fixed; the picture
        // needs one clearly leading colour.
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    // The result is the last pixel seen in the winning group, not an average. Without opaque
    // pixels it is an invalid colour, which callers must check.
    return bestCount > 0 ? QColor(sample.value(best)) : QColor();
}

TEST(ImageLibraryTest, EveryNamedPictureAndButtonStateRenders)
{
    QStringList names = C_SINGLE_PICTURES;
    for (const QString& stem : C_BUTTON_STEMS) {
        for (const QString& suffix : C_STATE_SUFFIXES) {
            names << stem + suffix;
        }
    }
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(ImageLibrary::exists(name));
        EXPECT_FALSE(ImageLibrary::naturalSize(name).isEmpty());
        const QPixmap natural = ImageLibrary::pixmap(name);
        ASSERT_FALSE(natural.isNull());
        // Without a size or scale the pixmap comes out at the source's own size, one device pixel
        // to each unit.
        EXPECT_EQ(natural.size(), ImageLibrary::naturalSize(name));
        EXPECT_FALSE(ImageLibrary::icon(name).isNull());
    }
}

// A source drawn in a colour the recolouring misses would keep its rest look in
// every state, only the plate behind it changing.
TEST(ImageLibraryTest, EveryButtonSourceIsDrawnInTheRecolouredInk)
{
    // The colour is sought as text in the SVG, so it must be spelled exactly like this, in
    // hexadecimal; the same colour written another way fails. It is the restInk value of
    // EveryStateButRestRecoloursThePicture.
    for (const QString& stem : C_BUTTON_STEMS) {
        SCOPED_TRACE(stem.toStdString());
        QFile source(":/images/" + stem + ".svg");
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        EXPECT_TRUE(source.readAll().contains("#475569"));
    }
}

TEST(ImageLibraryTest, TheFourStatesOfAButtonDifferInPixels)
{
    for (const QString& stem : C_BUTTON_STEMS) {
        SCOPED_TRACE(stem.toStdString());
        QList<QImage> states;
        for (const QString& suffix : C_STATE_SUFFIXES) {
            states << imageOf(stem + suffix);
        }
        for (int i = 0; i < states.size(); ++i) {
            // Starting at i + 1 compares each pair once: four states make six comparisons.
            for (int j = i + 1; j < states.size(); ++j) {
                EXPECT_NE(states[i], states[j]) << C_STATE_SUFFIXES[i].toStdString() << " and "
                                                << C_STATE_SUFFIXES[j].toStdString();
            }
        }
    }
}

// The match is exact, alpha included. A colour from qRgb() is fully opaque, so blended edge pixels
// do not count.
int pixelsOfColour(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// The picture itself changes colour, not only the plate behind it: no state
// but rest shows the rest ink.
TEST(ImageLibraryTest, EveryStateButRestRecoloursThePicture)
{
    const QRgb restInk = qRgb(0x47, 0x55, 0x69);
    for (const QString& stem : C_BUTTON_STEMS) {
        SCOPED_TRACE(stem.toStdString());
        // Finding the ink at rest gives the zero counts below their meaning: a picture that never
        // showed it would pass them without being recoloured.
        EXPECT_GT(pixelsOfColour(imageOf(stem + "_R", QSize(64, 64)), restInk), 0);
        for (const QString suffix : {"_H", "_S", "_A"}) {
            SCOPED_TRACE(suffix.toStdString());
            EXPECT_EQ(pixelsOfColour(imageOf(stem + suffix, QSize(64, 64)), restInk), 0);
        }
    }
}

// The names cover an unknown picture, an unknown stem with a valid suffix, a suffix without a
// stem, an empty name, a known stem with an unknown suffix, and a valid suffix followed by a stray
// character. Each gives a null or empty result.
TEST(ImageLibraryTest, AMissingNameGivesNothing)
{
    for (const QString name :
         {"NoSuchPicture", "NoSuchStem_R", "_H", "", "Capture_X", "Capture_R_"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(ImageLibrary::pixmap(name).isNull());
        EXPECT_TRUE(ImageLibrary::pixmap(name, QSize(16, 16), 2.0).isNull());
        EXPECT_FALSE(ImageLibrary::exists(name));
        EXPECT_TRUE(ImageLibrary::naturalSize(name).isEmpty());
        EXPECT_TRUE(ImageLibrary::icon(name).isNull());
    }
}

using ImageLibraryLogTest = Corvane::TEST::TempLogFolder;

// Three rounds of three calls make nine failed lookups but a single log line, whatever the call,
// size or scale.
TEST_F(ImageLibraryLogTest, AMissingNameIsReportedOnceAsAWarning)
{
    // The name is used by no other test here; an earlier lookup could already have spent its one
    // report.
    const QString name = "NeverDrawnPicture_H";
    for (int lookup = 0; lookup < 3; ++lookup) {
        EXPECT_TRUE(ImageLibrary::pixmap(name).isNull());
        EXPECT_TRUE(ImageLibrary::pixmap(name, QSize(20, 20), 2.0).isNull());
        EXPECT_TRUE(ImageLibrary::icon(name).isNull());
    }
    EXPECT_EQ(logCount(name.toStdString()), 1);
    EXPECT_EQ(logCount("ERROR: "), 0);
    // The count alone does not show the level, so the line that names the picture is checked for
    // it.
    for (const std::string& line : logLines()) {
        if (line.find(name.toStdString()) != std::string::npos) {
            EXPECT_NE(line.find("WARNING: "), std::string::npos) << line;
        }
    }
}

// Both kinds of name are tried. In "Capture_S.png" the extension has to go before "_S" can be read
// as the state at the end.
TEST(ImageLibraryTest, AFileExtensionIsDropped)
{
    EXPECT_EQ(imageOf("LogoPelmo_C.png"), imageOf("LogoPelmo_C"));
    EXPECT_EQ(imageOf("Capture_S.png"), imageOf("Capture_S"));
}

// Channels are given from 0 to 1, and the tolerance of 0.02 is about five of 255 levels: a red of
// 0.73 accepts 182 to 191. That is finer than the 16-level groups, which works because
// dominantColour returns a real pixel.
TEST(ImageLibraryTest, APadIconCarriesItsPadColour)
{
    struct Case {
        const char* name;
        double red, green, blue;
    };
    const Case cases[] = {
        {"FlipCharts_red_R", 0.73, 0.0, 0.19},     {"FlipCharts_purple_R", 0.40, 0.11, 0.57},
        {"FlipCharts_green_R", 0.0, 0.54, 0.24},   {"FlipCharts_orange_R", 0.93, 0.52, 0.10},
        {"FlipCharts_virtual_R", 0.0, 0.66, 0.78}, {"FlipCharts_U", 0.43, 0.634, 0.66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor dominant = dominantColour(imageOf(c.name, QSize(64, 64)));
        ASSERT_TRUE(dominant.isValid());
        EXPECT_NEAR(dominant.redF(), c.red, 0.02);
        EXPECT_NEAR(dominant.greenF(), c.green, 0.02);
        EXPECT_NEAR(dominant.blueF(), c.blue, 0.02);
    }
}

// The size asked for is in logical units and the pixmap holds that size times the ratio: 40 by 20
// at 1.5 gives 60 by 30 pixels. The ratio is stored in the pixmap, so dividing by it leads back to
// the logical size.
TEST(ImageLibraryTest, ThePixmapIsRenderedAtTheDevicePixelRatio)
{
    struct Case {
        QSize logical;
        qreal ratio;
        QSize device;
    };
    const Case cases[] = {
        {QSize(48, 48), 1.0, QSize(48, 48)},
        {QSize(48, 48), 2.0, QSize(96, 96)},
        {QSize(40, 20), 1.5, QSize(60, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        const QPixmap pixmap = ImageLibrary::pixmap("HelpC_S", c.logical, c.ratio);
        EXPECT_EQ(pixmap.size(), c.device);
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), c.ratio);
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), c.logical);
    }
    // Drawn afresh at the finer scale, not a blown-up copy of the coarse one.
    EXPECT_EQ(imageOf("HelpC_R", QSize(96, 96)), ImageLibrary::pixmap("HelpC_R", QSize(24, 24), 4.0)
                                                     .toImage()
                                                     .convertToFormat(QImage::Format_ARGB32));
}

TEST(ImageLibraryTest, TheNaturalSizeIsTheSourcesOwn)
{
    // An empty size asks for the source's own, which the ratio still multiplies.
    EXPECT_EQ(ImageLibrary::pixmap("Capture_R", QSize(), 2.0).size(),
              ImageLibrary::naturalSize("Capture_R") * 2);
    // A state and the bare stem come from the same source, so they share one natural size.
    EXPECT_EQ(ImageLibrary::naturalSize("Capture_H"), ImageLibrary::naturalSize("Capture"));
}

TEST(ImageLibraryTest, APictureKeepsItsShapeInASizeOfAnotherShape)
{
    // A square picture in a wide pixmap: centred, the side strips left clear.
    const QImage wide = imageOf("HelpC_S", QSize(96, 48));
    ASSERT_EQ(wide.size(), QSize(96, 48));
    // The square fits the height of 48 and is centred, so it starts at (96 - 48) / 2 = 24 and ends
    // before 72. Columns 5 and 90 lie outside it, and column 48 is in its middle.
    EXPECT_EQ(qAlpha(wide.pixel(5, 24)), 0);
    EXPECT_EQ(qAlpha(wide.pixel(90, 24)), 0);
    EXPECT_EQ(qAlpha(wide.pixel(48, 24)), 255);
}

// The icon must match a direct rendering pixel for pixel, so enlarging a 32 by 32 picture to 64 by
// 64 would not pass.
TEST(ImageLibraryTest, TheIconRendersCrispAtTheAskedScale)
{
    const QIcon icon = ImageLibrary::icon("SaveC_A");
    const QPixmap pixmap = icon.pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(pixmap.size(), QSize(64, 64));
    EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
              ImageLibrary::pixmap("SaveC_A", QSize(32, 32), 2.0)
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
