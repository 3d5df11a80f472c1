#include "platform/ui/WrappedLabel.h"

#include <QHash>
#include <QMargins>

#include <functional>

namespace ui {

namespace {

// Sizes by measureKey. Emptied when it grows past any set of notes a
// session shows, so that texts once shown do not pile up.
QHash<QString, QSize> &keptSizes()
{
    static QHash<QString, QSize> sizes;
    return sizes;
}

QSize kept(const QString &key, const std::function<QSize()> &measure)
{
    QHash<QString, QSize> &sizes = keptSizes();
    if (const auto found = sizes.constFind(key); found != sizes.cend())
        return *found;
    if (sizes.size() >= 512)
        sizes.clear();
    const QSize size = measure();
    sizes.insert(key, size);
    return size;
}

} // namespace

WrappedLabel::WrappedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

QString WrappedLabel::measureKey(char what, int width) const
{
    // Everything QLabel's measuring reads: the text and how it is read, the
    // font, the frame and margins around it, the widest it may be and the
    // width asked about.
    const QMargins m = contentsMargins();
    return QStringLiteral("%1|%2|%3,%4|%5,%6,%7,%8|%9,%10,%11,%12,%13|%14")
        .arg(QChar::fromLatin1(what))
        .arg(font().key())
        .arg(width)
        .arg(maximumWidth())
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom())
        .arg(margin())
        .arg(indent())
        .arg(int(alignment()))
        .arg(int(textFormat()))
        .arg(int(wordWrap()) + 2 * frameWidth() + 1000 * int(hasScaledContents()))
        .arg(text());
}

QSize WrappedLabel::sizeHint() const
{
    if (!pixmap().isNull())
        return QLabel::sizeHint();
    return kept(measureKey('s', -1), [this] { return QLabel::sizeHint(); });
}

QSize WrappedLabel::minimumSizeHint() const
{
    if (!pixmap().isNull())
        return QLabel::minimumSizeHint();
    return kept(measureKey('m', -1), [this] { return QLabel::minimumSizeHint(); });
}

int WrappedLabel::heightForWidth(int width) const
{
    if (!pixmap().isNull())
        return QLabel::heightForWidth(width);
    return kept(measureKey('h', width), [this, width] { return QSize(0, QLabel::heightForWidth(width)); }).height();
}

} // namespace ui
