// The house style keeps some of Fusion's drawings and stretches its frames;
// what it paints must be what Fusion itself paints, pixel for pixel.
#include "platform/ui/Look.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QStyleOptionTab>
#include <QStyleOptionTitleBar>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The two styles under comparison, with one palette for both, so that a difference in the pixels
// comes from the drawing and not from the colours.
struct Styles {
    std::unique_ptr<QStyle> house{ui::makeHouseStyle()};
    std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
    QPalette palette;

    Styles()
    {
        palette = house->standardPalette();
        // Polishing may change the palette in place, so it has to happen before any test copies
        // the palette into an option.
        house->polish(palette);
    }
};

using Paint = std::function<void(QStyle &style, QPainter &painter)>;

// Runs one paint function with one style on a fresh image. The image needs room for the offset: a
// drawing of 120 by 24 takes at least 123 by 26.
QImage painted(QStyle &style, const QSize &size, const Paint &paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // An opaque ground, so that half-transparent edges are blended with a real colour as they
    // would be in a window.
    image.fill(QColor(0xef, 0xf1, 0xf3));
    QPainter painter(&image);
    painter.translate(3, 2);   // not at the origin, as inside a window
    paint(style, painter);
    return image;
}

// A kept drawing is made on a transparent ground and laid over the real
// one, so a smoothed edge may round one unit otherwise than when drawn on it.
bool sameToRounding(QRgb a, QRgb b)
{
    // Each colour channel may be off by one, so 0xef against 0xf0 passes and 0xef against 0xf1
    // counts as a difference. Alpha must match exactly.
    return qAbs(qRed(a) - qRed(b)) <= 1 && qAbs(qGreen(a) - qGreen(b)) <= 1 && qAbs(qBlue(a) - qBlue(b)) <= 1
           && qAlpha(a) == qAlpha(b);
}

// How many pixels differ, and the first that does.
QString differences(const QImage &a, const QImage &b)
{
    // Both images must have the same size, since the loops take their bounds from the first. The
    // counter is tested and raised only for a pixel that differs, so the position and the two
    // colours are noted once, for the first one. Equal images give an empty text, which is what
    // the caller compares with.
    int count = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!sameToRounding(a.pixel(x, y), b.pixel(x, y)) && count++ == 0)
                first = QStringLiteral(" first at %1,%2: %3 for %4")
                            .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    return count ? QStringLiteral("%1 pixels differ;").arg(count) + first : QString();
}

// Paints twice with the house style (made, then kept) and once with Fusion.
void expectAsFusion(Styles &styles, const QSize &size, const Paint &paint, const char *what)
{
    // Fusion's picture is the reference for both rounds. The second round matters most: it shows
    // that a copy of the kept drawing still matches, not just the paint that made it.
    const QImage fusion = painted(*styles.fusion, size, paint);
    for (int time = 0; time < 2; ++time) {
        const QImage house = painted(*styles.house, size, paint);
        // The differences are compared as a text, so a failure prints the pixel count and the
        // first differing pixel instead of a bare false.
        EXPECT_EQ(differences(house, fusion).toStdString(), "") << what << ", painting " << time;
    }
}

} // namespace

