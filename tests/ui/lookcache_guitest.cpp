// Panels painted from the look cache look exactly as painted directly, and a panel whose
// look changes is painted with its new look.

#include "ui/canvas.h"
#include "ui/form.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Builds the same scene for every test, so that a picture painted with the cache can be compared
// with one painted without it. Cells 0 to 23 form a grid, 24 and 25 lie in the disabled panel, 26
// and 27 in the box; tests pick cells by these indices.
class LookCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cache outlives a single form, so looks left by an earlier test would keep the count
        // of painted looks from rising.
        ui::Canvas::clearLookCache();
        form.setClientWidth(360);
        form.setClientHeight(160);
        form.show();
        // Cells of every kind of look: fills, bevels, borders, fonts, alignments, a
        // disabled parent, a child clipped by its parent, captions that do not fit.
        ui::Panel *box = form.addPanel();
        box->setBounds(200, 10, 150, 140);
        box->setColor(0xC0C0C0);
        ui::Panel *off = form.addPanel();
        off->setBounds(10, 110, 180, 40);
        // Only the parent is disabled; its two children are not switched off themselves, so their
        // look has to follow from the parent.
        off->setEnabled(false);
        const ui::BevelCut cuts[] = {ui::BevelCut::None, ui::BevelCut::Raised, ui::BevelCut::Lowered};
        const ui::Align aligns[] = {ui::Align::Left, ui::Align::Center, ui::Align::Right};
        const ui::Color colors[] = {0xFFFFFF, 0x00FFFF, 0x8000000F, 0x0000FF};
        // The different moduli mix the properties. Cell 7, for example, lies at (40, 34) with a
        // raised outer and a lowered inner bevel of width 2, centred, without a border, and its
        // long caption has 28 pixels. The font colour differs for every i, so no two grid cells
        // look the same.
        for (int i = 0; i < 24; ++i) {
            ui::Panel *p = form.addPanel();
            p->setBounds(10 + (i % 6) * 30, 10 + (i / 6) * 24, 28, 20);
            p->setColor(colors[i % 4]);
            p->setBevelOuter(cuts[i % 3]);
            p->setBevelInner(cuts[(i / 3) % 3]);
            p->setBevelWidth(1 + i % 2);
            p->setBorder(i % 5 == 0);
            p->setAlignment(aligns[i % 3]);
            p->setFont({i % 2 ? QStringLiteral("Lucida Console") : QStringLiteral("MS Sans Serif"), 11 + i % 3,
                        i % 4 == 1, ui::Color(i * 0x0A0B0C)});
            p->setCaption(i == 7 ? QStringLiteral("viel zu lang") : ui::numberText(i + 1));
            cells.push_back(p);
        }
        for (int i = 0; i < 4; ++i) {
            ui::Panel *p = form.addPanel();
            p->setParent(i < 2 ? off : box);
            // In the box a child spans 130 to 166 of a parent 150 wide, so 16 columns are cut off.
            p->setBounds(i < 2 ? 5 + i * 40 : 130, 5 + (i % 2) * 20, 36, 18); // the box's children stick out
            p->setColor(0xFFFFFF);
            p->setCaption(ui::numberText(40 + i));
            cells.push_back(p);
        }
    }
    // The switch is shared by all canvases and tests often end with it off, so it is turned on
    // again for whatever runs next.
    void TearDown() override { ui::Canvas::setLookCache(true); }

    // Requests a repaint after switching, because the comparison needs a picture made in the
    // chosen mode. Both pictures get the same format, as QImage's equality also looks at the
    // format.
    QImage painted(bool cache)
    {
        ui::Canvas::setLookCache(cache);
        form.canvas()->update();
        return form.grabClient().convertToFormat(QImage::Format_RGB32);
    }
    // The client area rendered at twice the pixel density.
    QImage paintedAt2x(bool cache)
    {
        ui::Canvas::setLookCache(cache);
        form.flush();
        // Twice the pixels at a ratio of 2 keep the logical size. A new QImage is uninitialised,
        // so without the fill any pixel left unpainted could differ at random.
        QImage img(form.canvasWidget()->size() * 2, QImage::Format_RGB32);
        img.setDevicePixelRatio(2);
        img.fill(Qt::black);
        form.canvasWidget()->render(&img);
        return img;
    }

    ui::Form form{QStringLiteral("test")};
    std::vector<ui::Panel *> cells;
};

