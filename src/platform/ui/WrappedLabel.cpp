/*
 * Answers a label's size questions from memory and lays text out only when an answer is not yet
 * known. The three size methods go through kept(), which looks first in the label's own two
 * members and then in a table shared by all kept labels, and calls QLabel's measuring only when
 * both miss. Labels showing a pixmap bypass all this, because the key holds nothing about the
 * picture.
 */
#include "platform/ui/WrappedLabel.h"

#include <QHash>

namespace ui {

namespace {

// What a size was measured for.
struct MeasureKey {
    char what;   // 's' size hint, 'm' minimum, 'h' height at `width`
    int width;
    QString text;
    QFont font;
    QMargins contents;
    int maximumWidth, margin, indent, alignment, textFormat, wrapAndFrame;
    bool operator==(const MeasureKey &) const = default;
};

size_t qHash(const MeasureKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.what, k.width, k.text, k.font, k.contents.left(), k.contents.top(), k.contents.right(),
                      k.contents.bottom(), k.maximumWidth, k.margin, k.indent, k.alignment, k.textFormat,
                      k.wrapAndFrame);
}

// Sizes by what they were measured for. Emptied when it grows past any set
// of labels a session shows, so that texts once shown do not pile up.
QHash<MeasureKey, QSize> &keptSizes()
{
    static QHash<MeasureKey, QSize> sizes;
    return sizes;
}

} // namespace

KeptLabel::KeptLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

WrappedLabel::WrappedLabel(const QString &text, QWidget *parent)
    : KeptLabel(text, parent)
{
    setWordWrap(true);
}

KeptLabel::Inputs KeptLabel::inputs() const
{
    // Wrap, frame and scaling share one number: wrapping on with a frame width of 1 gives 1 + 2 =
    // 3, and scaled contents would make it 1003.
    return {text(),         font(),         contentsMargins(),     maximumWidth(),
            margin(),       indent(),       int(alignment()),      int(textFormat()),
            int(wordWrap()) + 2 * frameWidth() + 1000 * int(hasScaledContents())};
}

QSize KeptLabel::kept(char what, int width) const
{
    const Inputs now = inputs();
    // Nothing announces a changed text or font; it is noticed here at the next question, and both
    // members are dropped together.
    if (!(now == m_inputs)) {
        m_inputs = now;
        m_sizeHint = m_minimumSizeHint = QSize();
    }
    // Heights get no member, as they differ by width; they are looked up in the shared table
    // alone.
    QSize *mine = what == 's' ? &m_sizeHint : what == 'm' ? &m_minimumSizeHint : nullptr;
    if (mine && mine->isValid())
        return *mine;
    const MeasureKey key{what,           width,       now.text,      now.font,       now.contents,
                         now.maximumWidth, now.margin, now.indent,    now.alignment,  now.textFormat,
                         now.wrapAndFrame};
    QHash<MeasureKey, QSize> &sizes = keptSizes();
    auto found = sizes.constFind(key);
    if (found == sizes.cend()) {
        // Clearing comes before the insert, since it would invalidate the iterator returned below.
        if (sizes.size() >= 512)
            sizes.clear();
        const QSize size = what == 's'   ? QLabel::sizeHint()
                           : what == 'm' ? QLabel::minimumSizeHint()
                                         : QSize(0, QLabel::heightForWidth(width));
        found = sizes.insert(key, size);
    }
    if (mine)
        *mine = *found;
    return *found;
}

QSize KeptLabel::sizeHint() const
{
    if (!pixmap().isNull())
        return QLabel::sizeHint();
    return kept('s', -1);
}

QSize KeptLabel::minimumSizeHint() const
{
    if (!pixmap().isNull())
        return QLabel::minimumSizeHint();
    return kept('m', -1);
}

int KeptLabel::heightForWidth(int width) const
{
    if (!pixmap().isNull())
        return QLabel::heightForWidth(width);
    return kept('h', width).height();
}

} // namespace ui