TEST(HouseStyle, FramesAsFusionDrawsThem)
{
    Styles styles;
    // Sizes are those of the frame itself; the image is made larger below.
    struct Case {
        QStyle::PrimitiveElement element;
        QSize size;
        QStyle::State state;
        const char *what;
    };
    // The sizes press on stretching: one frame far longer than it is wide, and one of 7 by 9 that
    // is too small to be put together from the kept pieces.
    const Case cases[] = {
        {QStyle::PE_Frame, {300, 200}, QStyle::State_Sunken, "a list's frame"},
        {QStyle::PE_Frame, {24, 500}, QStyle::State_Sunken | QStyle::State_HasFocus, "a narrow, tall frame"},
        {QStyle::PE_Frame, {7, 9}, QStyle::State_Sunken, "a frame smaller than the kept one"},
        {QStyle::PE_FrameWindow, {640, 400}, QStyle::State_Active, "a window's frame"},
        {QStyle::PE_FrameWindow, {640, 400}, QStyle::State_None, "an inactive window's frame"},
    };
    for (const Case &c : cases) {
        // The extra 6 by 4 is twice the offset of 3 by 2 used in painted(), so 3 pixels stay free
        // on the right and 2 below, and a frame that reaches past its rectangle shows up as a
        // difference.
        expectAsFusion(styles, c.size + QSize(6, 4), [&](QStyle &style, QPainter &painter) {
            // The option is built anew at every paint, so nothing one style does to it can reach
            // the other.
            QStyleOptionFrame option;
            option.rect = QRect(QPoint(0, 0), c.size);
            option.palette = styles.palette;
            option.state = c.state | QStyle::State_Enabled;
            option.lineWidth = 1;
            option.frameShape = QFrame::StyledPanel;
            style.drawPrimitive(c.element, &option, &painter, nullptr);
        }, c.what);
    }
}

TEST(HouseStyle, TextBoxPanelsScrollBarsAndTitleBarsAsFusionDrawsThem)
{
    Styles styles;
    // A real text box, because the option takes its starting state from it and the style receives
    // it as the widget being drawn.
    QLineEdit box;
    expectAsFusion(styles, {130, 30}, [&](QStyle &style, QPainter &painter) {
        QStyleOptionFrame option;
        option.initFrom(&box);
        // Replaces the rectangle and below it the palette that initFrom() took from the box, so
        // that the size is fixed and the colours are the shared ones.
        option.rect = QRect(0, 0, 120, 24);
        option.palette = styles.palette;
        option.lineWidth = 1;
        style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &box);
    }, "a text box's panel");

    // The slider at its start, somewhere between, and at its end: 313 equals the maximum set
    // below.
    for (int position : {0, 120, 313}) {
        expectAsFusion(styles, {24, 200}, [&](QStyle &style, QPainter &painter) {
            QStyleOptionSlider option;
            option.rect = QRect(0, 0, 14, 191);
            option.palette = styles.palette;
            option.state = QStyle::State_Enabled;
            option.orientation = Qt::Vertical;
            option.minimum = 0;
            option.maximum = 313;
            // Both are set to the same value, as on a scroll bar that is not being dragged.
            option.sliderPosition = option.sliderValue = position;
            option.pageStep = 13;
            option.singleStep = 1;
            option.subControls = QStyle::SC_All;
            painter.setClipRect(option.rect);   // as the scroll bar's own window clips it
            style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, nullptr);
        }, "a scroll bar");
    }

    for (bool active : {true, false}) {
        expectAsFusion(styles, {620, 30}, [&](QStyle &style, QPainter &painter) {
            QStyleOptionTitleBar option;
            option.rect = QRect(0, 0, 600, 24);
            option.palette = styles.palette;
            // Activity is told twice, in the general state and in titleBarState, and the two have
            // to agree for the bar to be drawn as wholly active or inactive.
            option.state = QStyle::State_Enabled | (active ? QStyle::State_Active : QStyle::State_None);
            option.titleBarState = active ? int(QStyle::State_Active) : 0;
            option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
            option.subControls = QStyle::SC_All;
            option.text = QStringLiteral("Clinical Procedures");
            // A painter on an image has no widget to take a font from, so the application's font
            // is set for both styles.
            painter.setFont(QApplication::font());
            painter.setClipRect(option.rect);
            style.drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
        }, active ? "an active title bar" : "an inactive title bar");
    }
}

