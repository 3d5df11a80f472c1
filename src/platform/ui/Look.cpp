#include "platform/ui/Look.h"

#include "platform/ui/DateBoxes.h"
#include "platform/ui/DialogPlacement.h"
#include "platform/ui/KeptDrawing.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QLineEdit>
#include <QProxyStyle>

#include <charconv>
#include <functional>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionTab>
#include <QStyleOptionSlider>
#include <QStyleOptionTitleBar>
#include <QStyleFactory>

namespace ui {

namespace {

const QColor kTeal(0x1f, 0x6f, 0x8b);

void paintHouseColours(QPalette &p)
{
    const QColor window(0xef, 0xf1, 0xf3);
    const QColor text(0x1a, 0x1a, 0x1a);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xf5, 0xf8, 0xfa));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0xe6, 0xe9, 0xec));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe8));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x70, 0x70, 0x70));
    p.setColor(QPalette::Link, QColor(0x00, 0x4d, 0x99));
    p.setColor(QPalette::BrightText, Qt::white);
    // A light amber selection with dark text: whatever colour a row's text
    // has (blue for billed patients, red for cash basis) reads on it, and it
    // stands out from the light blue of the lists' alternate rows.
    p.setColor(QPalette::Highlight, QColor(0xfb, 0xd4, 0x6b));
    p.setColor(QPalette::HighlightedText, Qt::black);
    // Disabled text dark enough to read (past notes, locked boxes).
    const QColor disabledText(0x55, 0x55, 0x55);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf4, 0xf5, 0xf6));
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0xe9, 0xeb, 0xed));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xd6, 0xde, 0xe6));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    // A window that is not the active one looks as it does when active: the
    // selection stays as clear, and a message box or a validation opened
    // over the main window does not make every control in it paint again
    // (Qt repaints a window on activation only when the two groups differ).
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        p.setBrush(QPalette::Inactive, r, p.brush(QPalette::Active, r));
    }
}

// A kept drawing's key: its kind, then numbers written in base 36 and texts,
// each after a dash. Made at every paint of every kept drawing: written
// straight into one string, without a format to read.
class KeyText {
public:
    explicit KeyText(QLatin1StringView kind, qsizetype room = 0)
    {
        m_text.reserve(96 + room);
        m_text += kind;
    }
    KeyText &operator<<(qint64 n)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n, 36).ptr;
        m_text += QLatin1Char('-');
        m_text += QLatin1StringView(digits, end - digits);
        return *this;
    }
    KeyText &operator<<(const QString &text)
    {
        m_text += QLatin1Char('-');
        m_text += text;
        return *this;
    }
    QString take() { return std::move(m_text); }

private:
    QString m_text;
};

// Fusion in the house's colours. The colours come in as the style's own
// palette rather than as an application palette: every widget then shares
// one palette, and Fusion's drawings of buttons, frames and tabs, kept by
// palette, serve every window. With an application palette each new widget
// got a palette of its own, and every chart drew each of its buttons anew
// and kept another copy of it.
class HouseStyle : public QProxyStyle {
public:
    HouseStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    using QProxyStyle::polish;
    void polish(QPalette &palette) override
    {
        QProxyStyle::polish(palette);
        paintHouseColours(palette);
    }