TEST_F(LookCacheTest, CachedPaintingIsPixelForPixelTheDirectOne)
{
    const QImage direct = painted(false);
    // Read after the direct painting, so the rise checked below belongs to the cached one and
    // proves that the cache was really used.
    const quint64 before = ui::Canvas::looksPainted();
    const QImage cached = painted(true);
    EXPECT_GT(ui::Canvas::looksPainted(), before);
    EXPECT_EQ(cached, direct);
    EXPECT_EQ(painted(true), direct); // now from pixmaps painted before
}

TEST_F(LookCacheTest, EqualCellsShareOnePaintedLook)
{
    painted(true);
    ui::Panel *tpl = cells[1];
    for (int i = 0; i < 200; ++i) {
        ui::Panel *p = form.copyOf(*tpl);
        // Position is the only difference from the template. The size must stay equal, since a
        // panel of another size needs its own look.
        p->setBounds(10 + (i % 10) * 3, 10, tpl->width(), tpl->height());
    }
    const quint64 before = ui::Canvas::looksPainted();
    const QImage cached = painted(true);
    EXPECT_EQ(ui::Canvas::looksPainted(), before);
    EXPECT_EQ(cached, painted(false));
}

TEST_F(LookCacheTest, AtTwiceThePixelDensityThePaintingStaysTheDirectOne)
{
    const QImage direct = paintedAt2x(false);
    // The first call starts from the cleared cache, the second meets whatever the first left
    // there.
    EXPECT_EQ(paintedAt2x(true), direct);
    EXPECT_EQ(paintedAt2x(true), direct);
}

// Every property that changes the look, changed on a cell whose old look is cached.
struct Change {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char *name;
    std::function<void(ui::Panel &)> apply;
};

class LookChangeTest : public LookCacheTest, public ::testing::WithParamInterface<Change> {};

TEST_P(LookChangeTest, ACellPaintsItsNewLook)
{
    // The twin also stays on screen as a sample of the old look, to compare the changed cell with.
    ui::Panel *twin = form.copyOf(*cells[3]); // keeps the old look in the cache
    twin->setBounds(10, 130, cells[3]->width(), cells[3]->height());
    painted(true);
    GetParam().apply(*cells[3]);
    const QImage cached = painted(true);
    const QImage direct = painted(false);
    EXPECT_EQ(cached, direct);
    const QRect r = cells[3]->absoluteRect();
    const QRect t = twin->absoluteRect();
    // Equality with the direct picture would also hold if the change had no visible effect; this
    // check rules that out.
    EXPECT_NE(cached.copy(r), cached.copy(t)) << "the cell still shows its old look";
}

// Each value must differ from what cells[3] starts with: colour 0x0000FF, caption "4", left
// alignment, no outer bevel, bevel width 2, no border, not bold. A value equal to the old one
// would make the comparison with the twin fail.
INSTANTIATE_TEST_SUITE_P(Properties, LookChangeTest,
                         ::testing::Values(Change{"Colour", [](ui::Panel &p) { p.setColor(0x00FF00); }},
                                           Change{"Caption", [](ui::Panel &p) { p.setCaption(QStringLiteral("49")); }},
                                           Change{"FontColour", [](ui::Panel &p) { p.setFontColor(0x0000FF); }},
                                           Change{"Bold", [](ui::Panel &p) { p.setFontBold(!p.fontBold()); }},
                                           Change{"Font",
                                                  [](ui::Panel &p) {
                                                      p.setFont({QStringLiteral("Arial Narrow"), 14, false, 0});
                                                  }},
                                           Change{"Alignment", [](ui::Panel &p) { p.setAlignment(ui::Align::Right); }},
                                           Change{"Bevel",
                                                  [](ui::Panel &p) { p.setBevelOuter(ui::BevelCut::Lowered); }},
                                           Change{"BevelWidth", [](ui::Panel &p) { p.setBevelWidth(3); }},
                                           Change{"Border", [](ui::Panel &p) { p.setBorder(!p.border()); }},
                                           Change{"Size", [](ui::Panel &p) { p.setWidth(p.width() - 6); }},
                                           Change{"Disabled", [](ui::Panel &p) { p.setEnabled(false); }}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