TEST(HouseStyle, PushButtonsAndTabsAsFusionDrawsThem)
{
    Styles styles;
    const QStyle::State enabled = QStyle::State_Enabled | QStyle::State_Active;
    // Raised, focused and pressed, then raised without the enabled flag, which is a disabled
    // button.
    for (QStyle::State state : {enabled | QStyle::State_Raised, enabled | QStyle::State_HasFocus,
                                enabled | QStyle::State_Sunken, QStyle::State(QStyle::State_Raised)}) {
        expectAsFusion(styles, {110, 36}, [&](QStyle &style, QPainter &painter) {
            QStyleOptionButton option;
            option.rect = QRect(0, 0, 96, 28);
            option.palette = styles.palette;
            option.state = state;
            option.text = QStringLiteral("&Send Requests");
            option.features = QStyleOptionButton::AutoDefaultButton;
            painter.setFont(QApplication::font());
            // Limits the comparison to the button's own rectangle, as a widget's window would clip
            // it.
            painter.setClipRect(option.rect);
            style.drawControl(QStyle::CE_PushButton, &option, &painter, nullptr);
        }, "a push button");
    }

    // What varies between the tabs: the place in the row, whether it is the chosen one, and
    // document mode.
    struct Tab {
        QStyleOptionTab::TabPosition position;
        bool selected;
        bool documentMode;
    };
    for (const Tab &t : {Tab{QStyleOptionTab::Beginning, true, true}, Tab{QStyleOptionTab::Middle, false, true},
                         Tab{QStyleOptionTab::End, false, false}, Tab{QStyleOptionTab::Middle, true, false}}) {
        expectAsFusion(styles, {150, 36}, [&](QStyle &style, QPainter &painter) {
            QStyleOptionTab option;
            // Set in from the corner, and unlike the buttons not clipped, so whatever a tab paints
            // around its rectangle is compared too.
            option.rect = QRect(4, 2, 130, 26);
            option.palette = styles.palette;
            option.state = enabled | (t.selected ? QStyle::State_Selected : QStyle::State_None);
            option.text = QStringLiteral("Send Requests");
            option.shape = QTabBar::RoundedNorth;
            option.position = t.position;
            option.documentMode = t.documentMode;
            painter.setFont(QApplication::font());
            style.drawControl(QStyle::CE_TabBarTab, &option, &painter, nullptr);
        }, "a tab");
    }
}

// Captions are kept too: the same text at every paint, as Fusion draws it,
// whether it fits its rectangle or reaches past it, enabled or not.
TEST(HouseStyle, CaptionsAsFusionDrawsThem)
{
    Styles styles;
    // Alignment, mnemonic, disabled text and overflow, one case each.
    const struct {
        const char *what;
        QRect rect;
        int flags;
        bool enabled;
        const char *text;
    } cases[] = {
        {"a caption", {0, 0, 120, 20}, Qt::AlignLeft | Qt::AlignVCenter, true, "Admission#"},
        {"a right-aligned caption", {2, 1, 150, 22}, Qt::AlignRight | Qt::AlignVCenter, true, "Attending Dr.:"},
        {"a mnemonic", {0, 0, 120, 20}, Qt::AlignCenter | Qt::TextShowMnemonic, true, "&Send Requests"},
        {"a disabled caption", {0, 0, 120, 20}, Qt::AlignLeft | Qt::AlignVCenter, false, "Diet"},
        {"a text past its rectangle", {0, 0, 40, 12}, Qt::AlignLeft | Qt::AlignTop, true, "Patient Account"},
    };
    for (const auto &c : cases) {
        // The image is much larger than the 40 by 12 rectangle of the last case, so the part of
        // the text that runs past it is compared and a copy cut off at the rectangle would fail.
        expectAsFusion(styles, {170, 30}, [&](QStyle &style, QPainter &painter) {
            painter.setFont(QApplication::font());
            // The same flags, palette and role go to both styles, and only c.enabled decides
            // between normal and disabled text.
            style.drawItemText(&painter, c.rect, c.flags, styles.palette, c.enabled, QString::fromLatin1(c.text),
                               QPalette::WindowText);
        }, c.what);
    }
}