    // Fusion reads a standard icon's image files each time it is asked, and
    // every window frame asks for its title-bar buttons' icons as it is
    // made: each is read once per program (by layout direction, the one
    // thing of the widget it may depend on).
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (option)
            return QProxyStyle::standardIcon(icon, option, widget);
        const bool rightToLeft = widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft();
        const quint64 key = (quint64(icon) << 1) | (rightToLeft ? 1 : 0);
        auto found = m_icons.constFind(key);
        if (found == m_icons.cend())
            found = m_icons.insert(key, QProxyStyle::standardIcon(icon, option, widget));
        return *found;
    }

    // Fusion draws a text box's rounded, sunken panel anew at every paint,
    // and a chart shows some twenty of them: each panel is drawn once per
    // size, state and palette and kept with the style's other drawings.
    // Frames round lists, scrolling areas and windows are strokes along
    // their whole outline; they are drawn small once and stretched.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (!frame || !painter || option->rect.isEmpty() || !canDrawKept(*painter)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const auto drawMoved = [&](QPainter &onPixmap, const QRect &atOrigin) {
            QStyleOptionFrame moved(*frame);
            moved.rect = atOrigin;
            QProxyStyle::drawPrimitive(element, &moved, &onPixmap, widget);
        };
        const auto frameKey = [&](const char *kind, qint64 paletteKey) {
            KeyText key{QLatin1StringView(kind)};
            key << qint64(option->state) << paletteKey << frame->lineWidth << frame->midLineWidth
                << qint64(frame->features) << qint64(frame->frameShape) << qint64(option->direction);
            return key;
        };
        if (element == PE_PanelLineEdit && plainLineEdit(widget)) {
            const QString key = (frameKey("house-panel", option->palette.cacheKey()) << option->rect.width()
                                                                                      << option->rect.height())
                                    .take();
            drawKept(*painter, key, option->rect, Qt::transparent, drawMoved);
            return;
        }
        const bool outline = element == PE_FrameWindow
                             || (element == PE_Frame && !(widget && widget->inherits("QComboBoxPrivateContainer")));
        if (outline
            && drawKeptFrame(*painter,
                             frameKey(element == PE_Frame ? "house-frame" : "house-window-frame",
                                      qint64(paletteDigest(option->palette)))
                                 .take(),
                             option->rect, 4, drawMoved))
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Fusion draws scroll bars, window title bars, push buttons and tabs
    // with gradients, lines and laid-out text at every paint, and a scroll
    // bar's tall groove is filled by Qt's thread pool, whose wake-ups cost
    // more than the fill. Each is drawn once per look and kept.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        drawKeptOrNot(keptKey(control, option, painter), painter, option, 0, [&](QPainter *onto) {
            QProxyStyle::drawComplexControl(control, option, onto, widget);
        });
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // A tab reaches over its neighbour by the tabs' overlap.
        const int reach = element == CE_TabBarTab ? 2 : 0;
        drawKeptOrNot(keptKey(element, option, painter), painter, option, reach, [&](QPainter *onto) {
            QProxyStyle::drawControl(element, option, onto, widget);
        });
    }

    // Fusion lays a caption's text out and shapes it at every paint, and a
    // chart shows some thirty captions (labels, headings) that are the same
    // at every opening: each is drawn once per text, size, font and colour
    // and kept. A text reaching past its rectangle is drawn as it is.
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole) const override
    {
        const QBrush &brush = palette.brush(enabled ? palette.currentColorGroup() : QPalette::Disabled,
                                            textRole == QPalette::NoRole ? QPalette::WindowText : textRole);
        if (!painter || text.isEmpty() || rect.isEmpty() || textRole == QPalette::NoRole
            || brush.style() != Qt::SolidPattern || !canDrawKept(*painter) || painter->opacity() != 1.0
            || painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
            return;
        }
        KeyText keyText(QLatin1StringView("house-text"), text.size());
        keyText << rect.width() << rect.height() << flags << qint64(brush.color().rgba()) << qint64(qHash(painter->font()))
                << qint64(painter->layoutDirection()) << qint64(painter->renderHints())
                << qint64(painter->pen().widthF() * 64) << text;
        const QString key = keyText.take();
        if (overflowing().contains(key)) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
            return;
        }
        bool fits = true;
        drawKept(*painter, key, rect, Qt::transparent, [&](QPainter &onPixmap, const QRect &atOrigin) {
            fits = atOrigin.contains(QFontMetrics(painter->font()).boundingRect(atOrigin, flags, text));
            onPixmap.setFont(painter->font());
            onPixmap.setLayoutDirection(painter->layoutDirection());
            onPixmap.setRenderHints(painter->renderHints());
            onPixmap.setPen(painter->pen());
            if (fits)
                QProxyStyle::drawItemText(&onPixmap, atOrigin, flags, palette, enabled, text, textRole);
        }, [&] { return fits; });
        if (!fits) {
            if (overflowing().size() > 256)
                overflowing().clear();
            overflowing().insert(key);
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        }
    }

private:
    // The captions whose text reaches past their rectangle, drawn as they are.
    static QSet<QString> &overflowing()
    {
        static QSet<QString> keys;
        return keys;
    }

    // Draws what `draw` paints on `painter`, through a kept drawing of
    // `option`'s rectangle and up to `reach` pixels round it, or directly
    // when there is no key to keep it by.
    static void drawKeptOrNot(const QString &key, QPainter *painter, const QStyleOption *option, int reach,
                              const std::function<void(QPainter *onto)> &draw)
    {
        if (key.isEmpty()) {
            draw(painter);
            return;
        }
        const QRect area = option->rect.adjusted(-reach, -reach, reach, reach);
        drawKept(*painter, key, area, Qt::transparent, [&](QPainter &onPixmap, const QRect &) {
            onPixmap.translate(-area.topLeft());
            onPixmap.setFont(painter->font());
            onPixmap.setLayoutDirection(painter->layoutDirection());
            draw(&onPixmap);
        });
    }

    // What every kept drawing depends on, after `kind`; false when it cannot be kept.
    static bool commonKey(KeyText &key, const QStyleOption *option, const QPainter *painter)
    {
        if (!painter || !option || option->rect.isEmpty() || !canDrawKept(*painter))
            return false;
        key << option->rect.width() << option->rect.height() << qint64(option->state)
            << qint64(paletteDigest(option->palette)) << qint64(option->direction) << qint64(qHash(painter->font()));
        return true;
    }

    // What a kept scroll bar or title bar depends on; empty for anything else.
    static QString keptKey(ComplexControl control, const QStyleOptionComplex *option, const QPainter *painter)
    {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option); bar && control == CC_ScrollBar) {
            KeyText key(QLatin1StringView("house-scrollbar"));
            if (!commonKey(key, option, painter))
                return {};
            key << qint64(option->subControls) << qint64(option->activeSubControls) << qint64(bar->orientation)
                << bar->minimum << bar->maximum << bar->sliderPosition << bar->pageStep << bar->singleStep
                << qint64(bar->upsideDown);
            return key.take();
        }
        if (const auto *bar = qstyleoption_cast<const QStyleOptionTitleBar *>(option); bar && control == CC_TitleBar) {
            KeyText key(QLatin1StringView("house-titlebar"), bar->text.size());
            if (!commonKey(key, option, painter))
                return {};
            key << qint64(option->subControls) << qint64(option->activeSubControls) << qint64(bar->titleBarState)
                << qint64(bar->titleBarFlags) << bar->icon.cacheKey() << bar->text;
            return key.take();
        }
        return {};
    }

    // What a kept push button or tab depends on; empty for anything else.
    static QString keptKey(ControlElement element, const QStyleOption *option, const QPainter *painter)
    {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option); button && element == CE_PushButton) {
            KeyText key(QLatin1StringView("house-button"), button->text.size());
            if (!commonKey(key, option, painter))
                return {};
            key << qint64(button->features) << button->icon.cacheKey() << button->iconSize.width()
                << button->iconSize.height() << button->text;
            return key.take();
        }
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option); tab && element == CE_TabBarTab) {
            KeyText key(QLatin1StringView("house-tab"), tab->text.size());
            if (!commonKey(key, option, painter))
                return {};
            key << qint64(tab->shape) << tab->row << qint64(tab->position) << qint64(tab->selectedPosition)
                << qint64(tab->cornerWidgets) << qint64(tab->documentMode) << qint64(tab->features)
                << tab->icon.cacheKey() << tab->iconSize.width() << tab->iconSize.height()
                << tab->leftButtonSize.width() << tab->leftButtonSize.height() << tab->rightButtonSize.width()
                << tab->rightButtonSize.height() << tab->tabIndex << tab->text;
            return key.take();
        }
        return {};
    }

    // A text box of its own: one inside a combo or spin box is drawn by its owner.
    static bool plainLineEdit(const QWidget *widget)
    {
        return qobject_cast<const QLineEdit *>(widget) && !qobject_cast<const QComboBox *>(widget->parentWidget())
               && !qobject_cast<const QAbstractSpinBox *>(widget->parentWidget());
    }

    mutable QHash<quint64, QIcon> m_icons;
};

QPixmap iconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTeal);
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    // The cross.
    painter.setBrush(Qt::white);
    const qreal arm = s * 0.16;
    painter.drawRect(QRectF(s * 0.42, s * 0.12, arm, s * 0.46));
    painter.drawRect(QRectF(s * 0.27, s * 0.27, s * 0.46, arm));
    // The cradle below it, and the baby's head.
    QPainterPath cradle;
    cradle.moveTo(s * 0.18, s * 0.66);
    cradle.quadTo(s * 0.5, s * 0.98, s * 0.82, s * 0.66);
    cradle.closeSubpath();
    painter.setBrush(QColor(0xf6, 0xc3, 0xc8));
    painter.drawPath(cradle);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(s * 0.34, s * 0.67), s * 0.07, s * 0.07);
    return pixmap;
}

} // namespace

QStyle *makeHouseStyle()
{
    return new HouseStyle;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(iconPixmap(size));
    return icon;
}

void styleHeading(QLabel *heading)
{
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 3);
    heading->setFont(font);
}

void applyLook(QApplication &app)
{
    QApplication::setStyle(makeHouseStyle());
    // One family and size everywhere; DejaVu Sans is installed with the program.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    // The station writes Latin script only, which reads right without the
    // shaping engine's ligatures and kerning: lists and grids then draw
    // their text without shaping it again at every paint.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    QApplication::setFont(font);
    // The windows and layouts name the fonts of the station's workstations;
    // where those are not installed, fonts of the same kind that are stand
    // in (a fixed-pitch one for Courier New, whose columns line up by blanks).
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Nimbus Mono PS")});
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
    app.setWindowIcon(programIcon());
    acceptTypedDates();
    centreEveryDialog();
}

} // namespace ui
